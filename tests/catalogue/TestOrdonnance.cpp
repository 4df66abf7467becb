/*
 * Exercises the prescription being written, from adding lines to its two zones up to counting the
 * drugs and drawing the page. AjouteLigne stores the line in a slot of its zone and puts an entry
 * in the zone's list; the entry carries the slot number, and ligneDeEntree follows it from a list
 * position back to the line. The list therefore gives the order, while the slots stay fixed until
 * EffaceOrdonnance empties everything. The fixture replaces the page with a recording surface and
 * the message boxes with scripted answers, which must be queued before the call that asks for
 * them.
 */
#include "app/Programme.h"
#include "catalogue/BaseMedoc.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/LignesPrescription.h"
#include "platform/CibleEnregistrement.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Fields are separated by slashes. The tests expect the first one in MedUtile and the third,
// 12345, as the key of the list entry.
const QString Pack = QStringLiteral("3400930000001/55/12345/2.5");
const QString Cip = QStringLiteral("3400930000001");

// The prescription window's page, as the logic sees it.
class PageEssai : public PageOrdonnance
{
public:
    CibleEnregistrement surface;
    int remontees = 0;
    // Empty until montreMemo is called, so a test can tell "hidden" from "never told".
    std::optional<bool> memo;

    CibleDessin& cible() override { return surface; }
    void remonte() override { ++remontees; }
    void montreMemo(bool visible) override { memo = visible; }
};

// A Programme with its page and a working base holding a blank Medoc.mdb.
struct Prescription
{
    // The order of the members matters: dossier outlives the open base, and dialogues must exist
    // before p is built from it.
    DossierTemporaire dossier;
    DialoguesScriptes dialogues;
    Programme p{dialogues};
    BaseMedoc base;
    PageEssai page;

    Prescription()
    {
        const QString copie = dossier.fichier(QStringLiteral("Medoc.mdb"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), copie));
        QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
        // ouvre is given the folder, not the file, so the copy above has to keep the name
        // Medoc.mdb.
        EXPECT_TRUE(base.ouvre(dossier.chemin()));
        p.BasePharmacie.TypeBase = QStringLiteral("TVS");
        // The lambda keeps the address of this object, so a Prescription must stay where it was
        // built and not be copied.
        p.PageOrdo = [this] { return &page; };
        p.PoliceTitre = {QStringLiteral("Arial"), 10, 0, 0, 0};
        p.PolicePosologie = {QStringLiteral("Arial"), 10, 0, 0, 0};
    }
    // The default tag "1" is that of a personal entry, which leaves no row in MedUtile; pass Pack
    // to test the mark.
    ResultatAjout ajoute(int zone, const QString& nom, const QString& tag = QStringLiteral("1"),
                         const QString& poso = QString())
    {
        return AjouteLigne(p, zone, {nom, poso, true, tag}, base);
    }
    // Counts the MedUtile rows holding this CIP. The query is bound on the base's own connection,
    // replacing what was bound there before.
    int lignesMedUtile(const QString& cip)
    {
        EXPECT_TRUE(base.connexion().lieRequete(QStringLiteral("MedUtile"), QStringLiteral("CIP"), cip));
        return base.connexion().nombre();
    }
};

// One call of AjouteLigne on zone 2: the state before it, the boxes as filled, and what must be
// left afterwards.
struct CasAjout
{
    const char* nom;
    const char* typeBase;
    int modeChoix;
    BoitesChoix boites;
    ResultatAjout resultat;
    const char* entree; // visible text and key of the new entry; null for none
    const char* cle;
    // Rows expected in MedUtile for Cip; compared only when a line was added, since the loop moves
    // on early for the other cases.
    int medUtile;
};

} // namespace

