#include "app/Medecins.h"

#include "app/FichierMedecins.h"
#include "app/Programme.h"
#include "platform/Dossiers.h"
#include "platform/Texte.h"

#include <QFileInfo>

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

// The start-up reads the local data folder's list: it gets the same file.
void copieLocale(const Chemins& c, QStringList& erreurs)
{
    const QString maitre = Medecins::dossierListe(c);
    if (c.RepDonnees.isEmpty() || memeDossier(maitre, c.RepDonnees))
        return;
    QString e;
    note(erreurs,
         Dossiers::copieFichier(joint(maitre, FichierMedecins::NomFichier),
                                joint(c.RepDonnees, FichierMedecins::NomFichier), &e),
         e);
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
    const bool dejaListe = nomsListes.contains(examen.nom, Qt::CaseInsensitive);
    // A folder name ending in "." does not survive the Windows file systems
    // of removable drives and servers ("DR .." would become "DR").
    const bool bienForme = examen.nom.startsWith(QStringLiteral("DR ")) &&
                           Dossiers::nomAcceptable(examen.nom) && !examen.nom.endsWith(QLatin1Char('.')) &&
                           !dejaListe && !QFileInfo::exists(joint(repBase, examen.nom));
    examen.verdict = bienForme ? ExamenNom::Verdict::Accepte : ExamenNom::Verdict::Refuse;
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
    relitListe(p, false);
    listes.montre(listes.trouveNumero(p.NumeroMedecin));
    const ExamenNom examen = examineNom(reponse, listes.noms(), c.RepBase);
    if (examen.verdict == ExamenNom::Verdict::Abandon)
        return false;
    if (examen.verdict == ExamenNom::Verdict::Refuse) {
        d.message(QStringLiteral("Mauvais format d'inscription !"), Icone::Critique);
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
    copieLocale(c, erreurs);

    listes.choisit(index);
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
    QString e;
    if (!FichierMedecins::ecritSans(listeLue(c), temporaire, numero, &e) ||
        !FichierMedecins::remplace(temporaire, liste, &e)) {
        d.message(QStringLiteral("La suppression de ") + nom + QStringLiteral(" n'a pas été faite :\n") + e,
                  Icone::Critique);
        if (erreur)
            *erreur = e;
        return false;
    }
    QStringList erreurs;
    copieLocale(c, erreurs);

    p.BaseOrdo.ferme();
    // Only the doctor's own folder, inside the working base, is deleted.
    const QString dossier = joint(c.RepBase, nom);
    if (!Dossiers::nomAcceptable(nom) || c.RepBase.isEmpty())
        erreurs.append(QStringLiteral("Le répertoire de %1 n'a pas été supprimé.").arg(nom));
    else if (QFileInfo(dossier).isDir() && !Dossiers::SupprimeRepertoire(dossier, &e))
        erreurs.append(QStringLiteral("Le répertoire %1 n'a pas été supprimé : %2").arg(dossier, e));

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
