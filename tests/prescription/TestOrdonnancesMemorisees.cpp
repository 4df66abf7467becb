// Memorised prescriptions: saving from the current lines, reading back,
// deleting, the keys of old rows, and the texts the commands show.
#include "app/Programme.h"
#include "catalogue/ItemPrescription.h"
#include "platform/BaseDonnees.h"
#include "platform/CibleEnregistrement.h"
#include "prescription/CommandesDocument.h"
#include "prescription/OrdonnancesMemorisees.h"
#include "tests/catalogue/FixtureVidal.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace OrdonnancesMemorisees;
using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

namespace {

struct PageTemoin : PageOrdonnance
{
    CibleEnregistrement surface;
    bool memo = false;
    CibleDessin& cible() override { return surface; }
    void remonte() override {}
    void montreMemo(bool visible) override { memo = visible; }
};

// A working base of its own with a chosen doctor, on a drug database; the
// commands reach Medoc.mdb through `base`, the test reads it through
// another workstation's connection.
struct Memoire
{
    DossierTemporaire dossier;
    DialoguesScriptes d;
    Programme p{d};
    PageTemoin page;
    BaseDonnees base;
    BaseDonnees autrePoste;

    Memoire()
    {
        const QString copie = dossier.fichier(QStringLiteral("Medoc.mdb"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), copie));
        QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(base.ouvre(copie));
        EXPECT_TRUE(autrePoste.ouvre(copie));
        p.Chemins.RepBase = dossier.chemin();
        p.Chemins.RepMedecin = dossier.chemin();
        p.Chemins.RepDonnees = dossier.chemin();
        p.BasePharmacie.TypeBase = QStringLiteral("VDE");
        p.PageOrdo = [this]() -> PageOrdonnance* { return &page; };
        p.ConnexionMedoc = [this](QString*) { return &base; };
    }
    void ajoute(int zone, const QString& texte, const QString& cle, const QString& poso = QString())
    {
        p.OrdonnanceEnCours.ajouteLigne(
            zone, {texte, poso}, ItemPrescription::compose(texte, ItemPrescription::EspacesAjout, cle));
    }
    // The lines of the issue's example: an ALD prescription of two zones.
    void composeAngine()
    {
        p.OrdonnanceEnCours.ChkALD = true;
        ajoute(1, QStringLiteral("AMOXICILLINE 1 g"), QStringLiteral("123456"),
               QStringLiteral("1 cp matin et soir"));
        ajoute(1, QStringLiteral("#Traitement#"), QStringLiteral("1"));
        p.OrdonnanceEnCours.ajouteLigne(
            1, {QStringLiteral("##"), QString()},
            ItemPrescription::compose(QStringLiteral("#"), 300, QStringLiteral("1")));
        ajoute(2, QStringLiteral("PARACETAMOL 500 mg"), QStringLiteral("654321"),
               QStringLiteral("si douleur"));
    }
    // Saves as new, with the title typed and (when a patient is current)
    // the scope answered.
    void enregistreNouvelle(const QString& titre, std::optional<Reponse> specifique = std::nullopt)
    {
        d.attendSaisie(titre)
            .texte(QStringLiteral("Donnez un nom à cette ordonnance mémorisée :"))
            .titre(QStringLiteral("Ordonnance mémorisée"))
            .proposition(QString());
        if (specifique)
            d.attendMessage(*specifique)
                .texte(QStringLiteral("Voulez-vous que cette ordonnance soit spécifique à ") +
                       p.PatientCourant.NomAffichePatient + QStringLiteral(" ?"))
                .icone(Icone::Question)
                .boutons(Dialogues::Boutons::OuiNon)
                .defaut(Reponse::Oui);
        Enregistre(p);
        d.verifieTermine();
    }
    QList<QVariantList> rangees(const QString& table)
    {
        QList<QVariantList> r;
        EXPECT_TRUE(autrePoste.lieTable(table));
        for (autrePoste.premier(); !autrePoste.finDesLignes(); autrePoste.suivant()) {
            QVariantList v;
            for (int i = 0; i < autrePoste.nombreChamps(); ++i)
                v << autrePoste.champ(i);
            r << v;
        }
        return r;
    }
    // Column `colonne` of every row of a table, as texts.
    QStringList colonne(const QString& table, int colonne)
    {
        QStringList t;
        for (const QVariantList& v : rangees(table))
            t << v.value(colonne).toString();
        return t;
    }
    void patient(const QString& nom, const QString& naissance)
    {
        p.PatientCourant.NomAffichePatient = nom;
        p.PatientCourant.NaissancePatient = naissance;
    }
    QStringList entrees(int zone)
    {
        QStringList t;
        const ListeZone& l = p.OrdonnanceEnCours.liste(zone);
        for (int i = 0; i < l.nombre(); ++i)
            t << QStringLiteral("%1@%2").arg(ItemPrescription::texteVisible(l.texte(i)),
                                             ItemPrescription::identifiantProduit(l.texte(i)));
        return t;
    }
    // Writes an old memorised prescription as an older version left it.
    void ancienne(const QString& titre, const QString& nom, const QList<std::pair<QVariant, QVariant>>& cles)
    {
        ASSERT_TRUE(autrePoste.lieTable(QStringLiteral("ListeOrdos")));
        ASSERT_TRUE(autrePoste.ajoute());
        for (const auto& [i, v] : QList<std::pair<int, QVariant>>{{0, titre}, {1, nom}, {2, 0}, {3, "0"}})
            autrePoste.ecritChamp(i, v);
        ASSERT_TRUE(autrePoste.enregistre());
        int n = 0;
        for (const auto& [id, valide] : cles) {
            ASSERT_TRUE(autrePoste.lieTable(QStringLiteral("OrdoEnr")));
            ASSERT_TRUE(autrePoste.ajoute());
            for (const auto& [i, v] :
                 QList<std::pair<int, QVariant>>{{0, titre},
                                                 {1, QStringLiteral("LIGNE %1").arg(++n)},
                                                 {3, 1},
                                                 {4, nom},
                                                 {5, "0"},
                                                 {6, id},
                                                 {7, valide}})
                autrePoste.ecritChamp(i, v);
            ASSERT_TRUE(autrePoste.enregistre());
        }
    }
};

} // namespace