TEST(AjouteLigne, LigneEtEntreeSelonLesBoitesEtLaBase)
{
    // The key comes from the tag, not from the typed name: "#Conseils" typed over a chosen pack
    // still gets 12345 and a mark. With the base type "BIP" the same tag gives key 1 and no mark.
    const CasAjout cas[] = {
        {"boîte de nom vide", "TVS", 0, {"", "poso", true, Pack}, ResultatAjout::Refuse, nullptr, nullptr, 0},
        {"ligne seulement choisie",
         "TVS",
         2,
         {"DOLIPRANE", "", true, Pack},
         ResultatAjout::Refuse,
         nullptr,
         nullptr,
         0},
        {"aucune entrée de l'arbre",
         "TVS",
         0,
         {"DOLIPRANE", "", false, Pack},
         ResultatAjout::SansNoeud,
         nullptr,
         nullptr,
         0},
        {"conditionnement VIDAL",
         "TVS",
         0,
         {" DOLIPRANE 500 ", "1 cp", true, Pack},
         ResultatAjout::Ajoute,
         " DOLIPRANE 500 ",
         "12345",
         1},
        {"titre tapé sur un conditionnement choisi",
         "TVS",
         0,
         {"#Conseils", "", true, Pack},
         ResultatAjout::Ajoute,
         "#Conseils",
         "12345",
         1},
        {"pharmacie personnelle",
         "TVS",
         0,
         {"MA PREPARATION", "", true, "1"},
         ResultatAjout::Ajoute,
         "MA PREPARATION",
         "1",
         0},
        {"liste locale", "BIP", 0, {"ASPIRINE", "", true, Pack}, ResultatAjout::Ajoute, "ASPIRINE", "1", 0},
    };
    for (const CasAjout& c : cas) {
        Prescription ordo;
        ordo.p.BasePharmacie.TypeBase = QString::fromUtf8(c.typeBase);
        ordo.p.OrdonnanceEnCours.ModeChoix = c.modeChoix;
        QString erreur;
        EXPECT_EQ(AjouteLigne(ordo.p, 2, c.boites, ordo.base, &erreur), c.resultat) << c.nom;
        // A refusal is told by the result alone; the error text is kept for failures of the base.
        EXPECT_TRUE(erreur.isEmpty()) << c.nom << erreur.toStdString();
        // Adding a line, or refusing to, must not end the current choice mode: the case that
        // starts at 2 is still at 2.
        EXPECT_EQ(ordo.p.OrdonnanceEnCours.ModeChoix, c.modeChoix) << c.nom;
        const ListeZone& zone2 = ordo.p.OrdonnanceEnCours.LstChoix2;
        EXPECT_TRUE(ordo.p.OrdonnanceEnCours.LstChoix1.estVide()) << c.nom;
        if (!c.entree) {
            EXPECT_TRUE(zone2.estVide()) << c.nom;
            EXPECT_EQ(ordo.p.OrdonnanceEnCours.NbLignesZone2, 0) << c.nom;
            continue;
        }
        ASSERT_EQ(zone2.nombre(), 1) << c.nom;
        // An entry is two spaces, the name as typed, 100 spaces and the key. For " DOLIPRANE 500 "
        // that makes three leading spaces, since the typed ones are kept.
        EXPECT_EQ(zone2.texte(0), QStringLiteral("  ") + QString::fromUtf8(c.entree) + QString(100, ' ') +
                                      QString::fromUtf8(c.cle))
            << c.nom;
        EXPECT_EQ(zone2.donnee(0), 0) << c.nom;
        const LigneOrdo* ligne = ordo.p.OrdonnanceEnCours.ligneDeEntree(2, 0);
        ASSERT_NE(ligne, nullptr);
        // Unlike the list entry, the stored line is trimmed: " DOLIPRANE 500 " is kept as
        // "DOLIPRANE 500".
        EXPECT_EQ(ligne->TexteLigne, QString::fromUtf8(c.entree).trimmed()) << c.nom;
        EXPECT_EQ(ligne->Posologie, c.boites.TxtPoso) << c.nom;
        EXPECT_EQ(ordo.lignesMedUtile(Cip), c.medUtile) << c.nom;
    }
}

TEST(AjouteLigne, MemeConditionnementDeuxFoisDeuxLignesUneSeuleMarque)
{
    Prescription ordo;
    EXPECT_EQ(ordo.ajoute(1, QStringLiteral("DOLIPRANE"), Pack), ResultatAjout::Ajoute);
    EXPECT_EQ(ordo.ajoute(1, QStringLiteral("DOLIPRANE"), Pack), ResultatAjout::Ajoute);
    EXPECT_EQ(ordo.p.OrdonnanceEnCours.LstChoix1.nombre(), 2);
    // Each add gives a line of its own, but a CIP already marked must not get a second row.
    EXPECT_EQ(ordo.lignesMedUtile(Cip), 1);
}

