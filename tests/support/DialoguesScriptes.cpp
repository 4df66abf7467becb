/*
 * Plays the user's part in a test: the test queues answers, and the overridden dialog calls
 * consume them instead of opening a window. Message, input, folder and file calls each fill an
 * Affiche and hand it to prend(), which records it, compares it with the front of m_attentes and
 * gives back the expectation holding the answer. Font and colour calls bypass prend() and take
 * from their own queues, so their order relative to the other dialogs is not checked. What is left
 * in the three queues is reported by verifieTermine().
 */
#include "tests/support/DialoguesScriptes.h"

#include <gtest/gtest.h>

#include <QStringList>

// Like the other setters, it returns the same object so that calls can be chained, and a second
// call replaces the first value. A check never set stays empty and prend() skips it.
DialoguesScriptes::Attente& DialoguesScriptes::Attente::texte(const QString& exact)
{
    m_texte = exact;
    return *this;
}

// Can be combined with texte(), in which case both must hold. The search is case-sensitive.
DialoguesScriptes::Attente& DialoguesScriptes::Attente::texteContient(const QString& morceau)
{
    m_morceau = morceau;
    return *this;
}

DialoguesScriptes::Attente& DialoguesScriptes::Attente::titre(const QString& exact)
{
    m_titre = exact;
    return *this;
}

DialoguesScriptes::Attente& DialoguesScriptes::Attente::proposition(const QString& exacte)
{
    m_proposition = exacte;
    return *this;
}

// Outside messages the icon, buttons and default keep the initial values of Affiche, so these
// three checks would compare with Aucune, OK and OK.
DialoguesScriptes::Attente& DialoguesScriptes::Attente::icone(Icone icone)
{
    m_icone = icone;
    return *this;
}

DialoguesScriptes::Attente& DialoguesScriptes::Attente::boutons(Boutons boutons)
{
    m_boutons = boutons;
    return *this;
}

// Compared with the result of defautEffectif(), not with the raw default that the caller passed to
// message().
DialoguesScriptes::Attente& DialoguesScriptes::Attente::defaut(Reponse defaut)
{
    m_defaut = defaut;
    return *this;
}

// After an explicit verifieTermine() the queues are empty, so nothing is reported twice.
DialoguesScriptes::~DialoguesScriptes()
{
    verifieTermine();
}

// The reference returned points into the deque. Adding at the end does not move the elements, so
// it stays valid while more dialogs are queued, until prend() or verifieTermine() removes the
// element.
DialoguesScriptes::Attente& DialoguesScriptes::attend(Genre genre)
{
    Attente& a = m_attentes.emplace_back();
    a.m_genre = genre;
    return a;
}

DialoguesScriptes::Attente& DialoguesScriptes::attendMessage(Reponse reponse)
{
    Attente& a = attend(Genre::Message);
    a.m_reponse = reponse;
    return a;
}

// An empty answer reaches the caller as the same "" as a refused dialog, but without failing the
// test.
DialoguesScriptes::Attente& DialoguesScriptes::attendSaisie(const QString& reponse)
{
    Attente& a = attend(Genre::Saisie);
    a.m_reponseTexte = reponse;
    return a;
}

DialoguesScriptes::Attente& DialoguesScriptes::attendDossier(const QString& reponse)
{
    Attente& a = attend(Genre::Dossier);
    a.m_reponseTexte = reponse;
    return a;
}

DialoguesScriptes::Attente& DialoguesScriptes::attendOuvre(const QString& reponse)
{
    Attente& a = attend(Genre::Ouvre);
    a.m_reponseTexte = reponse;
    return a;
}

DialoguesScriptes::Attente& DialoguesScriptes::attendEnregistre(const QString& reponse)
{
    Attente& a = attend(Genre::Enregistre);
    a.m_reponseTexte = reponse;
    return a;
}

// ADD_FAILURE does not leave the function, so every queue is examined before being emptied. Each
// entry of m_attentes gets its own failure, while fonts and colours are reported as a count per
// queue.
void DialoguesScriptes::verifieTermine()
{
    for (const Attente& a : m_attentes) {
        QString attendu = nom(a.m_genre);
        if (a.m_texte)
            attendu += QStringLiteral(" « %1 »").arg(*a.m_texte);
        if (a.m_morceau)
            attendu += QStringLiteral(" contenant « %1 »").arg(*a.m_morceau);
        ADD_FAILURE() << "Dialogue attendu jamais affiché : " << attendu.toStdString();
    }
    m_attentes.clear();
    if (!m_polices.empty())
        ADD_FAILURE() << m_polices.size() << " boîte(s) de police attendue(s) jamais affichée(s)";
    if (!m_couleurs.empty())
        ADD_FAILURE() << m_couleurs.size() << " boîte(s) de couleur attendue(s) jamais affichée(s)";
    m_polices.clear();
    m_couleurs.clear();
}

