/*
 * Exercises the editing of a prescription's lines in its two zones: adding, taking back into the
 * boxes, putting back, moving and dropping on the other zone. A line lives in two places, an entry
 * in the zone's list and a text with its posology in the zone's array, and the slot number stored
 * with the entry joins them. The tests therefore check order, slots and array contents separately.
 * ModeChoix carries the state between calls: 1 while a line is taken back, 0 after the add puts it
 * back, 2 once a line is selected.
 */
#include "app/Programme.h"
#include "catalogue/BaseMedoc.h"
#include "catalogue/EditionLignes.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/LignesPrescription.h"
#include "tests/support/DialoguesScriptes.h"

#include <gtest/gtest.h>

namespace {

// A prescription filled line by line, without the drug window.
struct Lignes
{
    // Declared before the program, which is built on it; members are initialised in the order of
    // their declaration. The reference o below likewise needs p to exist.
    DialoguesScriptes dialogues;
    Programme p{dialogues};
    BaseMedoc base;
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;

    Lignes() { p.BasePharmacie.TypeBase = QStringLiteral("BIP"); }

    // A line added from the boxes with its key.
    void ajoute(int zone, const QString& nom, const QString& cle = QStringLiteral("1"),
                const QString& poso = QString())
    {
        // Writes straight into the prescription, past the add button's logic: the line gets name
        // and posology, the entry gets the name, a run of spaces and the product key.
        o.ajouteLigne(zone, {nom, poso}, ItemPrescription::compose(nom, ItemPrescription::EspacesAjout, cle));
    }
    // The lines of a zone's list in order, by their text.
    QStringList textes(int zone) const
    {
        QStringList t;
        const ListeZone& l = o.liste(zone);
        for (int i = 0; i < l.nombre(); ++i) {
            // Goes from the entry through its slot to the stored line, as a reader of the list
            // must. An entry without a line gives "?", so a broken link fails the comparison
            // instead of being followed.
            const LigneOrdo* ligne = o.ligneDeEntree(zone, i);
            t << (ligne ? ligne->TexteLigne : QStringLiteral("?"));
        }
        return t;
    }
    // The slot behind each entry, in displayed order; {1, 2, 0} means that the line stored first
    // is now shown last.
    QList<qint32> slotsDe(int zone) const
    {
        QList<qint32> s;
        for (int i = 0; i < o.liste(zone).nombre(); ++i)
            s << o.liste(zone).donnee(i);
        return s;
    }
    // Takes the add button's path with "1" as the key of the boxes. While a line is taken back,
    // this add must put that line back and return Reprise instead of adding a new one.
    ResultatAjout ajouteBoites(int zone, const QString& nom, const QString& poso)
    {
        return AjouteLigne(p, zone, {nom, poso, true, QStringLiteral("1")}, base);
    }
};

} // namespace

TEST(MontreFleches, SelonLaPlaceEtLeNombre)
{
    struct Cas
    {
        int n, i;
        bool haut, bas;
    };
    // The up arrow needs a line above (i > 0) and the down arrow one below (i < n - 1). With three
    // lines, index 0 gives down, 1 gives both and 2 gives up; a list of none or one gives neither.
    for (const Cas& c : {Cas{0, 0, false, false}, Cas{1, 0, false, false}, Cas{3, 0, false, true},
                         Cas{3, 1, true, true}, Cas{3, 2, true, false}, Cas{2, 1, true, false}}) {
        const Fleches f = MontreFleches(c.n, c.i);
        EXPECT_EQ(f.haut, c.haut) << c.n << " " << c.i;
        EXPECT_EQ(f.bas, c.bas) << c.n << " " << c.i;
    }
}

