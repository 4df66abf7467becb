#include "app/Branchements.h"
#include "app/Medecins.h"
#include "app/Programme.h"
#include "catalogue/ItemPrescription.h"
#include "platform/ListesUi.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmJournal.h"
#include "render/CommandeImpression.h"
#include "tests/render/FixtureEntete.h"
#include "tests/render/ImpressionEssai.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QStringList textes(const ListeTrieeLongue* l)
{
    QStringList t;
    for (int i = 0; i < l->nombre(); ++i)
        t << l->texte(i);
    return t;
}

// The viewer of a doctor whose folder holds the journals the test writes.
struct Visionneuse
{
    DossierTemporaire dossier;
    DialoguesScriptes dialogues;
    Programme p{dialogues};
    FrmJournal* f = nullptr;

    Visionneuse()
    {
        p.Chemins.RepMedecin = dossier.fichier(QStringLiteral("DR B"));
        QDir().mkpath(p.Chemins.RepMedecin);
        f = p.fenetre<FrmJournal>();
    }

    QString journal(const QString& nom, const QByteArray& octets) const
    {
        return dossier.ecrit(QStringLiteral("DR B/") + nom, octets);
    }
    // "Ouvrir un journal", the dialog answering `reponse` ("" = cancelled).
    void ouvre(const QString& reponse)
    {
        dialogues.attendOuvre(reponse);
        QTest::mouseClick(f->CmdOuvrir, Qt::LeftButton);
    }
    // A click on an item, also on the one already chosen.
    void choisit(ListeTrieeLongue* liste, int index)
    {
        liste->setIndexCourant(-1);
        liste->setIndexCourant(index);
    }
    QString prescriptions() const { return f->TxtPresc->toPlainText(); }
};

// Seven prints over three days, in the order a journal grows.
const QByteArray JournalCabinet = "03/01/2024*MARTIN  Paul*12/05/1960*DOLIPRANE1000mg\r\n"
                                  "15/12/2023*DUPONT  Anne*01/01/1970*AMOXICILLINE1g*#Arenouveler#\r\n"
                                  "03/01/2024*DUPONT  Anne-Marie*02/02/1980*SPASFON\r\n"
                                  "01/02/2025*MARTIN  Paul**VENTOLINE\r\n"
                                  "03/01/2024*MARTIN  Paul*12/05/1960*SMECTA\r\n"
                                  "15/12/2023*LEROY  Jean\r\n"
                                  "01/02/2025*BERNARD  Luc*03/03/1990*A*B*C*D*E*F*G\r\n";

} // namespace

// The prescription printed with the journal on is read back as it was printed.
TEST(FrmJournal, CeQueLImpressionEcritSeRelitTelQuel)
{
    FixtureEntete t;
    Programme& p = t.programme;
    ServicesEssai services;
    CommandeImpression commande{p, services};
    p.NomDocteur = Medecins::NomDocteur(QStringLiteral("DR XYZ"));
    p.EtatImpression.EtatChoixImprimante = 2;
    p.Options.JournalActif = 1;
    p.Aujourdhui = [] { return QDate(2025, 12, 17); };
    p.PatientCourant.NomAffichePatient = QStringLiteral("M.  XYZ  Abc");
    p.PatientCourant.NomSeulPatient = QStringLiteral("XYZ  Abc");
    p.PatientCourant.NaissancePatient = QStringLiteral("01/02/1950");
    p.PatientCourant.ModePatient = 1;
    for (const char* ligne : {"PARACETAMOL 500 mg gélule", "##", "#A renouveler 2 fois#"}) {
        const QString texte = QString::fromUtf8(ligne);
        p.OrdonnanceEnCours.ajouteLigne(
            1, {texte, QString()}, ItemPrescription::compose(texte, ItemPrescription::EspacesAjout, "1"));
    }
    commande.CmdImprime_Click(0);

    const QString chemin = p.Chemins.RepMedecin + QStringLiteral("/Journal_Docteur XYZ.log");
    EXPECT_EQ(
        DossierTemporaire::lit(chemin),
        QByteArray("17/12/2025*XYZ  Abc*01/02/1950*PARACETAMOL500mgg\xE9lule*##*#Arenouveler2fois#\r\n"));

    FrmJournal* f = p.fenetre<FrmJournal>();
    t.dialogues.attendOuvre(chemin)
        .titre(QStringLiteral("Chemin du Fichier Journal"))
        .proposition(p.Chemins.RepMedecin);
    QTest::mouseClick(f->CmdOuvrir, Qt::LeftButton);
    EXPECT_EQ(t.dialogues.dernier().filtre, QStringLiteral("Journaux (*.log)"));
    EXPECT_EQ(f->LblDr->text(), QStringLiteral("Docteur XYZ"));
    ASSERT_EQ(textes(f->LstDate), QStringList{QStringLiteral(" 17/12/2025")});
    f->LstDate->setIndexCourant(0);
    ASSERT_EQ(textes(f->LstPat), QStringList{QStringLiteral("XYZ  Abc   (01/02/1950)")});
    f->LstPat->setIndexCourant(0);
    ASSERT_EQ(p.JournalLu.EntreesJournal.size(), 1);
    EXPECT_EQ(p.JournalLu.EntreesJournal.first().MedicamentsEntree,
              QStringLiteral("\r\n  PARACETAMOL500mggélule\r\n\r\n  ##\r\n\r\n  #Arenouveler2fois#\r\n"));
    EXPECT_EQ(f->TxtPresc->toPlainText(),
              QStringLiteral("\n  PARACETAMOL500mggélule\n\n  ##\n\n  #Arenouveler2fois#\n"));
}

