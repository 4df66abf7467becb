/*
 * Turns the choice held in ChoixBase into a usable RepBase by questioning the user until a folder
 * is accepted or the choice is given up. ResoutBaseTravail hands over to one routine for the drive
 * or one for the server, and their other exits go through replie, so RepBase is set on return. A
 * folder created here is not used in the same run: it is still empty, so the run stays on the
 * local data until the user has copied them over and restarted. Only the server path is remembered
 * between runs, in CheminBase.
 */
#include "app/BaseTravail.h"

#include "app/Programme.h"
#include "platform/Dossiers.h"

#include <QFileInfo>

namespace {

using Icone = Dialogues::Icone;
using Boutons = Dialogues::Boutons;
using Reponse = Dialogues::Reponse;
using Dossiers::joint;

void info(Dialogues& d, const QString& texte)
{
    d.message(texte, Icone::Information);
}

// A reply other than Oui counts as a refusal, so the loops below go round again only on an
// explicit yes.
bool ouiInfo(Dialogues& d, const QString& texte)
{
    return d.message(texte, Icone::Information, Boutons::OuiNon) == Reponse::Oui;
}

// The common way out for a choice that cannot be used. It shows nothing, so the caller gives its
// message first.
void replie(Programme& p)
{
    p.Chemins.RepBase = p.Chemins.RepDonnees;
}

// A failed write is shown but changes nothing else: RepServeur and RepBase keep their values for
// this run, and only the next start lacks the new path.
void enregistreCheminBase(Programme& p)
{
    QString erreur;
    if (!Reglages::ecrit(p.CheminBase, joint(p.Chemins.RepProgramme, Reglages::NomCheminBase), &erreur))
        p.dialogues().message(erreur, Icone::Critique);
}

// A folder that cannot be created is said before the run goes on from the disk.
bool cree(Dialogues& d, const QString& dossier)
{
    // On failure this already says M1, so callers add no message of their own and just fall back
    // to the disk.
    QString erreur;
    if (Dossiers::creeDossier(dossier, &erreur))
        return true;
    d.message(erreur, Icone::Critique);
    info(d, BaseTravail::M1());
    return false;
}

// Asks for the drive until a root is accepted or the user gives up, then looks for the data folder
// on it. RepBase moves to the drive only when that folder is there and already holds data.
void supportAmovible(Programme& p)
{
    Dialogues& d = p.dialogues();
    info(d, QStringLiteral(
                "\nVous avez choisi de travailler avec vos données enregistrées sur un support externe "
                "(par exemple : clef USB),\n\n"
                "Désignez UNIQUEMENT le LECTEUR (ou le SUPPORT) choisi.\n\n"));
    QString lecteur;
    for (;;) {
        lecteur = Dossiers::ChoisitRepertoire(
            d, QStringLiteral("Sélectionnez uniquement le NOM du lecteur (ou support)"));
        // An empty path means that nothing was chosen. Refusing to choose again leaves for the
        // disk, and the question itself has already announced that.
        if (lecteur.isEmpty()) {
            if (ouiInfo(d, QStringLiteral(
                               "Vous devez faire le choix du lecteur, ou bien vous allez travailler avec "
                               "les données enregistrées sur votre disque.\n\n"
                               "Voulez-vous refaire le choix du lecteur ?")))
                continue;
            return replie(p);
        }
        // Only the root of a mounted drive other than the system's will do.
        if (p.EstRacineAmovible(lecteur))
            break;
        info(d, QStringLiteral("Indiquez seulement le nom du lecteur !"));
    }

    // The user names the drive alone and the folder name is added here: "/media/cle" gives
    // "/media/cle/DataKelvora".
    const QString donnees = joint(lecteur, Noms::DataKelvora);
    if (QFileInfo(donnees).isDir()) {
        if (Dossiers::contientDonnees(donnees)) {
            p.Chemins.RepBase = donnees;
            return;
        }
        // The folder exists but holds no data yet, so M3 says what is missing and M2 which data
        // serve meanwhile.
        info(d, BaseTravail::M3());
        info(d, BaseTravail::M2());
        return replie(p);
    }
    if (d.message(QStringLiteral("Le répertoire \"") + donnees +
                      QStringLiteral("\" n'existe pas.\nVoulez-vous le créer ?"),
                  Icone::Question, Boutons::OuiNon) == Reponse::Oui) {
        if (cree(d, donnees)) {
            info(d, BaseTravail::M4());
            info(d, BaseTravail::M5());
            info(d, BaseTravail::M2());
        }
    } else {
        info(d, BaseTravail::M1());
    }
    // Reached whether the folder was created, could not be created or was refused; in each case
    // there is nothing on the drive to work with yet.
    replie(p);
}

// Tries the stored server folder first and asks only when it is empty or not reachable as a
// folder. The user may then point to an existing data folder or, by cancelling, go on to create
// one.
void serveur(Programme& p)
{
    Dialogues& d = p.dialogues();
    const QString& stocke = p.CheminBase.RepServeur;
    if (!stocke.isEmpty() && QFileInfo(stocke).isDir()) {
        // A stored folder that holds data is taken without a word, so a normal start on the server
        // shows no dialog from here.
        if (Dossiers::contientDonnees(stocke)) {
            p.Chemins.RepBase = stocke;
            return;
        }
        info(d, BaseTravail::M3());
        info(d, BaseTravail::M2());
        return replie(p);
    }

    info(d, BaseTravail::M6());
    info(d, QStringLiteral("Si ce répertoire n'existe pas, il faut, en premier lieu, le créer.\n\n"
                           "Cliquez alors sur \"Annuler\" dans ce qui va suivre."));
    const QString choisi = Dossiers::ChoisitRepertoire(
        d, QStringLiteral("Sélectionnez le répertoire (...\\...\\DataKelvora) sur le serveur."));
    if (!choisi.isEmpty()) {
        // The test is on the path, with letter case: "/srv/DataKelvora" is accepted,
        // "/srv/datakelvora" is not. A refused folder leaves RepServeur and its file untouched.
        if (Chemins::estDossierDonnees(choisi)) {
            p.Chemins.RepBase = choisi;
            p.CheminBase.RepServeur = choisi;
            enregistreCheminBase(p);
            return;
        }
        info(d, QStringLiteral("Le répertoire choisi n'est pas\"DataKelvora\""));
        info(d,
             QStringLiteral("Dans l'attente de refaire votre choix, vous allez travailler avec les données "
                            "enregistrées sur votre disque."));
        return replie(p);
    }

    if (!ouiInfo(d, QStringLiteral("Si le répertoire (...\\...\\DataKelvora) n'existe pas,\n"
                                   "Voulez-vous le créer maintenant ?"))) {
        info(d, BaseTravail::M1());
        return replie(p);
    }
    // Goes round again only when no parent folder was chosen and the user wants another try; a
    // chosen parent ends the loop, whether or not the creation works.
    for (;;) {
        const QString parent = Dossiers::ChoisitRepertoire(
            d, QStringLiteral("Sélectionnez le répertoire du serveur où vous voulez créer le répertoire "
                              "(...\\...\\DataKelvora)."));
        if (!parent.isEmpty()) {
            const QString donnees = joint(parent, Noms::DataKelvora);
            // A folder that could not be made is not stored for the next start.
            if (cree(d, donnees)) {
                info(d, BaseTravail::M4());
                info(d, BaseTravail::M5());
                info(d, BaseTravail::M2());
                // The new path is stored although this run stays on the disk: the next start finds
                // the folder through RepServeur and uses it if the data have been copied, or says
                // M3 and M2 if not.
                p.CheminBase.RepServeur = donnees;
                enregistreCheminBase(p);
            }
            return replie(p);
        }
        if (ouiInfo(d, QStringLiteral(
                           "Vous devez faire le choix du répertoire, ou bien vous allez travailler avec "
                           "les données enregistrées sur votre disque.\n\n"
                           "Voulez-vous refaire le choix du répertoire ?")))
            continue;
        info(d, BaseTravail::M1());
        return replie(p);
    }
}

} // namespace

