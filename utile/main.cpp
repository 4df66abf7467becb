/*
 * Runs one repair pass from start to exit code: it locates the data folder, sends each database
 * through check and compaction in turn, and shows one closing message. A failure on one file is
 * kept in its result and the next file is still handled.
 */
#include "platform/DialoguesQt.h"
#include "utile/CompactageBases.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>

// The repair tool: checks and compacts the databases of the local data
// folder once the program has closed them, then says what it did.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    QApplication::setApplicationDisplayName(Dialogues::titreApplication());
    QTranslator traductionQt;
    if (traductionQt.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    DialoguesQt qt;
    Dialogues& dialogues = qt;
    // The program folder is known only once the QApplication exists.
    const QString repDonnees = CompactageBases::dossierDonnees(QApplication::applicationDirPath());
    if (repDonnees.isEmpty()) {
        dialogues.message(
            QStringLiteral("Le répertoire des données du programme est introuvable : lancez d'abord "
                           "le programme."),
            Dialogues::Icone::Critique);
        return 1;
    }
    QList<CompactageBases::Resultat> resultats;
    for (const QString& base : CompactageBases::basesDe(repDonnees))
        resultats.append(CompactageBases::verifieEtCompacte(base));
    // One file left uncompacted is enough for the critical icon and exit code 1. With no database
    // at all, all_of holds, so the code is 0.
    const bool reussi = std::all_of(resultats.cbegin(), resultats.cend(),
                                    [](const CompactageBases::Resultat& r) { return r.compactee; });
    dialogues.message(CompactageBases::rapport(repDonnees, resultats),
                      reussi ? Dialogues::Icone::Information : Dialogues::Icone::Critique);
    return reussi ? 0 : 1;
}
