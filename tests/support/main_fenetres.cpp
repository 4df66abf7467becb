#include "platform/Polices.h"
#include "platform/StyleProgramme.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Closes every modal window shown and any open popup menu: each modal show,
// nested or not, then returns.
void fermeLesModales()
{
    if (QWidget* menu = QApplication::activePopupWidget())
        menu->close();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isHidden() || w->windowModality() == Qt::NonModal)
            continue;
        if (auto* boite = qobject_cast<QDialog*>(w))
            boite->reject();
        else
            w->hide();
    }
}

// Once a check of a window test has failed (an unexpected or wrong scripted
// dialog is one), every modal window closes as soon as it shows, until the
// test ends: the clicks that the test planned after that point may never
// come, and the test must end, failed, instead of waiting for CTest's
// timeout. Failures that a test expects (EXPECT_NONFATAL_FAILURE) do not
// reach this listener.
class FinApresEchec : public ::testing::EmptyTestEventListener
{
public:
    FinApresEchec()
    {
        m_minuterie.setInterval(10);
        QObject::connect(&m_minuterie, &QTimer::timeout, &fermeLesModales);
    }
    void OnTestPartResult(const ::testing::TestPartResult& resultat) override
    {
        if (resultat.failed() && !m_minuterie.isActive())
            m_minuterie.start();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_minuterie.stop(); }

private:
    QTimer m_minuterie;
};

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // As the program does at start.
    QApplication::setStyle(new StyleProgramme);
    Polices::installeSubstitutions();
    ::testing::TestEventListeners& ecouteurs = ::testing::UnitTest::GetInstance()->listeners();
    auto* fin = new FinApresEchec;
    ecouteurs.Append(fin);
    const int resultat = RUN_ALL_TESTS();
    // Its timer goes before the application does.
    delete ecouteurs.Release(fin);
    return resultat;
}
