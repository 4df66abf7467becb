#include "platform/ListesUi.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <ostream>
#include <vector>

// gtest finds this by argument-dependent lookup, so it must sit in QString's own namespace, the
// global one.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Both widgets behave alike; the tests run on each, with its change signal.
template <class L> struct Signal;
// The general template has no body, so a widget added to Types without its own Signal fails to
// compile.
template <> struct Signal<ListeTrieeUi>
{
    static constexpr auto change = &QListWidget::currentRowChanged;
};
template <> struct Signal<ComboTriee>
{
    static constexpr auto change = &QComboBox::currentIndexChanged;
};

template <class L> QStringList textes(const L& l)
{
    QStringList t;
    for (int i = 0; i < l.nombre(); ++i)
        t << l.texte(i);
    return t;
}

// Holds nothing: each test builds its own widget as TypeParam, so no choice or entry passes from
// one test to the next.
template <class L> class ListesUi : public ::testing::Test
{
};
using Types = ::testing::Types<ListeTrieeUi, ComboTriee>;
TYPED_TEST_SUITE(ListesUi, Types);

} // namespace

TYPED_TEST(ListesUi, InsereTrieEtGardeLesDonnees)
{
    TypeParam l;
    const QStringList inseres{"éric", "Eric", "emile", "Zoé", "zoe", "eric"};
    std::vector<int> indices;
    for (int i = 0; i < inseres.size(); ++i)
        indices.push_back(l.ajoute(inseres[i], 100 + i));
    // "Eric" goes before "éric", and "emile" before both. "zoe" takes index 3 from "Zoé", and the
    // late "eric" lands at 2, after "Eric", its equal but for case.
    EXPECT_EQ(indices, (std::vector<int>{0, 0, 0, 3, 3, 2}));
    EXPECT_EQ(textes(l), QStringList({"emile", "Eric", "eric", "éric", "zoe", "Zoé"}));
    // Data is 100 plus the rank of insertion: 105 is the late "eric", 103 is "Zoé".
    EXPECT_EQ(l.donnee(2), 105);
    EXPECT_EQ(l.trouveDonnee(103), 5);
    EXPECT_EQ(l.trouveDonnee(7), -1);

    l.setTexte(0, "zzz");
    // -1 is valid as data although trouveDonnee also returns it for "not found"; here the search
    // must give index 0.
    l.setDonnee(0, -1);
    EXPECT_EQ(l.texte(0), "zzz");
    EXPECT_EQ(l.trouveDonnee(-1), 0);
    l.retire(0);
    EXPECT_EQ(textes(l), QStringList({"Eric", "eric", "éric", "zoe", "Zoé"}));
    EXPECT_EQ(l.trouveDonnee(103), 4);
}

TYPED_TEST(ListesUi, SeulLeChoixEmetLeSignal)
{
    TypeParam l;
    // Attached before the first insertion, so a signal sent while filling would be counted.
    QSignalSpy change(&l, Signal<TypeParam>::change);
    l.ajoute("m");
    l.ajoute("t");
    // Nothing is chosen until code or the user chooses.
    EXPECT_EQ(l.indexCourant(), -1);
    EXPECT_EQ(change.count(), 0);

    l.setIndexCourant(1);
    // takeFirst needs an entry in the spy, hence the ASSERT; it also brings the count back to 0
    // for the next checks.
    ASSERT_EQ(change.count(), 1);
    EXPECT_EQ(change.takeFirst().at(0).toInt(), 1);

    // The chosen entry moves down without a new choice.
    l.ajoute("a");
    // "t" goes from 1 to 2 when "a" comes in, and back to 1 when "a" is removed.
    EXPECT_EQ(l.texte(l.indexCourant()), "t");
    l.retire(0);
    l.setTexte(l.indexCourant(), "u");
    EXPECT_EQ(l.indexCourant(), 1);
    EXPECT_EQ(change.count(), 0);

    {
        // Blocks the signal but not the change of index, until the closing brace.
        const QSignalBlocker silence(&l);
        l.setIndexCourant(0);
    }
    EXPECT_EQ(l.indexCourant(), 0);
    EXPECT_EQ(change.count(), 0);

    // Removing the chosen entry leaves nothing chosen, silently.
    l.retire(0);
    EXPECT_EQ(l.indexCourant(), -1);
    l.ajoute("b");
    l.setIndexCourant(0);
    // Drops the signal of the choice just made, so that only vide() is measured.
    change.clear();
    l.vide();
    EXPECT_EQ(l.nombre(), 0);
    EXPECT_EQ(l.indexCourant(), -1);
    EXPECT_EQ(change.count(), 0);
}

