/*
 * Checks the about box: its texts, the underlining of its two links under the pointer, the
 * addresses it hands to the shell, and its modal life from opening to unloading. The fixture gives
 * the Programme a recording shell and then fetches the window from it. Mouse events are sent
 * straight to the widgets, so most tests never show the box. The modal test instead opens it
 * through the Programme and acts from a timer while the call is blocked.
 */
#include "app/Branchements.h"
#include "app/Programme.h"
#include "platform/PanneauDegrade.h"
#include "platform/controles/BoutonQV.h"
#include "settings/FrmAPROPOS.h"
#include "tests/support/DialoguesScriptes.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The desktop's shell, as the about box reaches it.
class ShellEssai : public Systeme
{
public:
    QStringList ouverts;
    // Addresses are kept in the order received and nothing is opened, so no browser or mail
    // program starts during a test.
    bool ouvre(const QString& adresse) override
    {
        ouverts.append(adresse);
        return false;
    }
};

// The dialogs are declared before the Programme that refers to them. The window pointer is
// borrowed from the Programme and must not be used once the window is unloaded.
struct APropos
{
    DialoguesScriptes dialogues;
    Programme p{dialogues};
    ShellEssai shell;
    FrmAPROPOS* f = nullptr;

    APropos()
    {
        // The shell is in place before the window is created, so the window cannot meet another
        // one.
        p.Systeme = &shell;
        f = p.fenetre<FrmAPROPOS>();
    }
};

// sendEvent delivers the move before it returns, so the caller can check the fonts at once. The
// real pointer is not moved.
void bouge(QWidget* w)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(FrmAPROPOS, VersionDuProgrammeEntreCrochets)
{
    APropos t;
    EXPECT_EQ(t.f->Lblversion->text(), QStringLiteral("[Version " ORDONNANCE_VERSION "]"));
    // Three numbers without leading zeros: 1.0.12 passes, 1.02.3 does not.
    EXPECT_TRUE(QRegularExpression(R"(^\[Version (0|[1-9]\d*)\.(0|[1-9]\d*)\.(0|[1-9]\d*)\]$)")
                    .match(t.f->Lblversion->text())
                    .hasMatch());
    EXPECT_EQ(t.f->Label3->text(), QStringLiteral("Avril 2024"));
    EXPECT_EQ(t.f->Panneau->legende(), FrmAPROPOS::legendeFabricant());
    // The panel covers the whole window, which is why the next test uses it for everything outside
    // the links.
    EXPECT_EQ(t.f->Panneau->geometry(), t.f->rect());
    EXPECT_EQ(t.f->Bouton_QV_XP1->Caption(), QStringLiteral("x"));
    EXPECT_FALSE(t.f->windowFlags() & Qt::WindowCloseButtonHint);
    // The focus sink lies outside the window.
    EXPECT_FALSE(t.f->rect().intersects(t.f->cmdf->geometry()));
}

TEST(FrmAPROPOS, LeSoulignementSuitLePointeurEtLePanneauLEfface)
{
    APropos t;
    QLabel* site = t.f->Label1;
    QLabel* courriel = t.f->Label2;
    struct Pas
    {
        QWidget* sous;
        bool siteSouligne, courrielSouligne;
    };
    // The steps share one window, so each starts from the state left by the one before. Together
    // they take the six moves between the two links and the panel, plus a repeated move on the
    // same link, and at most one link is ever underlined.
    const Pas pas[] = {
        {site, true, false},          {site, true, false},          {courriel, false, true},
        {site, true, false},          {t.f->Panneau, false, false}, {courriel, false, true},
        {t.f->Panneau, false, false}, {site, true, false},
    };
    int n = 0;
    for (const Pas& p : pas) {
        bouge(p.sous);
        EXPECT_EQ(site->font().underline(), p.siteSouligne) << "pas " << n;
        EXPECT_EQ(courriel->font().underline(), p.courrielSouligne) << "pas " << n;
        ++n;
    }
    EXPECT_EQ(site->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(courriel->cursor().shape(), Qt::PointingHandCursor);
}

TEST(FrmAPROPOS, LesLiensVontAuShell)
{
    APropos t;
    QTest::mouseClick(t.f->Label1, Qt::LeftButton);
    QTest::mouseClick(t.f->Label2, Qt::LeftButton);
    // A press on the panel is no click on a link.
    QTest::mouseClick(t.f->Panneau, Qt::LeftButton);
    // The web address goes out as it is, the mail address behind "mailto:". Comparing the whole
    // list also proves that the press on the panel added nothing.
    EXPECT_EQ(t.shell.ouverts, (QStringList{FrmAPROPOS::siteFabricant(),
                                            QStringLiteral("mailto:") + FrmAPROPOS::courrielFabricant()}));
}

// "A propos" shows the box modally, with the focus on the sink; "x" unloads it.
TEST(FrmAPROPOS, AfficheEnModalEtXLeDecharge)
{
    APropos t;
    brancheFenetres(t.p);
    // The instance made by the fixture is unloaded, so the box has to be created again by the call
    // under test. From here on t.f is stale and the registry is asked instead.
    t.p.registre().decharge<FrmAPROPOS>();
    bool modale = false;
    QWidget* focus = nullptr;
    // The timer has to be set before AfficheAPropos, which does not return while the box is open.
    // The function runs inside the modal loop, and its click on "x" is what lets the call return.
    QTimer::singleShot(0, [&] {
        FrmAPROPOS* f = t.p.registre().existante<FrmAPROPOS>();
        ASSERT_NE(f, nullptr);
        modale = f->isVisible() && f->isModal();
        focus = f->focusWidget();
        EXPECT_EQ(focus, f->cmdf);
        // This comes last because the click unloads the window, after which f may no longer be
        // used.
        QTest::mouseClick(f->Bouton_QV_XP1, Qt::LeftButton);
    });
    t.p.AfficheAPropos();
    EXPECT_TRUE(modale);
    EXPECT_FALSE(t.p.registre().estChargee<FrmAPROPOS>());
}

// For a look at the box on a screen, the pointer over the web address.
TEST(FrmAPROPOS, DISABLED_MontreLaBoite)
{
    APropos t;
    t.f->show();
    bouge(t.f->Label1);
    // qWait keeps handling events, so the box is painted and reacts during the eight seconds.
    QTest::qWait(8000);
}
