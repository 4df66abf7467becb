#include "app/Branchements.h"
#include "app/Programme.h"
#include "prescription/FrmNouveauP.h"
#include "tests/support/DialoguesScriptes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// The record opens ready for the surname: the doctor types at once, at each
// show, and Tab then runs through the boxes in reading order, row by row,
// back to the civility options and the surname.
TEST(FrmNouveauP, LaSaisieCommenceAuNomEtTabSuitLOrdreDeLecture)
{
    DialoguesScriptes d;
    Programme p{d};
    brancheFenetres(p);
    FrmNouveauP* n = p.fenetre<FrmNouveauP>();
    for (int affichage = 1; affichage <= 2; ++affichage) {
        SCOPED_TRACE(affichage);
        n->show();
        QApplication::setActiveWindow(n);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, QStringLiteral("dupont"));
        EXPECT_EQ(n->Txt[0]->text().toStdString(), "dupont");
        n->Txt[0]->clear();
        QStringList suite;
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // A hosted button takes the focus in its own part.
            QWidget* w = QApplication::focusWidget();
            while (w && w->parentWidget() != n)
                w = w->parentWidget();
            suite << (w ? w->objectName() : QStringLiteral("?"));
        }
        EXPECT_EQ(suite.join(QLatin1Char(' ')).toStdString(),
                  "Txt1 MEB Txt3 Txt2 Txt4 TxtAdrV TxtAtcd TxtAdr LstCi CmdCI CmdOK CmdAnnuler Opt0 Txt0");
        n->hide();
    }
}