TEST(AjouteLigne, MarqueImpossibleLaLigneResteAjouteeEtLErreurEstDite)
{
    Prescription ordo;
    // With the base closed the mark cannot be written. The result is still Ajoute, so a caller
    // learns of the failure only from the error text.
    ordo.base.ferme();
    QString erreur;
    EXPECT_EQ(AjouteLigne(ordo.p, 1, {"DOLIPRANE", "", true, Pack}, ordo.base, &erreur),
              ResultatAjout::Ajoute);
    EXPECT_EQ(ordo.p.OrdonnanceEnCours.LstChoix1.nombre(), 1);
    EXPECT_FALSE(erreur.isEmpty());
}

TEST(ItemPrescription, LesLecteursTrouventLaMemeCleQuelQueSoitLeBlanc)
{
    // Entries are composed with three different widths of blank. The readers must find the key and
    // the text whatever the width, for a key of one digit as for one of ten, and keep the "#" at
    // both ends of the text.
    for (int espaces : {ItemPrescription::EspacesAjout, ItemPrescription::EspacesRemise,
                        ItemPrescription::EspacesChargee}) {
        for (const char* cle : {"1", "1234567890"}) {
            const QString e = ItemPrescription::compose(QStringLiteral("#Traitement de fond#"), espaces, cle);
            EXPECT_EQ(ItemPrescription::identifiantProduit(e), cle) << espaces;
            EXPECT_EQ(ItemPrescription::cleReprise(e), cle) << espaces;
            EXPECT_EQ(ItemPrescription::texteEtiquette(e), QStringLiteral("#Traitement de fond#")) << espaces;
            EXPECT_EQ(ItemPrescription::texteVisible(e), QStringLiteral("#Traitement de fond#")) << espaces;
        }
    }
}

TEST(OrdonnanceEnCours, EmplacementsJamaisReutilisesLaListeDonneLOrdre)
{
    Prescription ordo;
    OrdonnanceEnCours& o = ordo.p.OrdonnanceEnCours;
    for (const char* nom : {"A", "B", "C"})
        ordo.ajoute(1, QString::fromUtf8(nom));
    // A line that leaves its list leaves its slot behind; the next line of
    // the zone takes a new slot.
    o.LstChoix1.retire(1);
    ordo.ajoute(1, QStringLiteral("D"));
    ordo.ajoute(2, QStringLiteral("E"));
    QList<qint32> emplacements;
    QStringList textes;
    for (int i = 0; i < o.LstChoix1.nombre(); ++i) {
        emplacements.append(o.LstChoix1.donnee(i));
        textes.append(o.ligneDeEntree(1, i)->TexteLigne);
    }
    // A, B and C took slots 0, 1 and 2. Taking out position 1 leaves slot 1 unused, so D gets slot
    // 3 and the list reads 0, 2, 3.
    EXPECT_EQ(emplacements, QList<qint32>({0, 2, 3}));
    EXPECT_EQ(textes, QStringList({"A", "C", "D"}));
    // Counts the slots handed out, not the entries: 4 here for a list of three.
    EXPECT_EQ(o.NbLignesZone1, 4);
    // Each zone numbers its slots from 0 on its own.
    EXPECT_EQ(o.LstChoix2.donnee(0), 0);
    EXPECT_EQ(o.LignesZone1.at(1).TexteLigne, QStringLiteral("B"));

    // Moving an entry keeps its slot; the chosen entry follows it.
    o.LstChoix1.setIndexCourant(2);
    o.LstChoix1.deplace(2, 0);
    EXPECT_EQ(o.LstChoix1.indexCourant(), 0);
    EXPECT_EQ(o.ligneDeEntree(1, 0)->TexteLigne, QStringLiteral("D"));
    // The slot is also what the list model returns under Qt::UserRole, so views read the same
    // number as donnee.
    EXPECT_EQ(o.LstChoix1.data(o.LstChoix1.index(0), Qt::UserRole).toInt(), 3);
}