TEST(FrmJournal, ParDateLesJoursEnOrdreEtChaqueOrdonnanceDuJour)
{
    Visionneuse v;
    FrmJournal* f = v.f;
    // Before any file, both modes show nothing.
    f->OptPatient->setChecked(true);
    f->OptDate->setChecked(true);
    EXPECT_TRUE(textes(f->LstDate).isEmpty());
    EXPECT_TRUE(textes(f->LstPat).isEmpty());

    v.ouvre(v.journal(QStringLiteral("Journal_Docteur B.log"), JournalCabinet));
    EXPECT_TRUE(f->OptDate->isChecked());
    EXPECT_EQ(textes(f->LstDate), (QStringList{" 15/12/2023", " 03/01/2024", " 01/02/2025"}));
    EXPECT_TRUE(textes(f->LstPat).isEmpty());

    v.choisit(f->LstDate, 1);
    // Printed twice that day: listed twice, each with its own drugs.
    EXPECT_EQ(textes(f->LstPat), (QStringList{"DUPONT  Anne-Marie   (02/02/1980)",
                                              "MARTIN  Paul   (12/05/1960)", "MARTIN  Paul   (12/05/1960)"}));
    struct Cas
    {
        int date, patient;
        QString medicaments;
    };
    const Cas cas[] = {
        {1, 1, "\n  DOLIPRANE1000mg\n"},
        {1, 2, "\n  SMECTA\n"},
        {0, 0, "\n  AMOXICILLINE1g\n\n  #Arenouveler#\n"},
        // A line with no birth date and no drug: "()" and an empty text.
        {0, 1, ""},
        {2, 0, "\n  A\n\n  B\n\n  C\n\n  D\n\n  E\n\n  F\n\n  G\n"},
    };
    for (const Cas& c : cas) {
        v.choisit(f->LstDate, c.date);
        EXPECT_TRUE(v.prescriptions().isEmpty());
        v.choisit(f->LstPat, c.patient);
        EXPECT_EQ(v.prescriptions(), c.medicaments) << f->LstPat->texte(c.patient).toStdString();
    }
    v.choisit(f->LstDate, 0);
    EXPECT_EQ(textes(f->LstPat), (QStringList{"DUPONT  Anne   (01/01/1970)", "LEROY  Jean   ()"}));
}

