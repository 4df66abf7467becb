#include "app/Branchements.h"
#include "app/FermeProgramme.h"
#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "platform/DialoguesQt.h"
#include "platform/Icones.h"
#include "platform/Polices.h"
#include "platform/StyleProgramme.h"
#include "platform/SystemeQt.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(new StyleProgramme);
    // The name alone: a display name would be added to every window's own title.
    QApplication::setApplicationName(Dialogues::titreApplication());
    // Message boxes and pickers bear it too.
    QApplication::setWindowIcon(Icones::programme());
    Polices::installeSubstitutions();
    // The main window hides itself when minimised: the run ends only through
    // the closing sequence.
    QApplication::setQuitOnLastWindowClosed(false);

    // The standard buttons speak French whatever the machine's language.
    QTranslator traductionQt;
    if (traductionQt.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    DialoguesQt dialogues;
    SystemeQt systeme;
    Programme programme(dialogues);
    programme.Systeme = &systeme;
    programme.FermeProgramme = [&programme] { Fermeture::FermeProgramme(programme); };
    programme.DemarrageAuChargement = true;
    brancheFenetres(programme);

    // The main window's load runs the whole start-up.
    FrmDepart* depart = programme.fenetre<FrmDepart>();
    if (depart->suiteDemarrage() == SuiteDemarrage::FinProgramme)
        return 0;
    if (!depart->isMinimized())
        depart->show();
    return QApplication::exec();
}
