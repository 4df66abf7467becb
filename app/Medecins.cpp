#include "app/Medecins.h"

#include "app/FichierMedecins.h"
#include "app/Programme.h"
#include "platform/Dossiers.h"
#include "platform/Texte.h"
#include "platform/VerrouFichier.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

using Dossiers::joint;
using Icone = Dialogues::Icone;
using Boutons = Dialogues::Boutons;
using Reponse = Dialogues::Reponse;

void note(QStringList& erreurs, bool reussi, const QString& erreur)
{
    if (!reussi)
        erreurs.append(erreur);
}

bool rend(const QStringList& erreurs, QString* erreur)
{
    if (erreur)
        *erreur = erreurs.join(QLatin1Char('\n'));
    return true;
}

bool memeDossier(const QString& a, const QString& b)
{
    return Dossiers::estDansOuEgal(a, b) && Dossiers::estDansOuEgal(b, a);
}

QList<FichierMedecins::Medecin> medecinsListes(const ListesMedecins& listes)
{
    QList<FichierMedecins::Medecin> medecins;
    for (int i = 0; i < listes.nombre(); ++i)
        medecins.append({listes.nom(i), listes.numero(i)});
    return medecins;
}

// The start-up reads the local data folder's list: it gets the same file,
// under its own lock (another program of this workstation may be writing it).
void copieLocale(const Programme& p, QStringList& erreurs)
{
    const Chemins& c = p.Chemins;
    const QString maitre = Medecins::dossierListe(c);
    if (c.RepDonnees.isEmpty() || memeDossier(maitre, c.RepDonnees))
        return;
    const QString locale = joint(c.RepDonnees, FichierMedecins::NomFichier);
    VerrouFichier verrou(locale);
    QString e;
    note(erreurs,
         verrou.prend(p.AttenteListeMedecins, &e) &&
             Dossiers::copieFichier(joint(maitre, FichierMedecins::NomFichier), locale, &e),
         e);
}

// The shared list is changed by one workstation at a time, from its
// reading again to its writing; a change that cannot wait its turn says so.
bool reserveListe(Programme& p, VerrouFichier& verrou, QString* erreur)
{
    QString e;
    if (verrou.prend(p.AttenteListeMedecins, &e))
        return true;
    p.dialogues().message(QStringLiteral("La liste des médecins n'a pas été modifiée :\n") + e,
                          Icone::Critique);
    if (erreur)
        *erreur = e;
    return false;
}

// Fills the lists afresh from the working base's file, silently. Another
// workstation may have added or deleted a doctor since the window was
// loaded: a new doctor or a deletion then works on the file as it stands,
// with its counter, so that no doctor is dropped and no number given twice.
// Without a file, the lists are emptied only when `videSansFichier` says so.
void relitListe(Programme& p, bool videSansFichier)
{
    ListesMedecins& listes = p.ListesMedecins;
    const auto contenu = FichierMedecins::lit(Medecins::listeLue(p.Chemins));
    if (!contenu && !videSansFichier)
        return;
    listes.vide();
    if (!contenu)
        return;
    p.CompteurMedecins = contenu->compteur;
    // A line naming no possible folder (edited by hand) is not listed:
    // choosing it would reach outside the working base.
    for (const FichierMedecins::Medecin& m : contenu->medecins)
        if (Dossiers::nomAcceptable(m.nom))
            listes.ajoute(m.nom, m.numero);
}

} // namespace