// Taken back, changed and put back: same place, same slot, same key, 200
// spaces before the key; the same through the add of either zone.
TEST(EditionLignes, RepriseEtRemiseGardentPlaceSlotEtCle)
{
    // The line was taken from zone 1 and must return there even when the add of zone 2 is pressed.
    for (const int boutonZone : {1, 2}) {
        Lignes t;
        t.o.ChkALD = true;
        t.ajoute(1, QStringLiteral("A"));
        t.ajoute(1, QStringLiteral("DOLIPRANE 500"), QStringLiteral("12345"), QStringLiteral("1 le soir"));
        t.ajoute(1, QStringLiteral("C"));
        t.ajoute(2, QStringLiteral("D"));

        ASSERT_EQ(SelectionneLigne(t.p, 1, 1, QString(), QString(), nullptr), 1);
        LigneOrdo boites;
        ASSERT_TRUE(ReprendLigne(t.p, 1, 1, &boites));
        EXPECT_EQ(t.o.ModeChoix, 1);
        EXPECT_EQ(boites, (LigneOrdo{"DOLIPRANE 500", "1 le soir"}));
        EXPECT_EQ(t.textes(1), (QStringList{"A", "C"}));

        // The boxes bring the key "1", but the entry must keep 12345, or the line would point to
        // another product. The stored text loses the trailing blank of the name.
        EXPECT_EQ(t.ajouteBoites(boutonZone, QStringLiteral("DOLIPRANE 1000 "), QStringLiteral("2 le soir")),
                  ResultatAjout::Reprise);
        EXPECT_EQ(t.o.ModeChoix, 0);
        EXPECT_EQ(t.textes(1), (QStringList{"A", "DOLIPRANE 1000", "C"})) << boutonZone;
        EXPECT_EQ(t.slotsDe(1), (QList<qint32>{0, 1, 2}));
        EXPECT_EQ(t.textes(2), (QStringList{"D"}));
        // Putting back uses the slot the line already had, so the count of slots stays at 3.
        EXPECT_EQ(t.o.NbLignesZone1, 3);
        const QString entree = t.o.LstChoix1.texte(1);
        EXPECT_EQ(entree, "  DOLIPRANE 1000 " + QString(200, ' ') + "12345");
        EXPECT_EQ(ItemPrescription::identifiantProduit(entree), "12345");
        EXPECT_EQ(t.o.LignesZone1[1].Posologie, "2 le soir");
    }
}

TEST(EditionLignes, LigneBlancheRepriseEtRemise)
{
    Lignes t;
    t.ajoute(1, QStringLiteral("A"));
    AjouteSaut(t.p, 1);
    // A blank line is "#" with two blanks before it and 300 before its key.
    EXPECT_EQ(t.o.LstChoix1.texte(1), "  #" + QString(300, ' ') + "1");
    LigneOrdo boites;
    ASSERT_TRUE(ReprendLigne(t.p, 1, 1, &boites));
    EXPECT_EQ(boites.TexteLigne, "#");
    RemetLigne(t.p, boites.TexteLigne, boites.Posologie);
    // After the put-back the text reads "##", which must still not pass for a medicine.
    EXPECT_EQ(t.textes(1), (QStringList{"A", "##"}));
    EXPECT_FALSE(ItemPrescription::estMedicament(t.o.LstChoix1.texte(1)));
}

