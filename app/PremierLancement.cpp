/*
 * Prepares the data folder and the first doctor when the program starts without them.
 * LitCheminData or ChoisitDossierDonnees settles Chemins.RepDonnees, which the later steps build
 * their paths on, so one of them has to come first. RecupereAnciensFichiers then brings the
 * databases and the common folder there from the program folder, CreePremierMedecin makes the
 * first doctor's folder and list, and RangeModeles clears the templates away. Steps that ask the
 * user answer with SuiteDemarrage, where FinProgramme means a required answer or folder is
 * lacking; the file steps carry on past a failure and report all their errors together.
 */
#include "app/PremierLancement.h"

#include "app/FichierMedecins.h"
#include "app/Medecins.h"
#include "app/Programme.h"
#include "platform/Dossiers.h"
#include "platform/LaisseAfficher.h"
#include "platform/Texte.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

namespace {

using Icone = Dialogues::Icone;
using Boutons = Dialogues::Boutons;
using Reponse = Dialogues::Reponse;
using Dossiers::joint;

bool existe(const QString& chemin)
{
    return QFileInfo::exists(chemin);
}

// `erreur` is taken by reference, so a call such as note(erreurs, f(&e), e) records the text that
// f has just put in e, whatever the order in which the arguments are evaluated. Passing it by
// value could record the text of an earlier failure.
void note(QStringList& erreurs, bool reussi, const QString& erreur)
{
    if (!reussi)
        erreurs.append(erreur);
}

// True only when no step failed, unlike the helper of the same name in Medecins.cpp, which returns
// true even with errors. `erreur` may be null; on success it is set to an empty string.
bool rend(const QStringList& erreurs, QString* erreur)
{
    if (erreur)
        *erreur = erreurs.join(QLatin1Char('\n'));
    return erreurs.isEmpty();
}

bool oui(Dialogues& d, const QString& question)
{
    return d.message(question, Icone::Question, Boutons::OuiNon) == Reponse::Oui;
}

} // namespace