// An ALD prescription saved under a title typed with blanks around it, with
// no patient: one general index row, four lines in list order with their
// keys; read back into an empty prescription it gives the same entries and
// slots, every key flagged valid, marked on the page.
TEST(OrdonnanceMemorisee, EnregistreeEnALDPuisRelue)
{
    Memoire m;
    m.composeAngine();
    m.enregistreNouvelle(QStringLiteral("  Angine  "));

    ASSERT_EQ(m.rangees(QStringLiteral("ListeOrdos")),
              (QList<QVariantList>{{QStringLiteral("Angine"), QStringLiteral("*"), 1, QStringLiteral("0")}}));
    const QList<QVariantList> lignes = m.rangees(QStringLiteral("OrdoEnr"));
    ASSERT_EQ(lignes.size(), 4);
    const QList<QVariantList> attendues = {
        {"Angine", QString::fromUtf8("AMOXICILLINE 1 g"), "1 cp matin et soir", 1, "*", "0", 123456, 1},
        {"Angine", "#Traitement#", "", 1, "*", "0", 1, 1},
        {"Angine", "##", "", 1, "*", "0", 1, 1},
        {"Angine", "PARACETAMOL 500 mg", "si douleur", 2, "*", "0", 654321, 1},
    };
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(lignes[i][c].toString(), attendues[i][c].toString()) << i << "/" << c;
    EXPECT_TRUE(m.p.OrdoMemorisee.OrdoMemChargee);
    EXPECT_EQ(m.p.OrdoMemorisee.TitreOrdoMem, QStringLiteral("Angine"));
    EXPECT_TRUE(m.page.memo);

    // Into an empty prescription.
    VideDocument(m.p);
    EXPECT_FALSE(m.page.memo);
    QList<LigneLue> lues;
    ASSERT_TRUE(litLignes(m.base, QStringLiteral("Angine"), PorteeOrdoMem{}, lues));
    chargeLignes(m.p, QStringLiteral("Angine"), PorteeOrdoMem{}, lues);
    EXPECT_EQ(m.entrees(1),
              (QStringList{QStringLiteral("AMOXICILLINE 1 g@123456"), "#Traitement#@1", "#@1"}));
    EXPECT_EQ(m.entrees(2), (QStringList{"PARACETAMOL 500 mg@654321"}));
    const OrdonnanceEnCours& o = m.p.OrdonnanceEnCours;
    EXPECT_EQ(o.LignesZone1.value(2), (LigneOrdo{QStringLiteral("##"), QString()}));
    EXPECT_EQ(o.LignesZone1.value(0).Posologie, QStringLiteral("1 cp matin et soir"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(o.LstChoix1.donnee(i), i);
    EXPECT_EQ(o.LstChoix2.donnee(0), 0);
    EXPECT_EQ(m.p.OrdoMemorisee.DrapeauxOrdoMem, QStringLiteral("*1*1*1*1"));
    EXPECT_TRUE(m.p.OrdoMemorisee.OrdoMemChargee);
    EXPECT_TRUE(m.page.memo);
}

// On the own drug list every key written is 1; with "Ordonnance ALD"
// unticked only zone 1 is written, and the guard looks at zone 1 alone.
TEST(OrdonnanceMemorisee, ClesDeLaListeLocaleEtZoneUnique)
{
    {
        Memoire m;
        m.p.BasePharmacie.TypeBase = QStringLiteral("BIP");
        m.composeAngine();
        m.enregistreNouvelle(QStringLiteral("Angine"));
        EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 6), (QStringList{"1", "1", "1", "1"}));
    }
    {
        Memoire m;
        m.composeAngine();
        m.p.OrdonnanceEnCours.ChkALD = false;
        m.enregistreNouvelle(QStringLiteral("Angine"));
        EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 3), (QStringList{"1", "1", "1"}));
        EXPECT_EQ(m.colonne(QStringLiteral("ListeOrdos"), 2), (QStringList{"0"}));
    }
    {
        // Only zone 2 holds lines, and it is not printed: nothing to save.
        Memoire m;
        m.ajoute(2, QStringLiteral("CACHÉ"), QStringLiteral("5"));
        m.d.attendMessage(Reponse::OK)
            .texte(QStringLiteral("Aucune ordonnance n'est à enregistrer !"))
            .icone(Icone::Critique);
        Enregistre(m.p);
        EXPECT_TRUE(m.rangees(QStringLiteral("ListeOrdos")).isEmpty());
    }
}