TEST(EffaceOrdonnance, VideToutSaufLesCasesEtRemetLaPageEnHaut)
{
    Prescription ordo;
    OrdonnanceEnCours& o = ordo.p.OrdonnanceEnCours;
    ordo.ajoute(1, QStringLiteral("A"));
    ordo.ajoute(2, QStringLiteral("B"));
    // Set by hand, since CreeOrdonnance, which works out these counts, is not run here.
    o.NbMedZone1 = 1;
    o.NbMedZone2 = 1;
    o.ChkALD = true;
    choisitTriplicata(ordo.p, true);
    ordo.p.OrdoMemorisee.OrdoMemChargee = true;
    ordo.p.OrdoMemorisee.DrapeauxOrdoMem = QStringLiteral("*0");
    o.ModeChoix = 1;
    ordo.page.surface.Print(QStringLiteral("ancienne page"));

    EffaceOrdonnance(ordo.p);
    EXPECT_TRUE(o.LstChoix1.estVide());
    EXPECT_TRUE(o.LstChoix2.estVide());
    EXPECT_TRUE(o.LignesZone1.isEmpty());
    EXPECT_EQ(o.NbLignesZone1 + o.NbLignesZone2 + o.NbMedZone1 + o.NbMedZone2, 0);
    EXPECT_FALSE(ordo.p.OrdoMemorisee.OrdoMemChargee);
    // "Tout effacer" keeps the flags of the last load.
    EXPECT_EQ(ordo.p.OrdoMemorisee.DrapeauxOrdoMem, QStringLiteral("*0"));
    // No line stays taken back once the prescription is gone.
    EXPECT_EQ(o.ModeChoix, 0);
    EXPECT_TRUE(ordo.page.surface.textes().isEmpty());
    EXPECT_EQ(ordo.page.remontees, 1);
    // Compared with a filled optional, so the test fails if montreMemo was never called as well as
    // if it was called with true.
    EXPECT_EQ(ordo.page.memo, std::optional<bool>(false));
    EXPECT_TRUE(o.ChkALD);
    EXPECT_TRUE(o.ChkTri);
    // A new line starts again at slot 0.
    ordo.ajoute(1, QStringLiteral("C"));
    EXPECT_EQ(o.LstChoix1.donnee(0), 0);
}

TEST(ChoixCopies, AuPlusUneCaseCochee)
{
    // Checking one box clears the other: with duplicata on, checking triplicata leaves only
    // triplicata. Unchecking touches only the box clicked, so the last case, where triplicata was
    // already off, keeps duplicata.
    struct
    {
        bool dupAvant, triAvant;
        bool duplicata; // the box clicked
        bool coche;
        bool dupApres, triApres;
    } cas[] = {
        {false, true, true, true, true, false},   {true, false, false, true, false, true},
        {true, false, true, false, false, false}, {false, true, false, false, false, false},
        {true, false, false, false, true, false},
    };
    for (const auto& c : cas) {
        Prescription ordo;
        // Written directly rather than through the two functions, so the starting state does not
        // depend on the code being tested.
        ordo.p.OrdonnanceEnCours.ChkDup = c.dupAvant;
        ordo.p.OrdonnanceEnCours.ChkTri = c.triAvant;
        if (c.duplicata)
            choisitDuplicata(ordo.p, c.coche);
        else
            choisitTriplicata(ordo.p, c.coche);
        EXPECT_EQ(ordo.p.OrdonnanceEnCours.ChkDup, c.dupApres);
        EXPECT_EQ(ordo.p.OrdonnanceEnCours.ChkTri, c.triApres);
    }
}