namespace Medecins {

ExamenNom examineNom(const QString& reponse, const QStringList& nomsListes, const QString& repBase)
{
    ExamenNom examen;
    if (reponse.isEmpty() || reponse == ReponseProposee)
        return examen;
    examen.nom = Texte::Trim(reponse).toUpper();
    examen.verdict = ExamenNom::Verdict::Refuse;
    examen.refus = MauvaisFormat;
    // A folder name ending in "." does not survive the Windows file systems
    // of removable drives and servers ("DR .." would become "DR").
    const bool bienForme = examen.nom.startsWith(QStringLiteral("DR ")) &&
                           Dossiers::nomAcceptable(examen.nom) && !examen.nom.endsWith(QLatin1Char('.'));
    if (!bienForme || nomsListes.contains(examen.nom, Qt::CaseInsensitive))
        return examen;
    // His journal file bears the longest name made from his: a name that
    // passes the limit would leave him with no folder or no journal.
    if (!Dossiers::nomTientSurDisque(QStringLiteral("Journal_") + NomDocteur(examen.nom) +
                                     QStringLiteral(".log"))) {
        examen.refus += QStringLiteral("\nCe nom est trop long pour nommer les fichiers du médecin.");
        return examen;
    }
    // A folder of that name left by an interrupted creation or a failed
    // deletion: the user must be told which, or the name stays refused
    // for no reason he can see.
    const QString dossier = joint(repBase, examen.nom);
    if (QFileInfo::exists(dossier) || QFileInfo(dossier).isSymLink()) {
        examen.refus = QStringLiteral("Le répertoire %1 existe déjà, mais aucun médecin de la liste ne le "
                                      "porte (inscription interrompue ou suppression inachevée).\n"
                                      "Renommez ou supprimez ce répertoire pour inscrire ce médecin.")
                           .arg(QDir::toNativeSeparators(dossier));
        return examen;
    }
    examen.verdict = ExamenNom::Verdict::Accepte;
    examen.refus.clear();
    return examen;
}

QString NomDocteur(const QString& nom)
{
    QString n = nom;
    return n.replace(QStringLiteral("DR"), QStringLiteral("Docteur"));
}

QString dossierListe(const Chemins& chemins)
{
    return chemins.RepBase.isEmpty() ? chemins.RepDonnees : chemins.RepBase;
}

QString listeLue(const Chemins& chemins)
{
    const QString maitre = joint(dossierListe(chemins), FichierMedecins::NomFichier);
    if (QFileInfo::exists(maitre) || chemins.RepDonnees.isEmpty())
        return maitre;
    return joint(chemins.RepDonnees, FichierMedecins::NomFichier);
}

QString inviteNouveau()
{
    return QStringLiteral("Inscrire les nom et prénom du médecin.\n"
                          "(Ignorez la casse, le nom sera mis en majuscules.)\n\n"
                          "Respectez le format\"Dr/un espace/Nom Prenom (Prenom facultatif)\"");
}

QString messageDefaut(const QString& nom)
{
    return nom + QStringLiteral(" sera le médecin sélectionné par défaut à l'ouverture du programme .");
}

void ChargeListe(Programme& p)
{
    ListesMedecins& listes = p.ListesMedecins;
    relitListe(p, true);
    if (listes.nombre() > 0) {
        const int index = listes.trouveNumero(p.NumeroMedecin);
        if (index >= 0)
            listes.choisit(index);
    }
}

bool Nouveau(Programme& p, QString* erreur)
{
    Dialogues& d = p.dialogues();
    Chemins& c = p.Chemins;
    ListesMedecins& listes = p.ListesMedecins;
    const QString reponse = d.saisie(inviteNouveau(), QString(), ReponseProposee);
    if (reponse.isEmpty() || reponse == ReponseProposee)
        return false;
    // Held until the new list is written: no other workstation's change
    // can come between the reading and the writing and be lost.
    VerrouFichier verrou(joint(dossierListe(c), FichierMedecins::NomFichier));
    if (!reserveListe(p, verrou, erreur))
        return false;
    relitListe(p, false);
    listes.montre(listes.trouveNumero(p.NumeroMedecin));
    const ExamenNom examen = examineNom(reponse, listes.noms(), c.RepBase);
    if (examen.verdict != ExamenNom::Verdict::Accepte) {
        d.message(examen.refus, Icone::Critique);
        return false;
    }
    const QString& nom = examen.nom;
    ++p.CompteurMedecins;
    const qint32 numero = p.CompteurMedecins;
    const int index = listes.ajoute(nom, numero);

    // From here on a step that fails is skipped: the doctor stays listed.
    QStringList erreurs;
    QString e;
    c.RepMedecin.clear();
    p.BaseOrdo.ferme();
    const QString dossier = joint(c.RepBase, nom);
    if (c.RepBase.isEmpty()) {
        erreurs.append(
            QStringLiteral("Aucune base de travail : le répertoire de %1 n'est pas créé.").arg(nom));
    } else if (Dossiers::creeDossier(dossier, &e)) {
        c.RepMedecin = dossier;
        note(erreurs, Dossiers::creeDossier(joint(dossier, Noms::Logo), &e), e);
        const QString modele = joint(joint(c.RepProgramme, Noms::BasesInstal), Noms::Ordo);
        note(erreurs, Dossiers::copieFichier(modele, joint(dossier, Noms::Ordo), &e), e);
        for (const QString& fichier : {Reglages::NomOptions, Reglages::NomMarges, Reglages::NomDupli})
            note(erreurs, Dossiers::copieFichier(joint(c.RepBase, fichier), joint(dossier, fichier), &e), e);
    } else {
        erreurs.append(e);
    }
    note(erreurs,
         FichierMedecins::ecrit(joint(dossierListe(c), FichierMedecins::NomFichier), p.CompteurMedecins,
                                medecinsListes(listes), &e),
         e);
    copieLocale(p, erreurs);
    verrou.libere();

    listes.choisit(index);
    if (!erreurs.isEmpty())
        d.message(nom + QStringLiteral(" a été inscrit, mais :\n") + erreurs.join(QLatin1Char('\n')),
                  Icone::Critique);
    return rend(erreurs, erreur);
}

bool Supprime(Programme& p, QString* erreur)
{
    Dialogues& d = p.dialogues();
    Chemins& c = p.Chemins;
    ListesMedecins& listes = p.ListesMedecins;
    const int choisi = listes.indexCourant();
    const qint32 numeroChoisi = choisi >= 0 ? listes.numero(choisi) : 0;
    relitListe(p, false);
    listes.montre(choisi >= 0 ? listes.trouveNumero(numeroChoisi) : -1);
    if (listes.nombre() == 1) {
        d.message(QStringLiteral("On ne peut supprimer le dernier médecin enregistré !"), Icone::Information);
        return false;
    }
    const int index = listes.indexCourant();
    if (index < 0) {
        d.message(QStringLiteral("Sélectionnez un médecin dans la liste !"), Icone::Aucune);
        return false;
    }
    const QString nom = listes.nom(index);
    const qint32 numero = listes.numero(index);
    if (d.message(QStringLiteral("Supprimer ") + nom + QStringLiteral(" de la liste ?"), Icone::Question,
                  Boutons::OuiNon, Reponse::Non) != Reponse::Oui)
        return false;

    // The new list goes into place first, whole: the list never names a
    // doctor whose folder is gone.
    const QString repListe = dossierListe(c);
    const QString liste = joint(repListe, FichierMedecins::NomFichier);
    const QString temporaire = joint(repListe, FichierMedecins::NomTemporaire);
    // The list is read again and rewritten under the lock, so that a doctor
    // added meanwhile stays and a change made elsewhere cannot bring this one back.
    VerrouFichier verrou(liste);
    QString e;
    // Read where the doctors window read it: the local copy stands in for a
    // working base that has no list yet.
    const QString source = listeLue(c);
    bool encoreListe = false;
    const bool reserve = verrou.prend(p.AttenteListeMedecins, &e);
    if (reserve) {
        const auto actuelle = FichierMedecins::lit(source);
        encoreListe =
            actuelle && std::any_of(actuelle->medecins.begin(), actuelle->medecins.end(),
                                    [&](const FichierMedecins::Medecin& m) { return m.numero == numero; });
    }
    if (!reserve || !FichierMedecins::ecritSans(source, temporaire, numero, &e) ||
        !FichierMedecins::remplace(temporaire, liste, &e)) {
        d.message(QStringLiteral("La suppression de ") + nom + QStringLiteral(" n'a pas été faite :\n") + e,
                  Icone::Critique);
        if (erreur)
            *erreur = e;
        return false;
    }
    QStringList erreurs;
    copieLocale(p, erreurs);

    p.BaseOrdo.ferme();
    // Only the doctor's own folder, inside the working base, is deleted,
    // and only while he was still listed: once another workstation has
    // deleted him, a folder of that name may be a new doctor's. Still under
    // the lock, so that no new doctor of that name comes in between.
    const QString dossier = joint(c.RepBase, nom);
    if (!Dossiers::nomAcceptable(nom) || c.RepBase.isEmpty())
        erreurs.append(QStringLiteral("Le répertoire de %1 n'a pas été supprimé.").arg(nom));
    else if (encoreListe && QFileInfo(dossier).isDir() && !Dossiers::SupprimeRepertoire(dossier, &e))
        erreurs.append(QStringLiteral("Le répertoire %1 n'a pas été supprimé : %2").arg(dossier, e));
    verrou.libere();

    if (numero == p.CheminBase.MedecinDefaut)
        p.CheminBase.MedecinDefaut = 1;
    listes.retire(index);
    listes.montre(-1);
    c.RepMedecin.clear();
    if (p.RepeintEntete)
        p.RepeintEntete();

    if (!erreurs.isEmpty())
        d.message(nom + QStringLiteral(" a été retiré de la liste, mais :\n") +
                      erreurs.join(QLatin1Char('\n')),
                  Icone::Critique);
    return rend(erreurs, erreur);
}

void ParDefaut(Programme& p)
{
    Dialogues& d = p.dialogues();
    const ListesMedecins& listes = p.ListesMedecins;
    const int index = listes.indexCourant();
    if (index < 0)
        d.message(QStringLiteral("Sélectionnez un médecin !"), Icone::Information);
    else
        p.CheminBase.MedecinDefaut = static_cast<qint16>(listes.numero(index));
    QString e;
    const bool ecrit =
        Reglages::ecrit(p.CheminBase, joint(p.Chemins.RepProgramme, Reglages::NomCheminBase), &e);
    // The choice is announced only once it is kept.
    if (!ecrit)
        d.message(e, Icone::Critique);
    else if (index >= 0)
        d.message(messageDefaut(listes.nom(index)), Icone::Information);
}

bool PeutQuitter(Programme& p)
{
    const ListesMedecins& listes = p.ListesMedecins;
    if (listes.nombre() > 0 && listes.indexCourant() < 0) {
        p.dialogues().message(QStringLiteral("Sélectionnez un nom de médecin."), Icone::Information);
        return false;
    }
    if (listes.nombre() == 0) {
        p.Chemins.RepMedecin.clear();
        p.NumeroMedecin = 0;
    }
    return true;
}

} // namespace Medecins