namespace PremierLancement {

QString messageDossierDonnees(const QString& dossierPersonnel)
{
    return QStringLiteral(
               "         Sélectionnez le répertoire où seront enregistrées les données du programme sur le "
               "disque dur de votre ordinateur.\n\n"
               "Ce répertoire doit se trouver dans votre dossier personnel (") +
           dossierPersonnel + QStringLiteral(").");
}

QString messageCommun(const QString& repDonnees)
{
    return QStringLiteral("Les données du programme vont être déplacées dans le répertoire\n\n\"") +
           repDonnees + QLatin1Char('.');
}

QString messagePremierMedecin()
{
    return QStringLiteral("Vous devez renseigner le nom du MEDECIN UTILISATEUR de ce programme\n"
                          "(le seul, ou le premier, car on peut enregistrer plusieurs utilisateurs).");
}

QString invitePremierMedecin()
{
    return QStringLiteral("Inscrire les nom et prénom du médecin.\n"
                          "(Ignorez la casse, le nom sera mis en majuscules.)\n\n"
                          "RESPECTEZ LE FORMAT : \"Dr/un espace/Nom Prenom (Prenom facultatif)\"");
}

// False means the folder must be asked for. RepDonnees is left alone when the settings file is
// missing, but takes the path read even when that path is then rejected, so a caller must go by
// the result and not by RepDonnees.
bool LitCheminData(Programme& programme)
{
    CheminData cheminData;
    const QString fichier = joint(programme.Chemins.RepProgramme, Reglages::NomCheminData);
    if (!existe(fichier))
        return false;
    Reglages::lit(cheminData, fichier);
    programme.Chemins.RepDonnees = cheminData.RepDonnees;
    // A data folder deleted since the last run is asked again, like a first run.
    return Chemins::estDossierDonnees(cheminData.RepDonnees) && QFileInfo(cheminData.RepDonnees).isDir();
}

// Loops until a folder is usable or the user gives up. RepDonnees is assigned only after the loop,
// so giving up leaves it as it was.
SuiteDemarrage ChoisitDossierDonnees(Programme& programme)
{
    Dialogues& d = programme.dialogues();
    d.message(messageDossierDonnees(QDir::toNativeSeparators(QDir::homePath())), Icone::Information);
    QString repDonnees;
    for (;;) {
        const QString choisi = Dossiers::ChoisitRepertoire(
            d, QStringLiteral("Sélectionnez uniquement le répertoire à votre NOM D'UTILISATEUR"));
        if (choisi.isEmpty()) {
            if (oui(d, QStringLiteral("Ce renseignement est obligatoire ; voulez-vous continuer ?")))
                continue;
            d.message(QStringLiteral("Lancement du programme interrompu par défaut de renseignement !"),
                      Icone::Critique);
            return SuiteDemarrage::FinProgramme;
        }
        // Its path is kept in a Windows-1252 settings file: a character the
        // code page lacks would lose the folder at the next start.
        if (!Texte::estEntierementWindows1252(choisi)) {
            d.message(QStringLiteral("Le chemin « %1 » contient des caractères que le programme ne peut pas "
                                     "enregistrer ; choisissez un autre répertoire.")
                          .arg(choisi),
                      Icone::Critique);
            continue;
        }
        // A folder the user cannot write in would leave the program without
        // data: say why and ask again.
        const QString veldrin = joint(choisi, Noms::DataVeldrin);
        const QString kelvora = joint(veldrin, Noms::DataKelvora);
        QString erreur;
        // The data folder is not the chosen one but two levels below it, and the outer level must
        // exist before the inner one. The && stops at the first failure, so `erreur` describes the
        // level that could not be made.
        if (Dossiers::creeDossier(veldrin, &erreur) && Dossiers::creeDossier(kelvora, &erreur)) {
            repDonnees = kelvora;
            break;
        }
        d.message(erreur, Icone::Critique);
    }
    programme.Chemins.RepDonnees = repDonnees;
    laisseAfficher();
    QString erreur;
    // A failure here is shown but does not stop the start: RepDonnees is already set in memory and
    // serves for this run. Only the next start, which reads the path back through LitCheminData,
    // depends on this file.
    if (!Reglages::ecrit(CheminData{repDonnees},
                         joint(programme.Chemins.RepProgramme, Reglages::NomCheminData), &erreur))
        d.message(erreur, Icone::Critique);
    return SuiteDemarrage::Poursuit;
}

bool RecupereAnciensFichiers(Programme& programme, QString* erreur)
{
    const QString& prog = programme.Chemins.RepProgramme;
    const QString& donnees = programme.Chemins.RepDonnees;
    QStringList erreurs;
    QString e;
    auto deplace = [&](const QString& nom) {
        note(erreurs, Dossiers::deplaceFichier(joint(prog, nom), joint(donnees, nom), &e), e);
    };

    // A database already in the data folder is the user's: never replaced.
    if (existe(joint(prog, Noms::Ordo)) && !existe(joint(donnees, Noms::Ordo)))
        deplace(Noms::Ordo);
    if (existe(joint(prog, Noms::Medoc)) && !existe(joint(donnees, Noms::Medoc)))
        deplace(Noms::Medoc);
    // Reached with both files present when the data folder already had its own: that one is kept
    // and the program folder's copy is deleted. After a successful move just above, the source is
    // gone and this does nothing.
    if (existe(joint(prog, Noms::Medoc)) && existe(joint(donnees, Noms::Medoc)))
        note(erreurs, QFile::remove(joint(prog, Noms::Medoc)),
             QStringLiteral("Impossible de supprimer le fichier %1.").arg(joint(prog, Noms::Medoc)));
    // A new version's templates replace those of an earlier one.
    for (const QString& nom : {Noms::CopieOrdo, Noms::CopieMedoc})
        if (existe(joint(prog, nom)))
            deplace(nom);

    const QString commun = joint(prog, Noms::Commun);
    if (QFileInfo(commun).isDir()) {
        programme.dialogues().message(messageCommun(donnees), Icone::Information);
        // The source folder is deleted only after the whole copy succeeded; after a failed copy it
        // stays in place, so its files are not lost and a later call can try again.
        const bool copie = Dossiers::CopieRepertoire(commun, donnees, &e);
        note(erreurs, copie, e);
        laisseAfficher();
        if (copie)
            note(erreurs, Dossiers::SupprimeRepertoire(commun, &e), e);
    }
    return rend(erreurs, erreur);
}

// A missing list and a list naming nobody both count as lacking a doctor, but they differ in the
// counter. With no list it is set to 0; a list with counter 4 and no doctor gives 4, so the doctor
// created from it gets number 5 and no earlier number is reused.
bool ManquePremierMedecin(const QString& repDonnees, qint16* compteur)
{
    const auto contenu = FichierMedecins::lit(joint(repDonnees, FichierMedecins::NomFichier));
    if (compteur)
        *compteur = contenu ? contenu->compteur : 0;
    return !contenu || contenu->medecins.isEmpty();
}

// `compteurMedecins` is the last number given and is advanced here. Failing to make the doctor's
// folder ends the start; once it exists, later failures are only shown and the start goes on.
SuiteDemarrage CreePremierMedecin(Programme& programme, qint16& compteurMedecins, QString* nomCree)
{
    Dialogues& d = programme.dialogues();
    Chemins& chemins = programme.Chemins;
    const QString defaut = Medecins::ReponseProposee;
    d.message(messagePremierMedecin(), Icone::Information);

    QString nom;
    for (;;) {
        const QString reponse = d.saisie(invitePremierMedecin(), QString(), defaut);
        // The doctors window's rule: the name becomes a folder name, so one
        // the file system cannot hold, or that of a folder already there
        // (whose database must not be replaced), is refused like a bad format.
        const Medecins::ExamenNom examen = Medecins::examineNom(reponse, {}, chemins.RepDonnees);
        if (examen.verdict == Medecins::ExamenNom::Verdict::Abandon) {
            if (oui(d, QStringLiteral("Cette inscription est obligatoire ; voulez-vous continuer ?")))
                continue;
            d.message(QStringLiteral(
                          "Lancement du programme interrompu par défaut d'inscription d'un utilisateur !"),
                      Icone::Critique);
            return SuiteDemarrage::FinProgramme;
        }
        if (examen.verdict == Medecins::ExamenNom::Verdict::Accepte) {
            nom = examen.nom;
            break;
        }
        // A refusal that says more than the format (a name too long, a
        // folder left by an interrupted first start) keeps its own words.
        const QString question = examen.refus == Medecins::MauvaisFormat
                                     ? examen.refus + QStringLiteral(" Voulez-vous continuer ?")
                                     : examen.refus + QStringLiteral("\n\nVoulez-vous continuer ?");
        // Declining ends the start at once, without the closing message shown after an abandoned
        // box; accepting asks for the name again.
        if (!oui(d, question))
            return SuiteDemarrage::FinProgramme;
    }

    ++compteurMedecins;
    const QString repMedecin = joint(chemins.RepDonnees, nom);
    QString erreur;
    if (!Dossiers::creeDossier(repMedecin, &erreur)) {
        d.message(erreur, Icone::Critique);
        return SuiteDemarrage::FinProgramme;
    }
    chemins.RepMedecin = repMedecin;
    programme.PremierMedecinCree = true;
    if (nomCree)
        *nomCree = nom;

    // The blank database moved beside the data by this start; after the first
    // start it lives in BasesInstal.
    QString modele = joint(chemins.RepDonnees, Noms::Ordo);
    // RangeModeles moves the blank database from the first place to the second, so looking in both
    // finds it whether or not that has already happened.
    if (!existe(modele))
        modele = joint(joint(chemins.RepProgramme, Noms::BasesInstal), Noms::Ordo);
    QStringList erreurs;
    note(erreurs, Dossiers::copieFichier(modele, joint(repMedecin, Noms::Ordo), &erreur), erreur);
    note(erreurs, Dossiers::creeDossier(joint(repMedecin, Noms::Logo), &erreur), erreur);
    // Writes a list holding this doctor alone, his number being the counter itself: from 0, the
    // counter becomes 1 and he is number 1.
    note(erreurs,
         FichierMedecins::ecrit(joint(chemins.RepDonnees, FichierMedecins::NomFichier), compteurMedecins,
                                {{nom, compteurMedecins}}, &erreur),
         erreur);
    if (!erreurs.isEmpty())
        d.message(erreurs.join(QLatin1Char('\n')), Icone::Critique);
    return SuiteDemarrage::Poursuit;
}

// Belongs after CreePremierMedecin, which copies the blank database from the data folder. Files
// that are absent are skipped without error, so a repeated call with nothing left to tidy returns
// true.
bool RangeModeles(Programme& programme, QString* erreur)
{
    const QString& donnees = programme.Chemins.RepDonnees;
    QStringList erreurs;
    for (const QString& nom : {Noms::CopieOrdo, Noms::AncienOrdo}) {
        const QString chemin = joint(donnees, nom);
        if (existe(chemin))
            note(erreurs, QFile::remove(chemin),
                 QStringLiteral("Impossible de supprimer le fichier %1.").arg(chemin));
    }
    const QString ordo = joint(donnees, Noms::Ordo);
    if (existe(ordo)) {
        const QString basesInstal = joint(programme.Chemins.RepProgramme, Noms::BasesInstal);
        QString e;
        // The blank database leaves the data folder only once BasesInstal holds it.
        const bool range = Dossiers::creeDossier(basesInstal, &e) &&
                           Dossiers::deplaceFichier(ordo, joint(basesInstal, Noms::Ordo), &e);
        note(erreurs, range, e);
    }
    return rend(erreurs, erreur);
}

} // namespace PremierLancement
