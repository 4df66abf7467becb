/*
 * Drives a button with the mouse and checks its look, its timer and the events it raises. Two
 * inputs are kept apart: the real cursor, which the running timer polls, and mouse events sent
 * straight to the button's surface. Tests usually place the cursor first and then send the
 * matching event, because an event alone would leave the timer seeing the pointer elsewhere. The
 * look is deduced from the colours of the inner parts, and the raised events are read from the
 * fixture's log.
 */
#include "tests/controls/BoutonEssai.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

constexpr quint32 FondEnfonce = CouleurControle::rgb(225, 220, 215);
constexpr quint32 Creme = CouleurControle::rgb(250, 245, 240);

// Counts the paintings of a widget.
struct CompteurPeintures : QObject
{
    int peintures = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Paint requests that Qt merges arrive as one event, so this counts real paintings, not
        // calls to update.
        if (e->type() == QEvent::Paint)
            ++peintures;
        // Returning false lets the event go on to the widget, which still paints as usual.
        return false;
    }
};

// Starts each test with a captioned button at rest, the cursor outside it and an empty list of
// event numbers.
class BoutonSouris : public BoutonEssai
{
protected:
    void SetUp() override
    {
        BoutonEssai::SetUp();
        sac = BoutonQV::reglagesLegende(QStringLiteral("Valider"), fenetre->font());
        b = cree(&sac);
        s = b->surface();
        minuterie = s->findChild<QTimer*>(QStringLiteral("TimerEnd"));
        // A fatal failure in SetUp makes the framework skip the test body, so the tests can use
        // the timer without checking it again.
        ASSERT_NE(minuterie, nullptr);
        dedans = QPoint(30, 12);
        // The cursor is parked outside and the pending events are run before the log is cleared,
        // so nothing from the setup counts in a test.
        QCursor::setPos(s->mapToGlobal(QPoint(200, 150)));
        QApplication::processEvents();
        evenements.ids.clear();
    }

    // The look the button shows, read from the body's fill.
    QString look() const
    {
        // The pressed fill decides alone and is tested first. The hover look needs both the cream
        // fill and the orange edge; cream without orange counts as rest.
        const quint32 fond = couleur(b, "Shp", "FillColor");
        const bool orange = couleur(b, "LineC", "BorderColor") == CouleurControle::rgb(255, 160, 0);
        if (fond == FondEnfonce)
            return QStringLiteral("enfoncé");
        if (fond == Creme && orange)
            return QStringLiteral("survolé");
        return QStringLiteral("repos");
    }

    // Moves the real cursor only; tests that also want a mouse event send one themselves.
    void pointeur(QPoint local) { QCursor::setPos(s->mapToGlobal(local)); }

    // Mouse events as the window system hands them to the button.
    void souris(QEvent::Type type, QPoint ici, Qt::MouseButton bouton, Qt::MouseButtons tenus)
    {
        // The event is delivered before sendEvent returns, so a test can read the look on the next
        // line.
        QMouseEvent e(type, QPointF(ici), s->mapToGlobal(QPointF(ici)), bouton, tenus, Qt::NoModifier);
        QApplication::sendEvent(s, &e);
    }
    void appuie(QPoint ici, Qt::MouseButton b = Qt::LeftButton)
    {
        souris(QEvent::MouseButtonPress, ici, b, b);
    }
    void relache(QPoint ici, Qt::MouseButton b = Qt::LeftButton)
    {
        // On a release, Qt no longer lists the released button among those held, hence NoButton
        // here and the button itself in a press.
        souris(QEvent::MouseButtonRelease, ici, b, Qt::NoButton);
    }
    void bouge(QPoint ici, Qt::MouseButtons tenus = Qt::NoButton)
    {
        souris(QEvent::MouseMove, ici, Qt::NoButton, tenus);
    }

    // qWait runs the event loop, so the button's timer can fire between two looks at the
    // condition. The last evaluation counts even when the time is up.
    static bool attend(const std::function<bool()>& condition, int ms = 1000)
    {
        QElapsedTimer t;
        t.start();
        while (!condition() && t.elapsed() < ms)
            QTest::qWait(10);
        return condition();
    }

    SacProprietes sac;
    BoutonQV* b = nullptr;
    QWidget* s = nullptr;
    QTimer* minuterie = nullptr;
    QPoint dedans;
    const QPoint dehors{200, 150};
};

} // namespace

TEST_F(BoutonSouris, SurvolPuisSortieDansLeDelaiDeLaMinuterie)
{
    pointeur(dedans);
    bouge(dedans);
    EXPECT_EQ(look(), QStringLiteral("survolé"));
    EXPECT_TRUE(minuterie->isActive());

    // No event accompanies this move: the timer alone has to notice that the pointer has left.
    pointeur(dehors);
    EXPECT_TRUE(attend([&] { return look() == QStringLiteral("repos"); }, 400));
    EXPECT_FALSE(minuterie->isActive());
    EXPECT_TRUE(evenements.clics().isEmpty());
}