// The effects flag is recorded before the queue is looked at, so effetsProposes() also counts
// cancelled and unexpected dialogs. On a false return, police keeps the caller's value.
bool DialoguesScriptes::choisitPolice(Police& police, bool effets)
{
    m_effetsProposes.push_back(effets);
    if (m_polices.empty()) {
        ADD_FAILURE() << "Boîte de police inattendue";
        return false;
    }
    const std::optional<Police> choix = m_polices.front();
    m_polices.pop_front();
    // An entry without a value is a scripted cancel: the caller gets false, and the test does not
    // fail.
    if (!choix)
        return false;
    police = *choix;
    return true;
}

// Works as choisitPolice() does, on its own queue: couleur changes only when a value was queued.
bool DialoguesScriptes::choisitCouleur(qint32& couleur)
{
    if (m_couleurs.empty()) {
        ADD_FAILURE() << "Boîte de couleur inattendue";
        return false;
    }
    const std::optional<qint32> choix = m_couleurs.front();
    m_couleurs.pop_front();
    if (!choix)
        return false;
    couleur = *choix;
    return true;
}

QString DialoguesScriptes::nom(Genre genre)
{
    switch (genre) {
    case Genre::Message:
        return QStringLiteral("message");
    case Genre::Saisie:
        return QStringLiteral("saisie");
    case Genre::Dossier:
        return QStringLiteral("dossier");
    case Genre::Ouvre:
        return QStringLiteral("ouvre");
    case Genre::Enregistre:
        return QStringLiteral("enregistre");
    }
    return {};
}

QString DialoguesScriptes::nom(Icone icone)
{
    switch (icone) {
    case Icone::Aucune:
        return QStringLiteral("Aucune");
    case Icone::Information:
        return QStringLiteral("Information");
    case Icone::Question:
        return QStringLiteral("Question");
    case Icone::Critique:
        return QStringLiteral("Critique");
    case Icone::Exclamation:
        return QStringLiteral("Exclamation");
    }
    return {};
}

QString DialoguesScriptes::nom(Boutons boutons)
{
    QStringList noms;
    for (Reponse r : reponsesDe(boutons))
        noms << nom(r);
    return noms.join(QLatin1Char('/'));
}

QString DialoguesScriptes::nom(Reponse reponse)
{
    return texteBouton(reponse);
}

// Feeds the failure messages of prend(). Messages show icon, buttons and default; the other kinds
// show title and proposal. The filter is left out, but can be read from affiches().
QString DialoguesScriptes::description(const Affiche& a)
{
    QString d = nom(a.genre) + QStringLiteral(" « %1 »").arg(a.texte);
    if (a.genre == Genre::Message)
        d += QStringLiteral(" [%1, %2, défaut %3]").arg(nom(a.icone), nom(a.boutons), nom(a.defaut));
    else
        d += QStringLiteral(" [titre « %1 », proposition « %2 »]").arg(a.titre, a.proposition);
    return d;
}