TEST(ListeTrieeUi, LeFocusClavierNeChoisitRien)
{
    ListeTrieeUi l;
    l.ajoute("a");
    l.ajoute("b");
    QSignalSpy change(&l, &QListWidget::currentRowChanged);
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    // A plain Qt item view makes an entry current when it gets the focus with none chosen; here
    // neither the viewport nor the list itself may do so.
    QApplication::sendEvent(l.viewport(), &focus);
    QApplication::sendEvent(&l, &focus);
    EXPECT_EQ(l.indexCourant(), -1);
    EXPECT_EQ(change.count(), 0);
}

TEST(ListeTrieeUi, RemplitDansLOrdreDonneSansSignal)
{
    ListeTrieeUi l;
    l.ajoute("z", 9);
    l.setIndexCourant(0);
    QSignalSpy change(&l, &QListWidget::currentRowChanged);
    // An order of the caller's own, which sorting would change.
    l.remplit({{" 15/12/2023", 4}, {" 03/01/2024", 7}, {" 03/01/2024", 2}});
    // Sorted as text, the 03/01 entries would come before 15/12.
    EXPECT_EQ(textes(l), (QStringList{" 15/12/2023", " 03/01/2024", " 03/01/2024"}));
    EXPECT_EQ(l.donnee(0), 4);
    EXPECT_EQ(l.donnee(2), 2);
    EXPECT_EQ(l.indexCourant(), -1);
    EXPECT_EQ(change.count(), 0);
    l.setIndexCourant(1);
    // Choosing emits again, so the silence ended with the filling.
    EXPECT_EQ(change.count(), 1);
}

// The long list box behaves as the other list box: sorted insertion, item
// data, a change signal for a choice only, none for the keyboard focus.
TEST(ListeTrieeLongue, SeComporteCommeLaListeEtNeSignaleQueLeChoix)
{
    ListeTrieeLongue l;
    QSignalSpy change(&l, &ListeTrieeLongue::currentRowChanged);
    EntreesGroupees lues;
    for (const char* t : {"  d", "  b"}) {
        // All entries share one text: debut marks where this one starts, and termine closes it
        // with its data, here the letter after the two blanks.
        const qsizetype debut = lues.textes.size();
        lues.textes += QString::fromLatin1(t);
        lues.termine(debut, t[2]);
    }
    lues.trie();
    l.remplit(std::move(lues));
    EXPECT_EQ(l.ajoute("  C", 'c'), 1);
    EXPECT_EQ(l.ajoute(QString::fromUtf8("  à"), 'a'), 0);
    EXPECT_EQ(textes(l), QString::fromUtf8("  à|  b|  C|  d").split('|'));
    EXPECT_EQ(l.donnee(2), 'c');
    EXPECT_EQ(l.trouveDonnee('d'), 3);
    EXPECT_EQ(l.trouveDonnee(7), -1);
    // The predicate receives the stored text, leading blanks included, hence trimmed().
    EXPECT_EQ(l.trouve([](QStringView t) { return t.trimmed().startsWith(u"c", Qt::CaseInsensitive); }), 2);
    EXPECT_EQ(l.indexCourant(), -1);
    EXPECT_EQ(change.count(), 0);

    l.setIndexCourant(2);
    ASSERT_EQ(change.count(), 1);
    EXPECT_EQ(change.takeFirst().at(0).toInt(), 2);
    // The chosen entry moves with the others, silently; removed, nothing is
    // chosen.
    l.ajoute("  a");
    // "  a" sorts before "  à", so index 0 is the entry just added; "  C" goes from 2 to 3 and
    // back.
    l.retire(0);
    EXPECT_EQ(l.texte(l.indexCourant()), "  C");
    l.retire(l.indexCourant());
    EXPECT_EQ(l.indexCourant(), -1);
    EXPECT_EQ(textes(l), QString::fromUtf8("  à|  b|  d").split('|'));
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&l, &focus);
    EXPECT_EQ(l.indexCourant(), -1);
    EXPECT_EQ(change.count(), 0);

    // A double click on an entry.
    l.show();
    // Lets the list be shown and laid out before the position of a row is asked for.
    QApplication::processEvents();
    QSignalSpy double_(&l, &QAbstractItemView::doubleClicked);
    const QPoint sur = l.visualRect(l.model()->index(1, 0)).center();
    // A double click begins with an ordinary click, so one is sent first at the same point.
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, sur);
    QTest::mouseDClick(l.viewport(), Qt::LeftButton, {}, sur);
    EXPECT_EQ(l.indexCourant(), 1);
    ASSERT_EQ(double_.count(), 1);
    EXPECT_EQ(double_.first().at(0).toModelIndex().row(), 1);

    change.clear();
    // Filling with no entries empties the list and drops the choice made by the clicks, without a
    // signal.
    l.remplit({});
    EXPECT_EQ(l.nombre(), 0);
    EXPECT_EQ(l.indexCourant(), -1);
    EXPECT_EQ(change.count(), 0);
}

