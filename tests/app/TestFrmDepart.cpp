#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "tests/support/DialoguesScriptes.h"

#include <QApplication>

#include <gtest/gtest.h>

TEST(FrmDepart, FenetrePrincipaleUniqueAvecSonTitre)
{
    DialoguesScriptes dialogues;
    Programme programme(dialogues);

    FrmDepart* depart = programme.fenetre<FrmDepart>();
    ASSERT_NE(depart, nullptr);
    EXPECT_EQ(programme.fenetre<FrmDepart>(), depart);
    EXPECT_EQ(depart->windowTitle(), QStringLiteral("   Kelvora"));
    EXPECT_EQ(depart->objectName(), QStringLiteral("FrmDepart"));
    EXPECT_EQ(depart->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(depart->isVisible());

    depart->show();
    QApplication::processEvents();
    EXPECT_TRUE(depart->isVisible());
    EXPECT_TRUE(dialogues.affiches().empty());
}