TEST(FrmJournal, ParPatientChaqueTexteUneFoisPuisSesDates)
{
    Visionneuse v;
    FrmJournal* f = v.f;
    v.ouvre(v.journal(QStringLiteral("Journal_Docteur B.log"), JournalCabinet));
    // The switch refills from the entries read, without reading the file again.
    QFile::remove(v.p.Chemins.RepMedecin + QStringLiteral("/Journal_Docteur B.log"));
    f->OptPatient->setChecked(true);
    EXPECT_TRUE(textes(f->LstDate).isEmpty());
    EXPECT_EQ(textes(f->LstPat), (QStringList{"BERNARD  Luc   (03/03/1990)", "DUPONT  Anne   (01/01/1970)",
                                              "DUPONT  Anne-Marie   (02/02/1980)", "LEROY  Jean   ()",
                                              "MARTIN  Paul   ()", "MARTIN  Paul   (12/05/1960)"}));

    v.choisit(f->LstPat, 5);
    // Two prescriptions the same day: the date twice, each with its drugs.
    EXPECT_EQ(textes(f->LstDate), (QStringList{" 03/01/2024", " 03/01/2024"}));
    v.choisit(f->LstDate, 0);
    const QString premiere = v.prescriptions();
    v.choisit(f->LstDate, 1);
    EXPECT_EQ(QStringList({premiere, v.prescriptions()}),
              (QStringList{"\n  DOLIPRANE1000mg\n", "\n  SMECTA\n"}));

    v.choisit(f->LstPat, 1);
    EXPECT_EQ(textes(f->LstDate), QStringList{" 15/12/2023"});
    EXPECT_TRUE(v.prescriptions().isEmpty());
    v.choisit(f->LstDate, 0);
    EXPECT_EQ(v.prescriptions(), QStringLiteral("\n  AMOXICILLINE1g\n\n  #Arenouveler#\n"));

    // Back by date: the same entries again.
    f->OptDate->setChecked(true);
    EXPECT_EQ(textes(f->LstDate), (QStringList{" 15/12/2023", " 03/01/2024", " 01/02/2025"}));
    EXPECT_TRUE(textes(f->LstPat).isEmpty());
}

// Journals the writer never makes: the viewer shows what it can read, and a
// file it cannot take leaves the journal shown as it was.
TEST(FrmJournal, FichiersInattendus)
{
    struct Cas
    {
        const char* nom;
        QByteArray octets;
        bool lu;
        QStringList dates;    // by date
        QStringList patients; // by patient
    };
    const Cas cas[] = {
        {"Journal_Docteur C.log", "", true, {}, {}},
        // Empty lines make no entry; a line without "*" is a date alone.
        {"Journal_Docteur C.log",
         "\r\n17/12/2025*DURAND  Eve*01/01/2000*X\r\n   \r\n\r\n17/12/2025\r\n",
         true,
         {" 17/12/2025"},
         {"", "DURAND  Eve   (01/01/2000)"}},
        // Other date forms come after the days, by their own text.
        {"Journal_Docteur C.log",
         "2025-12-17*A  A*x*M\r\n17/12/2025*B  B*x*M\r\n3/1/2024*C  C*x*M\r\n31/02/2024*D  D*x*M\r\n",
         true,
         {" 17/12/2025", " 2025-12-17", " 3/1/2024", " 31/02/2024"},
         {"A  A   (x)", "B  B   (x)", "C  C   (x)", "D  D   (x)"}},
        // Bytes the code page leaves undefined are kept, not lost or fatal.
        {"Journal_Docteur C.log",
         "17/12/2025*L\xC9VY  \x81ric*\x8D*M\xE9"
         "doc\r\n",
         true,
         {" 17/12/2025"},
         {QString::fromUtf8("LÉVY  \u0081ric   (\u008D)")}},
        // The smallest name that names a doctor, and one character less.
        {"Journal_.log", "17/12/2025*E  E*x*M\r\n", true, {" 17/12/2025"}, {"E  E   (x)"}},
        {"Journal.log", "17/12/2025*E  E*x*M\r\n", false, {}, {}},
        {"court.log", "17/12/2025*E  E*x*M\r\n", false, {}, {}},
    };
    for (const Cas& c : cas) {
        Visionneuse v;
        FrmJournal* f = v.f;
        v.ouvre(v.journal(QStringLiteral("Journal_Docteur B.log"), JournalCabinet));
        v.choisit(f->LstDate, 1);
        v.ouvre(v.journal(QString::fromLatin1(c.nom), c.octets));
        const std::string nom = std::string(c.nom) + " " + c.octets.toStdString();
        // The hourglass is gone, whatever the reading gave.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << nom;
        if (!c.lu) {
            EXPECT_EQ(f->LblDr->text(), QStringLiteral("Docteur B")) << nom;
            EXPECT_EQ(textes(f->LstDate), (QStringList{" 15/12/2023", " 03/01/2024", " 01/02/2025"})) << nom;
            EXPECT_EQ(f->LstPat->nombre(), 3) << nom;
            continue;
        }
        const QString nomFichier = QString::fromLatin1(c.nom);
        EXPECT_EQ(f->LblDr->text(), nomFichier.mid(8, nomFichier.size() - 12)) << nom;
        EXPECT_EQ(textes(f->LstDate), c.dates) << nom;
        EXPECT_TRUE(textes(f->LstPat).isEmpty()) << nom;
        // Every date item leads to its patients.
        for (int i = 0; i < f->LstDate->nombre(); ++i) {
            v.choisit(f->LstDate, i);
            EXPECT_GT(f->LstPat->nombre(), 0) << nom << " date " << i;
        }
        f->OptPatient->setChecked(true);
        EXPECT_EQ(textes(f->LstPat), c.patients) << nom;
    }
}