namespace BaseTravail {

// M1 is for a choice given up or a folder that could not be created; M2 is for a folder that
// exists but still waits for its data.
QString M1()
{
    return QStringLiteral("Vous allez travailler avec les données enregistrées sur votre disque.");
}

QString M2()
{
    return QStringLiteral(
        "Dans cette attente, vous allez travailler avec les données enregistrées sur votre disque.");
}

QString M3()
{
    return QStringLiteral("Vous n'avez pas encore transféré le contenu du répertoire "
                          "\"NOM_UTILISATEUR\\DataVeldrin\\DataKelvora\" de votre disque.");
}

QString M4()
{
    return QStringLiteral(
        "Vous devrez tranfèrer le contenu du répertoire \"NOM_UTILISATEUR\\DataVeldrin\\DataKelvora\" "
        "de votre disque, dans ce répertoire nouvellement créé, puis relancer le programme pour "
        "utiliser ce support.");
}

QString M5()
{
    return QStringLiteral("Vous pouvez le faire \"manuellement\" ou à l'aide de la commande "
                          "\"Outils \\ Transfert de données\".");
}

QString M6()
{
    return QStringLiteral(
        "\nVous êtes en réseau et vous voulez travailler avec les données sur le serveur. \n\n"
        "Sélectionnez le répertoire (...\\...\\DataKelvora) sur le serveur.\n");
}

void ResoutBaseTravail(Programme& programme)
{
    // The default covers 1, the disk, and also 0, when no choice was made.
    switch (programme.Chemins.ChoixBase) {
    case 2:
        supportAmovible(programme);
        break;
    case 3:
        serveur(programme);
        break;
    default:
        replie(programme);
        break;
    }
}

} // namespace BaseTravail
