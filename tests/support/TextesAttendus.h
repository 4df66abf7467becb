/*
 * Holds the sentences and window titles expected on screen, grouped by the moment they appear:
 * first run, upgrade, choice of the working base, doctors, main window, patient block. They are
 * constants, except the data folder question, which a function builds because it contains a path
 * known only at run time. Being inline, each constant is one object shared by the sources that
 * include the header. Line breaks, blanks, capitals and punctuation are part of each text, so
 * tidying one here changes what is expected.
 */
#pragma once

#include <QString>

// The program's fixed texts as a doctor reads them, written out here letter
// for letter (typos included) rather than taken from the code's own text
// functions: a slip in one of those then fails the tests.
namespace TextesAttendus {

inline const QString TitreApplication = QStringLiteral("Kelvora");

// --- First run ---

// The folder question names the user's own folder, whatever the desktop.
inline QString DossierDonnees(const QString& dossierPersonnel)
{
    // The path goes between the brackets as given, separators untouched: "/home/u" ends the text
    // with "(/home/u)." and an empty path with "().". The blanks before the first word belong to
    // the text.
    return QStringLiteral(
               "         Sélectionnez le répertoire où seront enregistrées les données du programme "
               "sur le disque dur de votre ordinateur.\n\n"
               "Ce répertoire doit se trouver dans votre dossier personnel (") +
           dossierPersonnel + QStringLiteral(").");
}

inline const QString PremierMedecin =
    QStringLiteral("Vous devez renseigner le nom du MEDECIN UTILISATEUR de ce programme\n"
                   "(le seul, ou le premier, car on peut enregistrer plusieurs utilisateurs).");

// Close to InviteNouveauMedecin but not equal: the last line here is in capitals with a blank, a
// colon and a blank before the quoted format, while the other has "Respectez le format" right
// against the quote. One constant cannot stand for both.
inline const QString InvitePremierMedecin =
    QStringLiteral("Inscrire les nom et prénom du médecin.\n"
                   "(Ignorez la casse, le nom sera mis en majuscules.)\n\n"
                   "RESPECTEZ LE FORMAT : \"Dr/un espace/Nom Prenom (Prenom facultatif)\"");

// Adjacent literals are joined with nothing between them, so the blank that ends a piece ("avant
// de la ") keeps two words apart, and only \n breaks a line on the screen. The indents are blanks,
// not tabs.
inline const QString PremiereUtilisation = QStringLiteral(
    "Vous utilisez ce programme pour la première fois.\n\n"
    "o   Cliquez sur le bouton 'Options' pour\n\n"
    "        - Configurer votre entête d'ordonnance\n"
    "        - Configuer la mise en page\n"
    "        - Choisir les différentes options\n\n"
    "o   Faites le choix entre un usage mono-utilisateur ou multi-utilisateurs (Options)\n\n"
    "o   Lisez attentivement le fichier d'aide\n\n"
    "o   Ce programme ne remplace pas la vigilance du prescripteur : vérifiez chaque ordonnance avant de la "
    "signer.");

// --- Upgrade at start ---

inline const QString MiseAJour =
    QStringLiteral("Le programme doit faire la mise à jour des bases de données.\n\n"
                   "Celle-ci doit se faire dans le répertoire \"DataKelvora\" que vous utilisez pour ce "
                   "programme, et qui se "
                   "situe, selon votre choix :\n\n"
                   "1- Sur votre disque dur (c'est le cas par défaut lors d'une première installation)\n"
                   "2- Sur le serveur (en cas d'installation réseau déjà opérationnelle)\n"
                   "3- Ou sur un support externe (comme une clef USB).");

inline const QString TitreChoixMiseAJour =
    QStringLiteral("Sélectionnez le répertoire \"DataKelvora\" à mettre à jour");

// One text serves both a wrong folder and a cancelled choice.
inline const QString MauvaisRepertoire =
    QStringLiteral("Ce n'est pas le bon répertoire, ou vous avez annulé.\n"
                   "Sans cette information, le programme ne peut fonctionner.\n\n"
                   "Voulez-vous refaire un essai ?");

// The leading blank is part of the text: trimming only one side of a comparison makes it fail.
inline const QString ProcedureInterrompue =
    QStringLiteral(" Procédure interrompue ; vous devrez relancer le programme et refaire le choix du "
                   "répertoire de votre base "
                   "de travail.");

// --- Working base on a removable drive or a server ---

inline const QString M1 =
    QStringLiteral("Vous allez travailler avec les données enregistrées sur votre disque.");
// The sentence of M1 after an opening clause, hence the small "v" of "vous": a case-sensitive
// search for M1 in this text finds nothing.
inline const QString M2 = QStringLiteral(
    "Dans cette attente, vous allez travailler avec les données enregistrées sur votre disque.");
// Each doubled backslash is a single one on the screen. NOM_UTILISATEUR is shown as written;
// unlike DossierDonnees, no real folder is put in.
inline const QString M3 = QStringLiteral("Vous n'avez pas encore transféré le contenu du répertoire "
                                         "\"NOM_UTILISATEUR\\DataVeldrin\\DataKelvora\" de votre disque.");
inline const QString M4 = QStringLiteral(
    "Vous devrez tranfèrer le contenu du répertoire \"NOM_UTILISATEUR\\DataVeldrin\\DataKelvora\" de votre "
    "disque, dans ce répertoire nouvellement créé, puis relancer le programme pour utiliser ce support.");
inline const QString M5 = QStringLiteral(
    "Vous pouvez le faire \"manuellement\" ou à l'aide de la commande \"Outils \\ Transfert de données\".");
// Begins and ends with a line break, and a blank stands before the double break in the middle.
inline const QString M6 =
    QStringLiteral("\nVous êtes en réseau et vous voulez travailler avec les données sur le serveur. \n\n"
                   "Sélectionnez le répertoire (...\\...\\DataKelvora) sur le serveur.\n");

// --- Doctors ---

inline const QString InviteNouveauMedecin =
    QStringLiteral("Inscrire les nom et prénom du médecin.\n"
                   "(Ignorez la casse, le nom sera mis en majuscules.)\n\n"
                   "Respectez le format\"Dr/un espace/Nom Prenom (Prenom facultatif)\"");

// --- Main window ---

inline const QString TitreSautPersonnalise = QStringLiteral("Hauteur des sauts de lignes");
// The line break falls inside the sentence, before a capital "H", and a blank follows the final
// colon.
inline const QString InviteSautPersonnalise =
    QStringLiteral("Pour personnaliser la hauteur du saut de ligne, déterminez sa\nHauteur en mm : ");

// --- Patient block ---

inline const QString QuestionAge =
    QStringLiteral("Indiquez, selon votre choix, l'âge ou la date de naissance ... ou rien.\n"
                   "Une des options 'Imprimer date de naissance' ou 'Imprimer âge' doit être cochée.");

} // namespace TextesAttendus