TEST(FrmJournal, AnnulerOuUnFichierIllisibleGardeLeJournalMontre)
{
    Visionneuse v;
    FrmJournal* f = v.f;
    v.ouvre(v.journal(QStringLiteral("Journal_Docteur B.log"), JournalCabinet));
    v.choisit(f->LstDate, 1);
    v.choisit(f->LstPat, 2);
    const QString medicaments = v.prescriptions();
    ASSERT_FALSE(medicaments.isEmpty());

    // A folder bearing a journal's name cannot be read as one.
    const QString illisible = v.p.Chemins.RepMedecin + QStringLiteral("/Journal_Docteur C.log");
    ASSERT_TRUE(QDir().mkpath(illisible));
    for (const QString& reponse :
         {QString(), illisible, v.p.Chemins.RepMedecin + QStringLiteral("/Journal_Docteur Absent.log")}) {
        v.ouvre(reponse);
        EXPECT_EQ(f->LblDr->text(), QStringLiteral("Docteur B")) << reponse.toStdString();
        EXPECT_EQ(f->LstPat->nombre(), 3);
        EXPECT_EQ(v.prescriptions(), medicaments);
        // The items still shown still lead to their entries.
        v.choisit(f->LstPat, 1);
        EXPECT_EQ(v.prescriptions(), QStringLiteral("\n  DOLIPRANE1000mg\n"));
        v.choisit(f->LstPat, 2);
    }
}

// "Journal des ordonnances" shows the viewer modally; "Fermer" unloads it;
// the journal read stays for the next opening.
TEST(FrmJournal, FermerDechargeLaFenetreEtGardeLesEntrees)
{
    Visionneuse v;
    brancheFenetres(v.p);
    const QString chemin = v.journal(QStringLiteral("Journal_Docteur B.log"), JournalCabinet);
    v.p.registre().decharge<FrmJournal>();
    bool vue = false;
    QTimer::singleShot(0, [&] {
        FrmJournal* f = v.p.registre().existante<FrmJournal>();
        ASSERT_NE(f, nullptr);
        vue = f->isVisible() && f->isModal();
        v.dialogues.attendOuvre(chemin);
        QTest::mouseClick(f->CmdOuvrir, Qt::LeftButton);
        QTest::mouseClick(f->CmdQuitter, Qt::LeftButton);
    });
    v.p.AfficheJournal();
    EXPECT_TRUE(vue);
    EXPECT_FALSE(v.p.registre().estChargee<FrmJournal>());
    EXPECT_EQ(v.p.JournalLu.EntreesJournal.size(), 7);

    FrmJournal* f = v.p.fenetre<FrmJournal>();
    EXPECT_TRUE(textes(f->LstDate).isEmpty());
    f->OptPatient->setChecked(true);
    EXPECT_EQ(f->LstPat->nombre(), 6);
    EXPECT_EQ(f->LblDr->text(), QStringLiteral("Docteur B"));
}

// For a look at the window on a screen: a journal open, a day and one of its
// prescriptions chosen.
TEST(FrmJournal, DISABLED_MontreLeJournal)
{
    Visionneuse v;
    v.ouvre(v.journal(QStringLiteral("Journal_Docteur B.log"), JournalCabinet));
    v.choisit(v.f->LstDate, 1);
    v.choisit(v.f->LstPat, 1);
    v.f->show();
    QTest::qWait(8000);
}