// A key that is empty or not a number is saved as 1; a title with quotes and
// one of 200 characters are stored and found again; a title of blanks only
// stops the save.
TEST(OrdonnanceMemorisee, ClesEtTitresInhabituels)
{
    Memoire m;
    m.ajoute(1, QStringLiteral("LIBRE"), QString());
    m.ajoute(1, QStringLiteral("ABIMÉE"), QStringLiteral("x12"));
    const QString guillemets = QStringLiteral("L'angine \"sévère\"");
    m.enregistreNouvelle(guillemets);
    EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 6), (QStringList{"1", "1"}));
    QList<LigneLue> lues;
    ASSERT_TRUE(litLignes(m.base, guillemets, PorteeOrdoMem{}, lues));
    EXPECT_EQ(lues.size(), 2);

    m.p.OrdoMemorisee.OrdoMemChargee = false;
    const QString long200 = QString(200, QChar(0x00E9));
    m.enregistreNouvelle(long200);
    ASSERT_TRUE(litLignes(m.base, long200, PorteeOrdoMem{}, lues));
    EXPECT_EQ(lues.size(), 2);

    m.p.OrdoMemorisee.OrdoMemChargee = false;
    // An entry that refers to no line stops the save before anything is written.
    m.p.OrdonnanceEnCours.LstChoix1.ajoute(ItemPrescription::compose(QStringLiteral("PERDUE"), 100, "1"), 99);
    m.d.attendSaisie(QStringLiteral("Perdue"));
    m.d.attendMessage(Reponse::OK).texteContient(QStringLiteral("introuvable")).icone(Icone::Critique);
    Enregistre(m.p);
    EXPECT_EQ(m.rangees(QStringLiteral("ListeOrdos")).size(), 2);
    EXPECT_FALSE(m.p.OrdoMemorisee.OrdoMemChargee);

    m.d.attendSaisie(QStringLiteral("    "));
    m.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral("L'ordonnance ne sera pas mémorisée."))
        .icone(Icone::Information);
    Enregistre(m.p);
    EXPECT_EQ(m.rangees(QStringLiteral("ListeOrdos")).size(), 2);
}