TEST(CreeOrdonnance, CompteLesMedicamentsDesLignesImprimees)
{
    // In these cases a "#" at the end keeps a line out of the count: "#Traitement de fond#", "##"
    // and "C#" are left out, while "#Traitement de fond" without the closing sign counts, giving 2
    // with DOLIPRANE.
    struct
    {
        const char* nom;
        QStringList zone1;
        QStringList zone2;
        bool ald;
        int med1, med2;
    } cas[] = {
        {"titre fermé, ligne blanche, un médicament",
         {"#Traitement de fond#", "##", "DOLIPRANE"},
         {},
         false,
         1,
         0},
        {"titre seulement ouvert : compté", {"#Traitement de fond", "##", "DOLIPRANE"}, {}, false, 2, 0},
        {"zone 2 en mode ALD", {"A"}, {"B", "C#", "D"}, true, 1, 2},
        {"zone 2 cachée hors ALD : non comptée", {"A"}, {"B", "D"}, false, 1, 0},
    };
    for (const auto& c : cas) {
        Prescription ordo;
        OrdonnanceEnCours& o = ordo.p.OrdonnanceEnCours;
        // At 1 the page is expected to carry the number of drugs, which is read back from the
        // drawing below.
        ordo.p.Options.TotalMedicaments = 1;
        // Done before the lines are added: in the last case zone 2 is already hidden and still
        // accepts B and D, which then stay out of the count.
        basculeZones(ordo.p, c.ald);
        for (const QString& t : c.zone1)
            ordo.ajoute(1, t);
        for (const QString& t : c.zone2)
            ordo.ajoute(2, t);
        // Any value other than 0 would do; it makes the reset by CreeOrdonnance visible.
        ordo.p.DocumentCourant.EtatDocument = 2;
        CreeOrdonnance(ordo.p);
        EXPECT_EQ(ordo.p.DocumentCourant.EtatDocument, 0) << c.nom;
        EXPECT_EQ(o.NbMedZone1, c.med1) << c.nom;
        EXPECT_EQ(o.NbMedZone2, c.med2) << c.nom;
        // The count printed on the page is that of the lines printed.
        QString total;
        // The total is recognised by its form, a leading space and then a positive number; toInt
        // gives 0 for ordinary words, so names do not match. If nothing matches, total stays empty
        // and the comparison fails.
        for (const OperationDessin& op : ordo.page.surface.textes())
            if (op.texte.startsWith(QLatin1Char(' ')) && op.texte.trimmed().toInt() > 0)
                total = op.texte.trimmed();
        EXPECT_EQ(total, QString::number(c.med1 + c.med2)) << c.nom;
    }
}

TEST(CreeOrdonnance, SansLigneLeDitPuisDessineLaPageQuandMeme)
{
    Prescription ordo;
    ordo.p.PatientCourant.NomAffichePatient = QStringLiteral("M.  DUPONT  Jean");
    ordo.p.PatientCourant.ModePatient = 1;
    // Must be gone at the end: the final list holds only the patient's name, which proves the page
    // was cleared before drawing.
    ordo.page.surface.Print(QStringLiteral("ancienne page"));
    ordo.dialogues.attendMessage(Dialogues::Reponse::OK)
        .texte(QStringLiteral("Aucun médicament n'a été choisi !"))
        .icone(Dialogues::Icone::Information);
    CreeOrdonnance(ordo.p);
    ordo.dialogues.verifieTermine();
    QStringList textes;
    for (const OperationDessin& op : ordo.page.surface.textes())
        textes.append(op.texte);
    // The doubled spaces inside the name reach the page unchanged.
    EXPECT_EQ(textes, QStringList({"M.  DUPONT  Jean"}));
}

TEST(BasculeZones, ZoneDeuxCacheeGardeSesLignes)
{
    Prescription ordo;
    ordo.ajoute(2, QStringLiteral("B"));
    ordo.ajoute(2, QStringLiteral("C"));
    basculeZones(ordo.p, false);
    EXPECT_EQ(ordo.p.OrdonnanceEnCours.LstChoix2.nombre(), 2);
    basculeZones(ordo.p, true);
    // Position 1 still leads to C after hiding and showing again, so neither the list nor the
    // stored lines were touched.
    EXPECT_EQ(ordo.p.OrdonnanceEnCours.ligneDeEntree(2, 1)->TexteLigne, QStringLiteral("C"));

    const DispositionZones une = dispositionZones(false);
    const DispositionZones deux = dispositionZones(true);
    EXPECT_EQ(une.legendeAjouter1, QStringLiteral("Ajouter"));
    EXPECT_EQ(deux.legendeAjouter1, QStringLiteral("Ajouter ALD"));
    EXPECT_FALSE(une.lstChoix2Visible || une.ajouter2Visible);
    EXPECT_TRUE(deux.lstChoix2Visible && deux.ajouter2Visible);
    // A single list takes the room of both, less 30: if each of two lists were 100 high, the
    // single one would be 170.
    EXPECT_EQ(une.hauteurLstChoix1, 2 * deux.hauteurLstChoix1 - 30);
}
