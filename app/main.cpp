#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "platform/DialoguesQt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvora"));
    QApplication::setApplicationDisplayName(Dialogues::titreApplication());

    // The standard buttons speak French whatever the machine's language.
    QTranslator traductionQt;
    if (traductionQt.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    DialoguesQt dialogues;
    Programme programme(dialogues);
    FrmDepart* depart = programme.fenetre<FrmDepart>();
    depart->show();
    return QApplication::exec();
}