TEST_F(BoutonSouris, AppuiEtRelacheDedansDonnentMouseDownMouseUpClick)
{
    const QList<qint32> clic{EvenementBouton::MouseDown, EvenementBouton::MouseUp, EvenementBouton::Click};
    pointeur(dedans);
    appuie(dedans);
    EXPECT_EQ(look(), QStringLiteral("enfoncé"));
    relache(dedans);
    // The pointer is still inside, so a release leads back to the hover look, not to rest.
    EXPECT_EQ(look(), QStringLiteral("survolé"));
    EXPECT_EQ(evenements.clics(), clic);
    // Left button, no key, position in the button.
    const QVariantList& bas = evenements.arguments.at(evenements.ids.indexOf(EvenementBouton::MouseDown));
    EXPECT_EQ(bas.at(0).toInt(), 1);
    EXPECT_EQ(bas.at(1).toInt(), 0);
    EXPECT_FLOAT_EQ(bas.at(2).toFloat(), 30.0f);

    // The right and bottom edges of the window rectangle count as inside.
    evenements.ids.clear();
    // The point (width, height) lies one pixel past the last one in each direction, so a strict
    // comparison would put it outside.
    pointeur(QPoint(s->width(), s->height()));
    appuie(dedans);
    relache(dedans);
    EXPECT_EQ(look(), QStringLiteral("survolé"));

    // A double click gives one Click, whether the platform sends the second
    // press before the double-click or not.
    for (const bool secondAppui : {true, false}) {
        evenements.ids.clear();
        pointeur(dedans);
        appuie(dedans);
        relache(dedans);
        if (secondAppui)
            appuie(dedans);
        souris(QEvent::MouseButtonDblClick, dedans, Qt::LeftButton, Qt::LeftButton);
        relache(dedans);
        // Two releases give two MouseUp but one Click: the release that follows the double-click
        // adds no second Click.
        EXPECT_EQ(evenements.ids.count(EvenementBouton::Click), 1);
        EXPECT_EQ(evenements.ids.count(EvenementBouton::MouseUp), 2);
    }
}

TEST_F(BoutonSouris, TenuDehorsPuisRevenuPuisRelacheDehorsSansClick)
{
    pointeur(dedans);
    appuie(dedans);
    pointeur(dedans + QPoint(1, 0));
    bouge(dedans + QPoint(1, 0), Qt::LeftButton);
    // The test starts the timer itself, so that the look follows the cursor from here on while the
    // button stays held.
    minuterie->start();
    EXPECT_EQ(look(), QStringLiteral("enfoncé")) << "a move with the left button held changes nothing";

    // While the left button is held, leaving shows the hover look instead of rest, and coming back
    // shows the pressed one again. The timer must keep running to see both.
    pointeur(dehors);
    EXPECT_TRUE(attend([&] { return look() == QStringLiteral("survolé"); }));
    pointeur(dedans);
    EXPECT_TRUE(attend([&] { return look() == QStringLiteral("enfoncé"); }));
    EXPECT_TRUE(minuterie->isActive());

    pointeur(dehors);
    // The release outside acts at once: no wait is needed before the look is at rest and the timer
    // stopped.
    relache(dehors);
    EXPECT_EQ(look(), QStringLiteral("repos"));
    EXPECT_FALSE(minuterie->isActive());
    EXPECT_EQ(evenements.clics(), (QList<qint32>{EvenementBouton::MouseDown, EvenementBouton::MouseUp}));
}

TEST_F(BoutonSouris, BoutonDroitEtToucheDAcces)
{
    pointeur(dedans);
    appuie(dedans, Qt::RightButton);
    // Unlike a move with the left button held, this one shows the hover look, until the timer
    // brings the pressed look back.
    bouge(dedans, Qt::RightButton);
    EXPECT_EQ(look(), QStringLiteral("survolé"));
    EXPECT_TRUE(attend([&] { return look() == QStringLiteral("enfoncé"); }));
    relache(dedans, Qt::RightButton);
    EXPECT_EQ(evenements.ids.count(EvenementBouton::Click), 0) << "only the left button clicks";

    // The access key clicks once and leaves the look as it is.
    const QString avant = look();
    s->setFocus();
    // Cleared after setFocus, so that the full list compared below holds just what the key raised.
    evenements.ids.clear();
    QTest::keyClick(s, Qt::Key_Space);
    EXPECT_EQ(evenements.ids, QList<qint32>{EvenementBouton::Click});
    EXPECT_EQ(look(), avant);
}

TEST_F(BoutonSouris, CacheOuPerteDuFocusRemetAuRepos)
{
    s->setFocus();
    pointeur(dedans);
    appuie(dedans);
    fenetre->clearFocus();
    s->clearFocus();
    // The press never gets its release; losing the focus has to end it.
    EXPECT_EQ(look(), QStringLiteral("repos"));

    bouge(dedans);
    EXPECT_EQ(look(), QStringLiteral("survolé"));
    b->hide();
    EXPECT_EQ(look(), QStringLiteral("repos"));
    EXPECT_FALSE(minuterie->isActive());
}

TEST_F(BoutonSouris, UnDeplacementSurUnBoutonDejaSurvoleNeRepeintRien)
{
    CompteurPeintures compteur;
    s->installEventFilter(&compteur);
    pointeur(dedans);
    bouge(dedans);
    // Paints the hover look now, so that its painting is not counted against the moves that
    // follow.
    QApplication::processEvents();
    ASSERT_EQ(look(), QStringLiteral("survolé"));
    compteur.peintures = 0;
    // Ten moves, from x = 10 to x = 55, all on a button that is already hovered.
    for (int x = 10; x < 60; x += 5)
        bouge(QPoint(x, 12));
    // Repaints asked for with update are delivered here, so they are counted before the check.
    QApplication::processEvents();
    EXPECT_EQ(compteur.peintures, 0);
}