// A line taken back survives whatever would overwrite the boxes: a press on
// another line puts it back first, and the pressed line stays the one
// pressed even when the put-back shifts it; an emptied name box puts the old
// line back.
TEST(EditionLignes, LigneRepriseSurvitAUnClicSurUneAutre)
{
    struct Cas
    {
        const char* nom;
        // The index counts in the list while B is out of it. With A and C left, pressing index 1
        // means C, which moves to index 2 once B is back.
        int zonePressee, indexPresse;
        QString nomBoite;
        QStringList zone1;
        QString selectionnee;
    };
    const std::vector<Cas> cas{
        {"ligne plus bas, décalée par la remise", 1, 1, "B modifié", {"A", "B modifié", "C"}, "C"},
        {"ligne plus haut", 1, 0, "B modifié", {"A", "B modifié", "C"}, "A"},
        {"autre zone", 2, 0, "B modifié", {"A", "B modifié", "C"}, "D"},
        {"boîte du nom vidée", 1, 0, "", {"A", "B", "C"}, "A"},
        {"clic sous les lignes", 1, 5, "B2", {"A", "B2", "C"}, ""},
    };
    for (const Cas& c : cas) {
        Lignes t;
        t.o.ChkALD = true;
        for (const char* nom : {"A", "B", "C"})
            t.ajoute(1, nom);
        t.ajoute(2, QStringLiteral("D"));
        ASSERT_TRUE(ReprendLigne(t.p, 1, 1, nullptr));
        LigneOrdo boites;
        // The returned index is the pressed line's place after the put-back, so callers must use
        // it and not the one they passed in. It is -1 when the press hit no line, and B is put
        // back even then.
        const int index = SelectionneLigne(t.p, c.zonePressee, c.indexPresse, c.nomBoite, QString(), &boites);
        EXPECT_EQ(t.o.ModeChoix, 2) << c.nom;
        EXPECT_EQ(t.textes(1), c.zone1) << c.nom;
        EXPECT_EQ(t.slotsDe(1), (QList<qint32>{0, 1, 2})) << c.nom;
        EXPECT_EQ(boites.TexteLigne, c.selectionnee) << c.nom;
        // With no line selected there is nothing to look up, so the index itself is checked.
        if (!c.selectionnee.isEmpty()) {
            EXPECT_EQ(t.o.ligneDeEntree(c.zonePressee, index)->TexteLigne, c.selectionnee) << c.nom;
        } else {
            EXPECT_EQ(index, -1) << c.nom;
        }
    }
}

TEST(EditionLignes, PremiereDeTroisDescendueDeuxFois)
{
    Lignes t;
    for (const char* nom : {"A", "B", "C"})
        t.ajoute(1, nom);
    SelectionneLigne(t.p, 1, 0, QString(), QString(), nullptr);
    // The flag is true for down and false for up; a move past either end returns false and changes
    // nothing.
    EXPECT_FALSE(DeplaceLigne(t.p, false)) << "the first line cannot go up";
    EXPECT_EQ(t.textes(1), (QStringList{"A", "B", "C"}));

    ASSERT_TRUE(DeplaceLigne(t.p, true));
    EXPECT_EQ(t.textes(1), (QStringList{"B", "A", "C"}));
    // The selection follows the moved line, so a second press moves the same one: A goes from
    // index 0 to 1 and then to 2.
    Fleches f = MontreFleches(3, t.o.Selection.IndexSelection1);
    EXPECT_TRUE(f.haut && f.bas);
    ASSERT_TRUE(DeplaceLigne(t.p, true));
    EXPECT_EQ(t.textes(1), (QStringList{"B", "C", "A"}));
    f = MontreFleches(3, t.o.Selection.IndexSelection1);
    EXPECT_TRUE(f.haut && !f.bas);
    EXPECT_FALSE(DeplaceLigne(t.p, true)) << "the last line cannot go down";
    EXPECT_EQ(t.textes(1), (QStringList{"B", "C", "A"}));
    // Only the order changed: the line kept its slot, the arrays their lines.
    EXPECT_EQ(t.slotsDe(1), (QList<qint32>{1, 2, 0}));
    // The selected slot stays 0, where A is stored, although A is now shown at index 2.
    EXPECT_EQ(t.o.Selection.SlotSelection1, 0);
    EXPECT_EQ(t.o.ModeChoix, 2);
}