// A general memorised prescription and a patient's own of the same title are two:
// each is saved, read, updated and deleted on its own.
TEST(OrdonnanceMemorisee, GeneraleEtSpecifiqueDuMemeTitreRestentSeparees)
{
    Memoire m;
    m.patient(QStringLiteral("Madame  MARTIN  Claire"), QStringLiteral("02/11/1950"));
    m.ajoute(1, QStringLiteral("GENERALE"), QStringLiteral("11"));
    m.enregistreNouvelle(QStringLiteral("Otite"), Reponse::Non);
    EXPECT_TRUE(m.p.OrdoMemorisee.PorteeOrdoMem.Generale);
    VideDocument(m.p);
    m.patient(QStringLiteral("Madame  MARTIN  Claire"), QStringLiteral("02/11/1950"));
    m.ajoute(1, QStringLiteral("SPECIFIQUE"), QStringLiteral("22"));
    m.enregistreNouvelle(QStringLiteral("otite"), Reponse::Oui);
    EXPECT_EQ(
        m.rangees(QStringLiteral("ListeOrdos")),
        (QList<QVariantList>{{"Otite", "*", 0, "0"}, {"otite", "Madame  MARTIN  Claire", 0, "02/11/1950"}}));

    const PorteeOrdoMem specifique = porteeDuPatient(m.p.PatientCourant);
    QList<LigneLue> lues;
    ASSERT_TRUE(litLignes(m.base, QStringLiteral("Otite"), specifique, lues));
    ASSERT_EQ(lues.size(), 1);
    EXPECT_EQ(lues[0].ligne.TexteLigne, QStringLiteral("SPECIFIQUE"));

    // The patient's own one, loaded, updated with one more line.
    m.ajoute(1, QStringLiteral("AJOUT"), QStringLiteral("33"));
    m.d.attendMessage(Reponse::Oui)
        .texte(QStringLiteral("Enregistrer les modifications de otite ?"))
        .icone(Icone::Question)
        .defaut(Reponse::Oui);
    Enregistre(m.p);
    EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 1), (QStringList{"GENERALE", "SPECIFIQUE", "AJOUT"}));

    // Deleted: the general one stays whole.
    m.d.attendMessage(Reponse::Oui)
        .texte(QStringLiteral("Supprimer otite des ordonnances mémorisées ?"))
        .icone(Icone::Question)
        .defaut(Reponse::Non);
    m.d.attendMessage(Reponse::Non)
        .texte(QStringLiteral("Voulez-vous effacer l'ordonnance actuelle ?"))
        .defaut(Reponse::Non);
    EXPECT_FALSE(Supprime(m.p));
    EXPECT_EQ(m.colonne(QStringLiteral("ListeOrdos"), 1), (QStringList{"*"}));
    EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 1), (QStringList{"GENERALE"}));
    EXPECT_FALSE(m.p.OrdoMemorisee.OrdoMemChargee);
    EXPECT_FALSE(m.page.memo);
    EXPECT_EQ(m.p.OrdonnanceEnCours.LstChoix1.nombre(), 2) << "the current lines stay";
}