// The dialog is recorded before any check, so affiches() and dernier() include refused ones too.
std::optional<DialoguesScriptes::Attente> DialoguesScriptes::prend(const Affiche& a)
{
    m_affiches.push_back(a);
    const std::string vu = description(a).toStdString();
    if (m_attentes.empty()) {
        ADD_FAILURE() << "Dialogue inattendu : " << vu;
        return std::nullopt;
    }
    // The expectation is used up even when it fails, so that one wrong dialog
    // does not shift every later one.
    const Attente e = m_attentes.front();
    // The expectation was copied just before, since removing it from the queue destroys the
    // original that the checks below still need.
    m_attentes.pop_front();

    // Mismatches are gathered rather than stopping at the first, so that one failure names them
    // all.
    QStringList ecarts;
    if (e.m_genre != a.genre)
        ecarts << QStringLiteral("genre %1 attendu").arg(nom(e.m_genre));
    if (e.m_texte && *e.m_texte != a.texte)
        ecarts << QStringLiteral("texte « %1 » attendu").arg(*e.m_texte);
    if (e.m_morceau && !a.texte.contains(*e.m_morceau))
        ecarts << QStringLiteral("texte contenant « %1 » attendu").arg(*e.m_morceau);
    if (e.m_titre && *e.m_titre != a.titre)
        ecarts << QStringLiteral("titre « %1 » attendu").arg(*e.m_titre);
    if (e.m_proposition && *e.m_proposition != a.proposition)
        ecarts << QStringLiteral("proposition « %1 » attendue").arg(*e.m_proposition);
    if (e.m_icone && *e.m_icone != a.icone)
        ecarts << QStringLiteral("icône %1 attendue").arg(nom(*e.m_icone));
    if (e.m_boutons && *e.m_boutons != a.boutons)
        ecarts << QStringLiteral("boutons %1 attendus").arg(nom(*e.m_boutons));
    if (e.m_defaut && *e.m_defaut != a.defaut)
        ecarts << QStringLiteral("défaut %1 attendu").arg(nom(*e.m_defaut));
    // A scripted answer must be a button of the box shown: answering Oui where only OK exists
    // would take the caller down a path no user could reach. Both kinds are tested because
    // m_reponse has a meaning only for messages.
    if (e.m_genre == Genre::Message && a.genre == Genre::Message &&
        !reponsesDe(a.boutons).contains(e.m_reponse))
        ecarts << QStringLiteral("réponse %1 impossible dans cette boîte").arg(nom(e.m_reponse));
    if (!ecarts.isEmpty()) {
        ADD_FAILURE() << "Dialogue non conforme : " << vu << " ; "
                      << ecarts.join(QStringLiteral(", ")).toStdString();
        return std::nullopt;
    }
    return e;
}

// The title is always titreApplication(), since a message carries none of its own.
Dialogues::Reponse DialoguesScriptes::message(const QString& texte, Icone icone, Boutons boutons,
                                              Reponse defaut)
{
    Affiche a;
    a.genre = Genre::Message;
    a.texte = texte;
    a.titre = titreApplication();
    a.icone = icone;
    a.boutons = boutons;
    a.defaut = defautEffectif(boutons, defaut);
    if (const std::optional<Attente> e = prend(a))
        return e->m_reponse;
    // Reached only after prend() has failed the test; the caller still needs an answer to carry
    // on. When reponseEchappe() returns false, the first button is taken, which requires
    // reponsesDe() to give at least one.
    Reponse prudente = Reponse::Annuler;
    if (!reponseEchappe(boutons, prudente))
        prudente = reponsesDe(boutons).first();
    return prudente;
}

QString DialoguesScriptes::reponseTexte(const Affiche& a)
{
    const std::optional<Attente> e = prend(a);
    return e ? e->m_reponseTexte : QString();
}

// An empty title is replaced before recording, so a titre() check must then expect the
// application's title. The folder and file dialogs follow the same rule.
QString DialoguesScriptes::saisie(const QString& invite, const QString& titre, const QString& defaut)
{
    Affiche a;
    a.genre = Genre::Saisie;
    a.texte = invite;
    a.titre = titre.isEmpty() ? titreApplication() : titre;
    a.proposition = defaut;
    return reponseTexte(a);
}

// The title is recorded twice: texte keeps it as passed, titre with the replacement. For an empty
// title, texte is therefore "" while titre is the application's title.
QString DialoguesScriptes::choisitDossier(const QString& titre, const QString& depart)
{
    Affiche a;
    a.genre = Genre::Dossier;
    a.texte = titre;
    a.titre = titre.isEmpty() ? titreApplication() : titre;
    a.proposition = depart;
    return reponseTexte(a);
}

QString DialoguesScriptes::ouvreFichier(const QString& titre, const QString& dossier, const QString& filtre)
{
    Affiche a;
    a.genre = Genre::Ouvre;
    a.texte = titre;
    a.titre = titre.isEmpty() ? titreApplication() : titre;
    a.proposition = dossier;
    a.filtre = filtre;
    return reponseTexte(a);
}

// Differs from ouvreFichier() only in its kind, which is enough for prend() to refuse a save where
// an open was expected.
QString DialoguesScriptes::enregistreFichier(const QString& titre, const QString& dossier,
                                             const QString& filtre)
{
    Affiche a;
    a.genre = Genre::Enregistre;
    a.texte = titre;
    a.titre = titre.isEmpty() ? titreApplication() : titre;
    a.proposition = dossier;
    a.filtre = filtre;
    return reponseTexte(a);
}