// Zone 2 to zone 1: the line goes to the next free slot of zone 1, at its
// end, its entry text unchanged; zone 2 keeps its slot count.
TEST(EditionLignes, GlisseDeLaZone2VersLaZone1)
{
    Lignes t;
    t.o.ChkALD = true;
    t.ajoute(1, QStringLiteral("A"));
    t.ajoute(1, QStringLiteral("B"));
    t.ajoute(2, QStringLiteral("C"));
    // A long posology travels whole.
    const QString longue = QStringLiteral("1 comprimé le matin, ").repeated(25);
    ASSERT_GE(longue.size(), 500);
    t.ajoute(2, QStringLiteral("DOLIPRANE"), QStringLiteral("777"), longue);
    // Read before the drop, since the entry then leaves zone 2; it carries the key 777, which must
    // arrive unchanged.
    const QString entree = t.o.LstChoix2.texte(1);
    SelectionneLigne(t.p, 2, 1, QString(), QString(), nullptr);
    EXPECT_EQ(t.o.Selection.TexteGlisse, "DOLIPRANE");

    EXPECT_FALSE(DeposeLigne(t.p, 2)) << "dropped on its own list";
    EXPECT_EQ(t.textes(2), (QStringList{"C", "DOLIPRANE"}));

    ASSERT_TRUE(DeposeLigne(t.p, 1));
    EXPECT_EQ(t.textes(1), (QStringList{"A", "B", "DOLIPRANE"}));
    EXPECT_EQ(t.slotsDe(1), (QList<qint32>{0, 1, 2}));
    EXPECT_EQ(t.o.LstChoix1.texte(2), entree);
    EXPECT_EQ(t.o.LignesZone1[2], (LigneOrdo{"DOLIPRANE", longue}));
    EXPECT_EQ(t.textes(2), (QStringList{"C"}));
    // The counter tells how many slots were given out, not how many lines are shown: zone 2 lists
    // C alone but still counts 2.
    EXPECT_EQ(t.o.NbLignesZone2, 2);
    EXPECT_EQ(t.o.NbLignesZone1, 3);
    EXPECT_EQ(t.o.ModeChoix, 2);
    // Nothing selected any more: a second drop moves nothing.
    EXPECT_FALSE(DeposeLigne(t.p, 1));
    EXPECT_EQ(t.textes(1).size() + t.textes(2).size(), 4);
}

TEST(EditionLignes, SautEtQuestionDeZone)
{
    struct Cas
    {
        Dialogues::Reponse reponse;
        int zone1, zone2;
    };
    for (const Cas& c : {Cas{Dialogues::Reponse::Oui, 1, 0}, Cas{Dialogues::Reponse::Non, 0, 1},
                         Cas{Dialogues::Reponse::Annuler, 0, 0}}) {
        Lignes t;
        // The expected message and its answer are set before the question is asked; text, icon and
        // buttons are part of the expectation.
        t.dialogues.attendMessage(c.reponse)
            .texte("Zone ALD, tapez oui.\n\nZone non ALD, tapez non.")
            .icone(Dialogues::Icone::Question)
            .boutons(Dialogues::Boutons::OuiNonAnnuler);
        const int zone = DemandeZone(t.p, Dialogues::Icone::Question);
        // A cancelled question gives zone 0, and then no blank line may be added to either list.
        if (zone)
            AjouteSaut(t.p, zone);
        EXPECT_EQ(t.o.LstChoix1.nombre(), c.zone1);
        EXPECT_EQ(t.o.LstChoix2.nombre(), c.zone2);
    }
}

TEST(EditionLignes, AideDesMarques)
{
    const QString aide = TexteAideMarques();
    EXPECT_TRUE(aide.startsWith(
        "L 'inscription, après un mot, et sans espace, de l'un des caractères suivants\n\n(*, $, £)\n\n"));
    EXPECT_TRUE(
        aide.contains("-     *        en gras\n-     $        en souligné\n-     £        en italique\n\n"));
    EXPECT_TRUE(aide.endsWith("ignorera ces lignes."));
    // QString::count also counts overlapping matches, so three line breaks in a row would count
    // twice and fail this.
    EXPECT_EQ(aide.count("\n\n"), 9);
}