// A new title already used in the same scope (saved meanwhile by another
// workstation) asks before replacing: No writes nothing, Yes leaves one
// memorised prescription with the new lines.
TEST(OrdonnanceMemorisee, UnTitreDejaPrisDemandeAvantDeRemplacer)
{
    Memoire m;
    m.ancienne(QStringLiteral("Angine"), QStringLiteral("*"), {{7, 1}, {8, 1}});
    m.ajoute(1, QStringLiteral("NOUVELLE"), QStringLiteral("9"));
    const auto remplacer = [&m](Reponse r) {
        m.d.attendSaisie(QStringLiteral("angine"));
        m.d.attendMessage(r)
            .texte(QStringLiteral("Remplacer l'ordonnance mémorisée existante ?"))
            .icone(Icone::Question)
            .defaut(Reponse::Non);
        Enregistre(m.p);
        m.d.verifieTermine();
    };
    remplacer(Reponse::Non);
    EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 1), (QStringList{"LIGNE 1", "LIGNE 2"}));
    EXPECT_FALSE(m.p.OrdoMemorisee.OrdoMemChargee);
    remplacer(Reponse::Oui);
    EXPECT_EQ(m.colonne(QStringLiteral("ListeOrdos"), 0), (QStringList{"angine"}));
    EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 1), (QStringList{"NOUVELLE"}));
    EXPECT_TRUE(m.p.OrdoMemorisee.OrdoMemChargee);
}

// An update that fails midway leaves the old lines whole; an update of one
// whose index row another workstation deleted adds it again, in its scope.
TEST(OrdonnanceMemorisee, MiseAJourInterrompueOuIndexDisparu)
{
    Memoire m;
    m.ajoute(1, QStringLiteral("A"), QStringLiteral("1"));
    m.ajoute(1, QStringLiteral("B"), QStringLiteral("1"));
    m.enregistreNouvelle(QStringLiteral("Toux"));
    m.ajoute(1, QStringLiteral("C"), QStringLiteral("1"));
    m.base.echoueApres(4);
    m.d.attendMessage(Reponse::Oui).texteContient(QStringLiteral("Enregistrer les modifications"));
    m.d.attendMessage(Reponse::OK)
        .texteContient(QStringLiteral("L'ordonnance mémorisée n'a pas pu être enregistrée"))
        .icone(Icone::Critique);
    Enregistre(m.p);
    m.d.verifieTermine();
    m.base.echoueApres(-1);
    EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 1), (QStringList{"A", "B"}));
    EXPECT_EQ(m.rangees(QStringLiteral("ListeOrdos")).size(), 1);

    ASSERT_TRUE(m.autrePoste.lieTable(QStringLiteral("ListeOrdos")));
    ASSERT_TRUE(m.autrePoste.supprime());
    m.p.OrdonnanceEnCours.ChkALD = true;
    m.d.attendMessage(Reponse::Oui).texteContient(QStringLiteral("Enregistrer les modifications"));
    Enregistre(m.p);
    EXPECT_EQ(m.rangees(QStringLiteral("ListeOrdos")), (QList<QVariantList>{{"Toux", "*", 1, "0"}}));
    EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 1), (QStringList{"A", "B", "C"}));
}

// The guards of both commands, in their order, each with its own text; they
// leave everything as it was.
TEST(OrdonnanceMemorisee, GardesDesCommandes)
{
    const struct
    {
        const char* cas;
        bool medecin;
        int etat;
        bool chargee;
        bool enregistre;
        const char* texte;
        Icone icone;
    } cas[] = {
        {"sans médecin", false, 1, true, true, "Choisissez d'abord un médecin utilisateur.",
         Icone::Information},
        {"sans médecin", false, 1, true, false, "Choisissez d'abord un médecin utilisateur.",
         Icone::Information},
        {"certificat", true, 1, true, true, "On ne peut pas enregistrer un certificat \ndans cette fenêtre.",
         Icone::Information},
        {"certificat", true, 1, true, false, "On ne peut pas supprimer un certificat \ndans cette fenêtre.",
         Icone::Information},
        {"rien chargé", true, 0, false, false, "Ce raccourci ne peut que supprimer une ordonnance mémorisée.",
         Icone::Information},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        Memoire m;
        m.ajoute(1, QStringLiteral("A"), QStringLiteral("1"));
        if (!c.medecin)
            m.p.Chemins.RepMedecin.clear();
        m.p.DocumentCourant.EtatDocument = c.etat;
        m.p.OrdoMemorisee.OrdoMemChargee = c.chargee;
        m.d.attendMessage(Reponse::OK).texte(QString::fromUtf8(c.texte)).icone(c.icone);
        if (c.enregistre)
            Enregistre(m.p);
        else
            EXPECT_FALSE(Supprime(m.p));
        m.d.verifieTermine();
        EXPECT_EQ(m.p.OrdoMemorisee.OrdoMemChargee, c.chargee);
        EXPECT_TRUE(m.rangees(QStringLiteral("OrdoEnr")).isEmpty());
    }
}