// Entries shown whole look as the list box's measured entries: the same
// width, the same scroll range, texts not cut; whatever texts come, kerned
// ones included, and after entries come and go.
TEST(ListeTrieeLongue, DesEntreesEntieresCommeCellesDeLaListe)
{
    const QStringList courts{"ANDRÉ  Chloé   (05/09/1938)", "BLANC  Paul   ()", "Ta Te To Yo Va We"};
    const QStringList longs =
        courts + QStringList{"BERNARD-MERCIER  Amélie   (21/02/1965)", "AVATAR  Yves   (01/02/1960)",
                             "LE BRETON-D'ARMOR  Théo   ()", "WAWAWAWAWA  Tatave   (01/01/2001)"};
    // A kerned text whose characters apart are the widest, and a text a
    // little narrower apart but wider whole.
    const QStringList creneles =
        courts + QStringList{"Ta Te To Yo Va We Ta Te To Yo Va We", QString(18, u'W')};
    for (const QStringList& lignes : {courts, longs, creneles}) {
        ListeTrieeUi mesuree;
        ListeTrieeLongue entiere;
        entiere.montreEntreesEntieres();
        std::vector<ListeTriee::Entree> entrees;
        EntreesGroupees groupees;
        for (const QString& t : lignes) {
            entrees.push_back({t, 0});
            const qsizetype debut = groupees.textes.size();
            groupees.textes += t;
            groupees.termine(debut, 0);
        }
        // A first fill of other entries, so that what the view kept of it must go.
        EntreesGroupees autres;
        autres.textes = QStringLiteral("X");
        autres.termine(0, 0);
        entiere.remplit(autres);
        mesuree.remplit(entrees);
        entiere.remplit(groupees);
        for (QListView* l : {static_cast<QListView*>(&mesuree), static_cast<QListView*>(&entiere)}) {
            l->resize(200, 120);
            l->show();
        }
        QApplication::processEvents();
        const std::string quoi = lignes.join(" | ").toStdString();
        EXPECT_EQ(entiere.horizontalScrollBar()->maximum(), mesuree.horizontalScrollBar()->maximum()) << quoi;
        EXPECT_EQ(entiere.verticalScrollBar()->maximum(), mesuree.verticalScrollBar()->maximum()) << quoi;
        for (int i = 0; i < lignes.size(); ++i)
            EXPECT_EQ(entiere.visualRect(entiere.model()->index(i, 0)),
                      mesuree.visualRect(mesuree.model()->index(i, 0)))
                << quoi << " " << i;
        // An entry added and one taken out: measured again.
        mesuree.ajoute(QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"));
        entiere.ajoute(QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ"));
        QApplication::processEvents();
        EXPECT_EQ(entiere.horizontalScrollBar()->maximum(), mesuree.horizontalScrollBar()->maximum()) << quoi;
        mesuree.retire(mesuree.nombre() - 1);
        entiere.retire(entiere.nombre() - 1);
        QApplication::processEvents();
        EXPECT_EQ(entiere.horizontalScrollBar()->maximum(), mesuree.horizontalScrollBar()->maximum()) << quoi;
    }
}

// Thousands of alike kerned texts: the entries are not all measured, and are
// then at most a few pixels wider than the widest, never narrower.
TEST(ListeTrieeLongue, DesEntreesEntieresParmiDesMilliersDeTextesSemblables)
{
    ListeTrieeUi mesuree;
    ListeTrieeLongue entiere;
    entiere.montreEntreesEntieres();
    std::vector<ListeTriee::Entree> entrees;
    EntreesGroupees groupees;
    for (int i = 0; i < 2000; ++i) {
        const QString t = QStringLiteral("AVATAR  Yves %1   (01/02/1960)").arg(i, 4, 10, QLatin1Char('0'));
        entrees.push_back({t, 0});
        const qsizetype debut = groupees.textes.size();
        groupees.textes += t;
        groupees.termine(debut, 0);
    }
    mesuree.remplit(entrees);
    entiere.remplit(groupees);
    for (QListView* l : {static_cast<QListView*>(&mesuree), static_cast<QListView*>(&entiere)}) {
        l->resize(150, 120);
        l->show();
    }
    QApplication::processEvents();
    const int attendu = mesuree.horizontalScrollBar()->maximum();
    ASSERT_GT(attendu, 0);
    EXPECT_GE(entiere.horizontalScrollBar()->maximum(), attendu);
    EXPECT_LE(entiere.horizontalScrollBar()->maximum(), attendu + 6);
}

// A drop-down list given its font by donnePoliceListe makes no pop-up list
// for it; opened, its list shows in that font exactly as the list of a box
// given the same font at once, and a later font reaches a list already made
// and the box's size.
TEST(ComboTriee, LaPoliceDonneeAvantLaListeVautPourLaListe)
{
    QWidget fenetre;
    fenetre.resize(400, 120);
    ComboTriee tout(&fenetre);
    ComboTriee tard(&fenetre);
    const auto listeFaite = [](const QComboBox& b) {
        for (QObject* o : b.children())
            if (o->inherits("QComboBoxPrivateContainer"))
                return true;
        return false;
    };
    QFont grasse(QStringLiteral("Liberation Sans"));
    grasse.setPointSizeF(9);
    grasse.setBold(true);
    tout.setFont(grasse);
    donnePoliceListe(&tard, grasse);
    EXPECT_FALSE(listeFaite(tard));
    EXPECT_EQ(tard.font(), tout.font());
    for (ComboTriee* b : {&tout, &tard}) {
        b->ajoute(QStringLiteral("Le répertoire présent sur le disque"));
        b->ajoute(QStringLiteral("Un  support amovible  (ex : clef USB)"));
        b->setIndexCourant(0);
        b->resize(260, 24);
    }
    // Away from the pointer, at the screen's corner.
    tout.move(40, 20);
    tard.move(40, 60);
    EXPECT_EQ(tard.sizeHint(), tout.sizeHint());
    fenetre.show();
    QApplication::processEvents();
    EXPECT_EQ(tard.grab().toImage(), tout.grab().toImage());

    const auto liste = [](ComboTriee& b) {
        b.showPopup();
        QApplication::processEvents();
        const QImage image = b.view()->window()->grab().toImage();
        b.hidePopup();
        return image;
    };
    QFont petite(QStringLiteral("Liberation Serif"));
    petite.setPointSizeF(8.25);
    for (const QFont& f : {grasse, petite}) {
        SCOPED_TRACE(f.family().toStdString());
        if (f != grasse) {
            tout.setFont(f);
            donnePoliceListe(&tard, f);
        }
        EXPECT_EQ(tard.sizeHint(), tout.sizeHint());
        EXPECT_EQ(liste(tard), liste(tout));
        EXPECT_EQ(tard.view()->font(), f);
        EXPECT_EQ(tard.view()->sizeHintForRow(0), tout.view()->sizeHintForRow(0));
    }
}