// The list window's entries: sorted, then numbered without moving; the title
// given back for any entry; the caption above the patient's list.
TEST(ListeOrdonnancesMemorisees, EntreesNumeroteesEtLegende)
{
    const EntreesMemo e =
        entreesListes({{"Otite", true, 0}, {"angine", true, 1}, {"2-Test", true, 0}, {"Suivi", false, 1}});
    QStringList generales;
    for (const auto& x : e.generales)
        generales << x.texte;
    EXPECT_EQ(generales, (QStringList{"1- 2-Test", "2- angine", "3- Otite"}));
    EXPECT_EQ(e.generales[1].donnee, 1);
    ASSERT_EQ(e.specifiques.size(), 1u);
    EXPECT_EQ(e.specifiques[0].texte, QStringLiteral("1- Suivi"));
    EXPECT_EQ(titreDeEntree(QStringLiteral("1- 2-Test")), QStringLiteral("2-Test"));
    EXPECT_EQ(titreDeEntree(QStringLiteral("12- L'angine \"sévère\" ")),
              QStringLiteral("L'angine \"sévère\""));

    const std::pair<const char*, const char*> noms[] = {
        {"", "Ordonnances spécifiques au patient"},
        {"Madame  MARTIN  Claire", "Ordonnances pour Mme  MARTIN  Claire"},
        {"Monsieur  DURAND  Paul", "Ordonnances pour M.  DURAND  Paul"},
        {"Mademoiselle  PETIT  Léa", "Ordonnances pour Mlle  PETIT  Léa"},
        {"Enfant  PETIT  Tom", "Ordonnances pour Enf  PETIT  Tom"},
        {"Nourrisson  PETIT  Zoé", "Ordonnances pour Nourrisson  PETIT  Zoé"},
        {"madame  MARTIN  Claire", "Ordonnances pour madame  MARTIN  Claire"},
    };
    for (const auto& [nom, legende] : noms)
        EXPECT_EQ(legendeSpecifiques(QString::fromUtf8(nom)), QString::fromUtf8(legende));
}

// Only the general ones while no patient is current; with a patient, his own
// too, not another patient's nor a namesake's born another day.
TEST(ListeOrdonnancesMemorisees, IndexDuPatientCourant)
{
    Memoire m;
    m.ancienne(QStringLiteral("G"), QStringLiteral("*"), {});
    m.ancienne(QStringLiteral("S"), QStringLiteral("M.  DURAND  Paul"), {});
    QList<IndexOrdo> index;
    ASSERT_TRUE(litIndex(m.base, m.p.PatientCourant, index));
    ASSERT_EQ(index.size(), 1);
    EXPECT_TRUE(index[0].Generale);
    m.patient(QStringLiteral("M.  DURAND  Paul"), QStringLiteral("0"));
    ASSERT_TRUE(litIndex(m.base, m.p.PatientCourant, index));
    ASSERT_EQ(index.size(), 2);
    EXPECT_FALSE(index[1].Generale);
    m.patient(QStringLiteral("M.  DURAND  Paul"), QStringLiteral("01/01/1990"));
    ASSERT_TRUE(litIndex(m.base, m.p.PatientCourant, index));
    EXPECT_EQ(index.size(), 1);
}

// The keys of rows written by an old version: a known CIP code becomes its
// product identifier, 1 stays 1, an unknown code becomes 0, a missing or
// text key stays as it is; every row is flagged valid. The same title in the
// other scope is not touched.
TEST(ConversionOrdonnanceMemorisee, ClesConverties)
{
    Memoire m;
    m.ancienne(
        QStringLiteral("Vieille"), QStringLiteral("*"),
        {{3676689, 0}, {1, 0}, {3400999, 0}, {QVariant(), 0}, {QStringLiteral("abc"), QVariant()}, {42, 1}});
    m.ancienne(QStringLiteral("Vieille"), QStringLiteral("M.  DURAND  Paul"), {{3676689, 0}});
    const auto cip = [](const QString& code) { return code == QStringLiteral("3676689") ? 67037301 : 0; };
    int lignes = 0;
    ASSERT_TRUE(convertitCles(m.base, QStringLiteral("Vieille"), PorteeOrdoMem{}, cip, lignes));
    EXPECT_EQ(lignes, 6);
    EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 6),
              (QStringList{"67037301", "1", "0", "", "abc", "42", "3676689"}));
    EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 7), (QStringList{"1", "1", "1", "1", "1", "1", "0"}));

    // Loaded, a missing or text key makes an empty key.
    QList<LigneLue> lues;
    ASSERT_TRUE(litLignes(m.base, QStringLiteral("Vieille"), PorteeOrdoMem{}, lues));
    chargeLignes(m.p, QStringLiteral("Vieille"), PorteeOrdoMem{}, lues);
    QStringList cles;
    for (const QString& e : m.entrees(1))
        cles << e.section(QLatin1Char('@'), 1);
    EXPECT_EQ(cles, (QStringList{"67037301", "1", "0", "", "", "42"}));
    EXPECT_EQ(m.p.OrdoMemorisee.DrapeauxOrdoMem, QStringLiteral("*1*1*1*1*1*1"));
    const PorteeOrdoMem durand{false, QStringLiteral("M.  DURAND  Paul"), QStringLiteral("0")};
    ASSERT_TRUE(litLignes(m.base, QStringLiteral("Vieille"), durand, lues));
    chargeLignes(m.p, QStringLiteral("Vieille"), durand, lues);
    EXPECT_EQ(m.p.OrdoMemorisee.DrapeauxOrdoMem, QStringLiteral("*0"));
    EXPECT_EQ(cleStockee(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(cleStockee(QVariant()), std::nullopt);
    EXPECT_EQ(cleStockee(QStringLiteral(" 3676689 ")), 3676689);
}

// The conversion offer after the list window, each answer with its texts:
// Yes converts and offers to edit again; No then Yes stops the question for
// good; No then No leaves the rows. Never twice for one load, never on the
// own drug list.
TEST(ConversionOrdonnanceMemorisee, OffreEtReponses)
{
    const QString offre = QStringLiteral(
        "Cette ordonnance a pu être enregistrée avant la version 2.0.0.\n\nSi vous en êtes sûr, elle peut "
        "être "
        "transformée, dans la base de données, pour prendre en compte les interactions médicamenteuses.\n\n "
        "Continuer ?");
    const QString arret =
        QStringLiteral("Arrêter de poser la question pour cette ordonnance ?\n") +
        QString(43, QLatin1Char('_')) +
        QStringLiteral("\n\nNB : savoir que, si des modifications sont enregistrées dans cette "
                       "ordonnance, la question ne sera plus posée... ce qui équivaut à OUI.");
    const QString faites = QStringLiteral(
        "Modifications enregistrées !\n\n... avec quelques réserves possibles sur les interactions "
        "médicamenteuses\npour des enregistrements trop anciens.");
    const QString poursuivre = QStringLiteral(
        "Il faut éditer à nouveau cette ordonnance enregistrée pour activer la gestion des interactions "
        "médicamenteuses.\nPoursuivre?");
    const struct
    {
        const char* cas;
        QList<std::tuple<QString, Icone, Reponse>> dialogues;
        bool editer;
        const char* valides;
    } cas[] = {
        {"oui",
         {{offre, Icone::Question, Reponse::Oui},
          {faites, Icone::Information, Reponse::OK},
          {poursuivre, Icone::Information, Reponse::Oui}},
         true,
         "1,1"},
        {"oui sans éditer",
         {{offre, Icone::Question, Reponse::Oui},
          {faites, Icone::Information, Reponse::OK},
          {poursuivre, Icone::Information, Reponse::Non}},
         false,
         "1,1"},
        {"non puis arrêter",
         {{offre, Icone::Question, Reponse::Non}, {arret, Icone::Question, Reponse::Oui}},
         false,
         "1,1"},
        {"non puis non",
         {{offre, Icone::Question, Reponse::Non}, {arret, Icone::Question, Reponse::Non}},
         false,
         "0,1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        Memoire m;
        m.ancienne(QStringLiteral("Vieille"), QStringLiteral("*"), {{3676689, 0}, {1, 1}});
        m.p.OrdoMemorisee.TitreOrdoMem = QStringLiteral("Vieille");
        m.p.OrdoMemorisee.DrapeauxOrdoMem = QStringLiteral("*0*1");
        for (const auto& [texte, icone, reponse] : c.dialogues)
            m.d.attendMessage(reponse).texte(texte).icone(icone).defaut(texte == faites ? Reponse::OK
                                                                                        : Reponse::Non);
        EXPECT_EQ(ProposeConversion(m.p), c.editer);
        m.d.verifieTermine();
        EXPECT_EQ(m.colonne(QStringLiteral("OrdoEnr"), 7).join(','), QString::fromLatin1(c.valides));
        // No second offer for this load.
        EXPECT_FALSE(ProposeConversion(m.p));
    }
    Memoire locale;
    locale.p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    locale.p.OrdoMemorisee.DrapeauxOrdoMem = QStringLiteral("*0");
    EXPECT_FALSE(ProposeConversion(locale.p));
}

// Against the drug database: a known CIP code gives its product, 1 stays 1,
// a code the database does not know gives 0; every row is flagged valid and
// the memorised prescription of the same title in the other scope is left.
TEST(ConversionOrdonnanceMemorisee, CodesCipParLaBaseDeMedicaments)
{
    FixtureVidal f;
    ASSERT_TRUE(f.demarre());
    const QString copie = f.t.fichier(QStringLiteral("Medoc.mdb"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), copie));
    QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
    BaseDonnees base;
    ASSERT_TRUE(base.ouvre(copie));
    f.p.ConnexionMedoc = [&base](QString*) { return &base; };
    const auto ecrit = [&base](const QString& nom, const QList<QVariantList>& lignes) {
        for (const QVariantList& l : lignes) {
            ASSERT_TRUE(base.lieTable(QStringLiteral("OrdoEnr")));
            ASSERT_TRUE(base.ajoute());
            const QVariantList champs{QStringLiteral("Vieille"), l[0], QString(), 1, nom,
                                      QStringLiteral("0"),       l[1], 0};
            for (int i = 0; i < champs.size(); ++i)
                base.ecritChamp(i, champs[i]);
            ASSERT_TRUE(base.enregistre());
        }
    };
    ecrit(QStringLiteral("*"), {{"ZOCOR 20 mg", 3676689}, {"#Titre#", 1}, {"INCONNU", 3400999}});
    ecrit(QStringLiteral("M.  DURAND  Paul"), {{"ZOCOR 20 mg", 3676689}});
    f.p.OrdoMemorisee.TitreOrdoMem = QStringLiteral("Vieille");
    f.p.OrdoMemorisee.DrapeauxOrdoMem = QStringLiteral("*0*0*0");
    f.d.attendMessage(Reponse::Oui).texteContient(QStringLiteral("avant la version 2.0.0"));
    f.d.attendMessage(Reponse::OK).texteContient(QStringLiteral("Modifications enregistrées !"));
    f.d.attendMessage(Reponse::Non).texteContient(QStringLiteral("Poursuivre?"));
    EXPECT_FALSE(ProposeConversion(f.p));
    f.d.verifieTermine();
    QStringList cles;
    ASSERT_TRUE(base.lieTable(QStringLiteral("OrdoEnr")));
    for (base.premier(); !base.finDesLignes(); base.suivant())
        cles << base.champ(6).toString() + QLatin1Char('/') + base.champ(7).toString();
    EXPECT_EQ(cles, (QStringList{"67037301/1", "1/1", "0/1", "3676689/0"}));
}
