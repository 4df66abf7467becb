/*
 * Drives the patient list and the patient record window through their own handlers, then checks
 * what the user would see, what Medoc.mdb holds and what the printed page says. ListePatients
 * builds a working program over a temporary folder and opens a second connection on the same base,
 * which fills it beforehand and reads it back afterwards. Windows that open modally block their
 * caller, so a test arms a zero-delay timer first and acts from inside the window's event loop.
 * Message and input boxes are answered from a script, so the expected answers are queued before
 * the click that needs them.
 */
#include "app/Branchements.h"
#include "app/Programme.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/FrmPoso.h"
#include "platform/BaseDonnees.h"
#include "platform/CibleEnregistrement.h"
#include "platform/Imprimantes.h"
#include "platform/ListesUi.h"
#include "platform/TravailImpression.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmNouveauP.h"
#include "prescription/FrmOrdo.h"
#include "prescription/FrmPatient.h"
#include "prescription/Patients.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"
#include "tests/catalogue/FixtureVidal.h"
#include "tests/catalogue/PiloteMedoc.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/PageLue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

// The patient list of a working base whose Medoc.mdb the test fills.
struct ListePatients
{
    // Order matters here. Members are destroyed in reverse, so the folder outlives the program and
    // the second connection, which has a file open in it. The program is built from `dialogues`,
    // which therefore has to be declared before it.
    DossierTemporaire dossier;
    DialoguesScriptes dialogues;
    Programme p{dialogues};
    // A connection separate from the program's own. Reading through it shows what has reached the
    // base rather than what a window still holds, and writing through it plays the part of another
    // workstation.
    BaseDonnees autrePoste;
    // Obtained from the program on the constructor's last line and not deleted here.
    FrmPatient* f = nullptr;

    explicit ListePatients(const QList<Patients::FichePatient>& fiches = {})
    {
        // The doctor's own drug list: the drug window needs no drug database.
        prepareBaseDeTravail(dossier, p, QStringLiteral("BIP"));
        EXPECT_TRUE(autrePoste.ouvre(dossier.fichier(QStringLiteral("Medoc.mdb"))));
        // The records go in before the window is created, so its first filling already holds them
        // and tests can compare entrees() without asking for a refresh. A returned key of 0 or
        // less counts as a failed insertion.
        for (const Patients::FichePatient& fiche : fiches)
            EXPECT_GT(Patients::ajouteFiche(autrePoste, fiche), 0);
        brancheFenetres(p);
        f = p.fenetre<FrmPatient>();
    }

    // Runs `commande`, which opens the record window modally, and `saisie`
    // in that window once it is shown.
    void avecFiche(const std::function<void()>& commande, const std::function<void(FrmNouveauP&)>& saisie)
    {
        // Stays false if the timer did not run or found no window. The ASSERT in the lambda leaves
        // only the lambda, so this flag is what tells the outer function that `saisie` was
        // reached.
        bool vue = false;
        // Armed before `commande`, because that call does not return until the record window
        // closes; the timer fires inside that window's event loop. The lambda holds references to
        // the locals of this call, so `commande` has to run a loop before it returns. `saisie` in
        // turn must end by closing the window, with OK or Annuler, or the test would stay blocked.
        QTimer::singleShot(0, f, [&] {
            FrmNouveauP* n = p.registre().existante<FrmNouveauP>();
            ASSERT_NE(n, nullptr);
            vue = true;
            saisie(*n);
        });
        commande();
        EXPECT_TRUE(vue);
        // Closing must also unload the record window, so that the next command starts from a fresh
        // one and existante() cannot return a stale one.
        EXPECT_FALSE(p.registre().estChargee<FrmNouveauP>());
    }
    int lignes()
    {
        // The table is bound again at each call, so the count includes rows added or removed since
        // the last one.
        EXPECT_TRUE(autrePoste.lieTable(QStringLiteral("Patients")));
        return autrePoste.nombre();
    }
    QStringList entrees() const
    {
        // Texts in display order, with the two leading spaces the list puts before a name: "DUPONT
        // Jean" is read back as "  DUPONT  Jean".
        QStringList t;
        for (int i = 0; i < f->LstPatient->nombre(); ++i)
            t << f->LstPatient->texte(i);
        return t;
    }
    QString choisie() const
    {
        // A negative index means that no line is selected; it gives an empty string, which tests
        // compare with to check that the choice was cleared.
        const int i = f->LstPatient->indexCourant();
        return i < 0 ? QString() : f->LstPatient->texte(i);
    }
};

// Builds a record in the form the base stores. `nom` carries surname and first name together,
// separated by two spaces, and a weight of "0" stands for an unknown one: the list then shows no
// "kg" part.
Patients::FichePatient fiche(const QString& civilite, const QString& nom, const QString& naissance,
                             const QString& poids = QStringLiteral("0"),
                             const QString& precautions = QString())
{
    Patients::FichePatient f;
    f.civilite = civilite;
    f.nomSeul = nom;
    f.naissance = naissance;
    f.poids = poids;
    f.precautions = precautions;
    return f;
}

// Fills the record window as a user would. Setting text from code moves no focus, so the handlers
// that run on leaving the surname and first name boxes are called by hand. The birth date and the
// weight go in raw and are judged when OK is clicked.
void tape(FrmNouveauP& n, const QString& nom, const QString& prenom, const QString& naissance,
          const QString& poids = QString())
{
    n.Txt[0]->setText(nom);
    n.Txt_LostFocus(0);
    n.Txt[1]->setText(prenom);
    n.Txt_LostFocus(1);
    n.MEB->setText(naissance);
    n.Txt[3]->setText(poids);
}

// Given out of alphabetical order, and each lacking something different: DURAND has everything but
// precautions, DUPRÉ no weight, DUPONT neither civility nor birth date. The title and age line
// have to cope with each gap.
const QList<Patients::FichePatient> kTrois = {
    fiche(QStringLiteral("Monsieur"), QStringLiteral("DURAND  Paul"), QStringLiteral("01/01/1980"),
          QStringLiteral("80")),
    fiche(QStringLiteral("Madame"), QStringLiteral("DUPRÉ  Alice"), QStringLiteral("02/02/1990")),
    fiche(QString(), QStringLiteral("DUPONT  Jean"), QString(), QStringLiteral("72,5")),
};

} // namespace

// Each search typed over the last one (its text selected first). BEDUR,
// listed first, holds "dur" without beginning with it.
TEST(FrmPatient, LaRechercheChoisitLePremierNomQuiCommenceParLesLettres)
{
    QList<Patients::FichePatient> fiches = kTrois;
    fiches << fiche(QStringLiteral("Monsieur"), QStringLiteral("BEDUR  Marc"), QString());
    ListePatients l(fiches);
    // The list sorts by name whatever the order of insertion: BEDUR was added last and comes
    // first.
    EXPECT_EQ(l.entrees(), (QStringList{"  BEDUR  Marc", "  DUPONT  Jean",
                                        QString::fromUtf8("  DUPRÉ  Alice"), "  DURAND  Paul"}));
    // The rows depend on their order. "xyz" matches nobody and must keep the DURAND chosen by the
    // row before it, while the blank search in the last row clears the choice. "  DUPR" shows that
    // leading spaces are ignored, and BEDUR, with neither birth date nor weight, gives an empty
    // age line.
    const struct
    {
        const char* tape;
        const char* choisie;
        const char* titre;
        const char* agePoids;
    } cas[] = {
        {"dup", "  DUPONT  Jean", "DUPONT  Jean", "72,5 kg"},
        {"dur", "  DURAND  Paul", "Monsieur  DURAND  Paul", "né(e) le 01/01/1980   (44 ans) - 80 kg"},
        {"xyz", "  DURAND  Paul", "Monsieur  DURAND  Paul", "né(e) le 01/01/1980   (44 ans) - 80 kg"},
        {"BED", "  BEDUR  Marc", "Monsieur  BEDUR  Marc", ""},
        {"  DUPR", "  DUPRÉ  Alice", "Madame  DUPRÉ  Alice", "né(e) le 02/02/1990   (34 ans)"},
        {"  ", "", "", ""},
    };
    for (const auto& c : cas) {
        // Ctrl+A selects the previous search, so the first key typed replaces it. Without it "dur"
        // would be appended to "dup".
        QTest::keyClick(l.f->TxtCherche, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(l.f->TxtCherche, QString::fromUtf8(c.tape));
        EXPECT_EQ(l.f->TxtCherche->text(), QString::fromUtf8(c.tape));
        EXPECT_EQ(l.choisie(), QString::fromUtf8(c.choisie)) << c.tape;
        EXPECT_EQ(l.f->LblTitre->text(), QString::fromUtf8(c.titre)) << c.tape;
        EXPECT_EQ(l.f->LblPatient->text(), QString::fromUtf8(c.agePoids)) << c.tape;
    }
    // The blank search leaves the patient last chosen as he was.
    EXPECT_EQ(l.p.PatientCourant.NomAffichePatient, QString::fromUtf8("Madame  DUPRÉ  Alice"));
}

// Today is 15/03/2024: ages count completed months in the list, in what the
// record window computes and on the page.
TEST(FrmPatient, LAgeCompteLesMoisAccomplisDansLaListeLaFicheEtLaPage)
{
    // Birthdays placed around 15/03/2024. From 20/01/2019 the fifth year is complete and one more
    // month ended on 20/02, hence 5 years and 1 month. Born on 20/03/1953, the patient is five
    // days short of 71, so 70; born on 15/03/1953, he turns 71 that very day.
    ListePatients l(
        {fiche(QStringLiteral("Madame"), QStringLiteral("ALBERT  Anne"), QStringLiteral("20/01/2019")),
         fiche(QStringLiteral("Monsieur"), QStringLiteral("BRUN  Marc"), QStringLiteral("20/03/1953")),
         fiche(QStringLiteral("Monsieur"), QStringLiteral("COLIN  Luc"), QStringLiteral("15/03/1953"))});
    l.f->show();
    const struct
    {
        const char* tape;
        const char* age;
    } cas[] = {
        {"alb", "né(e) le 20/01/2019   (5 ans et 1 mois)"},
        {"bru", "né(e) le 20/03/1953   (70 ans)"},
        {"col", "né(e) le 15/03/1953   (71 ans)"},
    };
    for (const auto& c : cas) {
        l.f->TxtCherche->setFocus();
        QTest::keyClick(l.f->TxtCherche, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(l.f->TxtCherche, QString::fromUtf8(c.tape));
        EXPECT_EQ(l.f->LblPatient->text(), QString::fromUtf8(c.age)) << c.tape;
    }

    l.avecFiche([&] { l.f->CmdNouveauPatient_Click(); },
                [&](FrmNouveauP& n) {
                    n.Opt[1]->setChecked(true);
                    tape(n, QStringLiteral("durand"), QStringLiteral("lea"), QStringLiteral("20/03/2023"));
                    n.CmdOK_Click();
                });
    // From 20/03/2023 to 15/03/2024 there are 361 days, which is 12 times 30 plus 1: the two
    // figures of this label.
    const QString bebe = QString::fromUtf8("né(e) le 20/03/2023   (12 mois et 1 jours)");
    EXPECT_EQ(l.f->LblPatient->text(), bebe);

    // The page is drawn from the program, not from the window, so OK must take the chosen patient
    // first.
    l.f->CmdOK_Click();
    CibleEnregistrement page;
    ImprimePatient(l.p, page);
    QStringList textes;
    for (const OperationDessin& op : page.textes())
        textes.append(op.texte);
    // The list is searched for a whole entry: the age line has to be drawn as a single text,
    // identical to the label of the list window.
    EXPECT_TRUE(textes.contains(bebe)) << textes.join(QLatin1Char('|')).toStdString();
}

TEST(FrmPatient, UnNouveauPatientEstEnregistreChoisiPuisPrisParOK)
{
    ListePatients l(kTrois);
    // Answers to the input boxes opened by CmdCI_Click further down, one precaution per box. The
    // empty third answer ends the series.
    l.dialogues.attendSaisie(QString::fromUtf8("Pénicilline")).texteContient("Cliquez sur annuler");
    l.dialogues.attendSaisie(QStringLiteral("Asthme"));
    l.dialogues.attendSaisie(QString());
    l.avecFiche([&] { l.f->CmdNouveauPatient_Click(); },
                [&](FrmNouveauP& n) {
                    EXPECT_TRUE(n.Opt[5]->isChecked());
                    EXPECT_EQ(n.CmdOK->Caption(), QStringLiteral("OK"));
                    n.Opt[0]->setChecked(true);
                    // Typed untidily on purpose. Runs of spaces inside the surname must shrink to
                    // one, because a double space is what separates surname from first name in the
                    // stored text: "de  la   fontaine" becomes "DE LA FONTAINE", then two spaces,
                    // then "Éloïse".
                    tape(n, QStringLiteral("de  la   fontaine"), QString::fromUtf8("éloïse"),
                         QStringLiteral("02/01/1953"), QStringLiteral("72.5"));
                    n.Txt[2]->setText(QStringLiteral("0612345678"));
                    n.Txt_LostFocus(2);
                    n.Txt[4]->setText(QStringLiteral("+33 6 12"));
                    n.Txt_LostFocus(4);
                    n.TxtAdrV->setPlainText(QStringLiteral("1 rue \"Haute\"\n75001 PARIS"));
                    n.CmdCI_Click();
                    n.CmdOK_Click();
                });
    EXPECT_EQ(l.lignes(), 4);
    EXPECT_EQ(l.choisie(), QString::fromUtf8("  DE LA FONTAINE  Éloïse"));
    // Read by the key the list holds for its selected line, so this also checks that the new
    // record's key reached the list.
    const auto stockee = Patients::litFiche(l.autrePoste, l.f->cleChoisie());
    ASSERT_TRUE(stockee);
    EXPECT_EQ(stockee->civilite, QStringLiteral("Monsieur"));
    EXPECT_EQ(stockee->nomSeul, QString::fromUtf8("DE LA FONTAINE  Éloïse"));
    // The decimal point typed as "72.5" is stored as a comma.
    EXPECT_EQ(stockee->poids, QStringLiteral("72,5"));
    // Precautions are kept in one field, joined by "*". Asthme comes first although it was typed
    // second.
    EXPECT_EQ(stockee->precautions, QString::fromUtf8("Asthme*Pénicilline"));
    // Ten plain digits are grouped in pairs; the second number, which starts with "+33", is kept
    // as typed.
    EXPECT_EQ(stockee->telephone, QStringLiteral("06 12 34 56 78"));
    EXPECT_EQ(stockee->telephone2, QStringLiteral("+33 6 12"));
    // The line feed of the edit box becomes CR LF in the base, and the quotes come through
    // unchanged.
    EXPECT_EQ(stockee->adresse, QStringLiteral("1 rue \"Haute\"\r\n75001 PARIS"));
    EXPECT_EQ(l.f->LblTitre->text(), QString::fromUtf8("Monsieur  DE LA FONTAINE  Éloïse"));
    EXPECT_EQ(l.f->LblPatient->text(), QString::fromUtf8("né(e) le 02/01/1953   (71 ans) - 72,5 kg"));

    // "OK" warns once of the precautions, then takes the patient.
    l.dialogues.attendMessage(Reponse::OK)
        .texte(QString::fromUtf8("Précautions à prendre en compte pour une prescription à\nDE LA FONTAINE  "
                                 "Éloïse\n\no   Asthme\no   Pénicilline\n"))
        .icone(Icone::Aucune);
    l.f->show();
    l.f->CmdOK_Click();
    EXPECT_FALSE(l.f->isVisible());
    EXPECT_EQ(l.p.DocumentCourant.DateOrdonnance, QStringLiteral("15/03/2024"));
    EXPECT_EQ(l.p.PatientCourant.NomSeulPatient, QString::fromUtf8("DE LA FONTAINE  Éloïse"));
    EXPECT_EQ(l.p.PatientCourant.ModePatient, 1);
    // Taking the patient resets the search to blanks, which also clears the selection. That is why
    // the second OK below, with nothing typed in between, asks for a name instead of taking the
    // same patient again.
    EXPECT_EQ(l.f->TxtCherche->text(), QStringLiteral("  "));
    l.dialogues.attendMessage(Reponse::OK)
        .texte(QString::fromUtf8("Sélectionnez un nom dans la liste,\nou enregistrez un nouveau patient."))
        .icone(Icone::Information);
    l.f->CmdOK_Click();
}

TEST(FrmNouveauP, UneSaisieFauteeEstRefuseeSansRienEnregistrer)
{
    // One faulty entry per row. 31/02/1990 has the right shape but is no real date, and a surname
    // made of spaces counts as missing. Messages are matched by a part of their text, so the short
    // rows need not repeat the whole sentence.
    const struct
    {
        const char* nom;
        const char* prenom;
        const char* naissance;
        const char* poids;
        const char* message;
        Icone icone;
        int boite; // 0 surname, 1 first name, 2 birth date, 3 weight
    } cas[] = {
        {"", "Jean", "01/01/1950", "", "Indiquez le nom du patient !", Icone::Information, 0},
        {"  ", "Jean", "01/01/1950", "", "Indiquez le nom du patient !", Icone::Information, 0},
        {"DUPONT", "", "01/01/1950", "", "Indiquez le prénom du patient !", Icone::Information, 1},
        {"DUPONT", "Jean", "31/02/1990", "",
         "Indiquez la date de naissance du patient\nau format jj/mm/aaaa "
         "(ex.: 20/03/1953) !",
         Icone::Information, 2},
        {"DUPONT", "Jean", "abc", "", "Indiquez la date de naissance", Icone::Information, 2},
        {"DUPONT", "Jean", "", "", "Indiquez la date de naissance", Icone::Information, 2},
        {"DUPONT", "Jean", "01/01/1950", "abc", "Valeur numérique attendue.", Icone::Critique, 3},
    };
    for (const auto& c : cas) {
        // A new base and program for each row, so that the row count must be 0 and one case cannot
        // leave a patient or an expected message to the next.
        ListePatients l;
        l.f->show();
        l.dialogues.attendMessage(Reponse::OK).texteContient(QString::fromUtf8(c.message)).icone(c.icone);
        l.avecFiche([&] { l.f->CmdNouveauPatient_Click(); },
                    [&](FrmNouveauP& n) {
                        n.show();
                        // Qt reports a focus widget only for the active window; without this the
                        // check below would compare with null.
                        QApplication::setActiveWindow(&n);
                        tape(n, QString::fromUtf8(c.nom), QString::fromUtf8(c.prenom),
                             QString::fromUtf8(c.naissance), QString::fromUtf8(c.poids));
                        n.CmdOK_Click();
                        EXPECT_TRUE(n.isVisible()) << c.message;
                        // Indexed by `boite`, not by the Txt index: the birth date sits in MEB, so
                        // position 2 is not Txt[2].
                        QWidget* boites[] = {n.Txt[0], n.Txt[1], n.MEB, n.Txt[3]};
                        EXPECT_EQ(QApplication::focusWidget(), boites[c.boite]) << c.message;
                        // The refused OK left the window open; cancelling is what lets the modal
                        // call return.
                        n.CmdAnnuler_Click();
                    });
        EXPECT_EQ(l.lignes(), 0) << c.message;
        EXPECT_EQ(l.p.PatientCourant.ModePatient, 3);
        EXPECT_TRUE(l.f->isVisible());
        l.dialogues.verifieTermine();
    }
}

// A walk-in patient is never stored: his birth date is optional (a word
// that is not a date is dropped) and his civility spelled in full.
TEST(FrmPatient, LePatientDePassageNEstPasEnregistre)
{
    ListePatients l(kTrois);
    l.f->show();
    l.avecFiche([&] { l.f->CmdPassage_Click(); },
                [&](FrmNouveauP& n) {
                    EXPECT_FALSE(n.Lbl->isVisible());
                    n.Opt[1]->setChecked(true);
                    tape(n, QStringLiteral("martin"), QStringLiteral("claire"), QString::fromUtf8("bientôt"));
                    n.CmdOK_Click();
                    // Without a birth date the page asks for the age, once.
                    l.dialogues.attendSaisie(QString()).titre(QStringLiteral("Age"));
                });
    // A reference, so the checks after the second opening see the program's current values, not
    // those of the first patient.
    const PatientCourant& patient = l.p.PatientCourant;
    EXPECT_EQ(patient.NomAffichePatient, QStringLiteral("Madame  MARTIN  Claire"));
    EXPECT_EQ(patient.NomSeulPatient, QStringLiteral("MARTIN  Claire"));
    EXPECT_EQ(patient.NaissancePatient, QString());
    // The weight box was left empty; it becomes "0", the same value as for a stored patient of
    // unknown weight.
    EXPECT_EQ(patient.PoidsPatient, QStringLiteral("0"));
    EXPECT_EQ(patient.ModePatient, 3);
    EXPECT_EQ(l.lignes(), 3);
    EXPECT_EQ(l.entrees().size(), 3);
    // The list window closes by itself once the walk-in patient is accepted: no OK in the list is
    // needed, unlike for a stored patient.
    EXPECT_FALSE(l.f->isVisible());
    EXPECT_EQ(l.p.DocumentCourant.DateOrdonnance, QStringLiteral("15/03/2024"));

    // Cancelled: the list window stays open.
    l.f->show();
    l.avecFiche([&] { l.f->CmdPassage_Click(); },
                [&](FrmNouveauP& n) {
                    // ModePatient is 2 while this window is open and is back to 3 after the
                    // cancellation.
                    EXPECT_EQ(patient.ModePatient, 2);
                    n.CmdAnnuler_Click();
                });
    EXPECT_EQ(patient.ModePatient, 3);
    EXPECT_TRUE(l.f->isVisible());
}

TEST(FrmPatient, ModifierRemplitLaFicheEtRetrouveLePatientParSaCle)
{
    ListePatients l(kTrois);
    // Setting the text runs the same search as typing it, so DUPRÉ is selected on return and her
    // key can be read at once.
    l.f->TxtCherche->setText(QStringLiteral("DUPR"));
    const qint32 cle = l.f->cleChoisie();
    l.avecFiche([&] { l.f->CmdModifier_Click(); },
                [&](FrmNouveauP& n) {
                    EXPECT_TRUE(n.Opt[1]->isChecked());
                    EXPECT_EQ(n.Txt[0]->text(), QString::fromUtf8("DUPRÉ"));
                    EXPECT_EQ(n.Txt[1]->text(), QStringLiteral("Alice"));
                    EXPECT_EQ(n.MEB->text(), QStringLiteral("02/02/1990"));
                    EXPECT_EQ(n.CmdOK->Caption(), QStringLiteral("Enregistrer"));
                    n.Txt[0]->setText(QStringLiteral("ZOLA"));
                    n.CmdOK_Click();
                });
    EXPECT_EQ(l.lignes(), 3);
    // The new name moves the record from the second line to the last. The selection has to follow
    // the key, since the old position now holds DURAND.
    EXPECT_EQ(l.entrees().last(), QStringLiteral("  ZOLA  Alice"));
    EXPECT_EQ(l.f->cleChoisie(), cle);
    EXPECT_EQ(l.f->LblTitre->text(), QStringLiteral("Madame  ZOLA  Alice"));

    l.dialogues.attendMessage(Reponse::OK)
        .texte(QStringLiteral("Quel patient modifier ?"))
        .icone(Icone::Information);
    // A blank search clears the selection, so Modifier has nobody to open. It answers with a
    // message and no record window appears, hence the direct call without avecFiche.
    l.f->TxtCherche->setText(QStringLiteral("  "));
    l.f->CmdModifier_Click();
}

TEST(FrmPatient, SupprimerDemandeEtEmporteLePatientEtSesOrdonnances)
{
    ListePatients l(kTrois);
    l.f->TxtCherche->setText(QStringLiteral("DURAND"));
    // The three spaces after "Supprimer" are one separator plus the two that begin a list entry.
    // The default button is Non, so pressing Enter by mistake deletes nothing.
    l.dialogues.attendMessage(Reponse::Non)
        .texte(QStringLiteral("Supprimer   DURAND  Paul, et les ordonnances associées ?"))
        .icone(Icone::Question)
        .defaut(Reponse::Non);
    l.f->CmdSupprime_Click();
    EXPECT_EQ(l.lignes(), 3);

    l.dialogues.attendMessage(Reponse::Oui);
    l.f->CmdSupprime_Click();
    EXPECT_EQ(l.lignes(), 2);
    EXPECT_EQ(l.entrees(), (QStringList{"  DUPONT  Jean", QString::fromUtf8("  DUPRÉ  Alice")}));

    // Deleted meanwhile from another workstation: reported, list read again.
    l.f->TxtCherche->setText(QStringLiteral("DUPONT"));
    // Binds the second connection to the record whose key is selected in the list, then deletes it
    // there. The window is not told, so it still shows DUPONT when Supprimer is clicked.
    ASSERT_TRUE(
        l.autrePoste.lieRequete(QStringLiteral("Patients"), QStringLiteral("Index"), l.f->cleChoisie()));
    ASSERT_TRUE(l.autrePoste.supprime());
    // The confirmation comes first, as for a patient who still exists; the absence is found only
    // when the deletion is tried, hence a second message.
    l.dialogues.attendMessage(Reponse::Oui);
    l.dialogues.attendMessage(Reponse::OK).texte(QStringLiteral("Ce patient n'existe plus."));
    l.f->CmdSupprime_Click();
    EXPECT_EQ(l.entrees(), (QStringList{QString::fromUtf8("  DUPRÉ  Alice")}));
}

TEST(FrmPatient, AnnulerNeLaissePlusAucunPatient)
{
    ListePatients l(kTrois);
    l.f->show();
    // Set to a non-zero value beforehand, otherwise the 0 expected after Annuler would prove
    // nothing. A patient is chosen next for the same reason.
    l.p.DocumentCourant.EtatDocument = 1;
    l.f->TxtCherche->setText(QStringLiteral("DUR"));
    l.f->CmdAnnule_Click();
    const PatientCourant& patient = l.p.PatientCourant;
    EXPECT_EQ(patient.NomAffichePatient, QString());
    EXPECT_EQ(patient.NomSeulPatient, QString());
    EXPECT_EQ(patient.PoidsPatient, QStringLiteral("0"));
    EXPECT_EQ(l.p.DocumentCourant.EtatDocument, 0);
    EXPECT_EQ(l.p.DocumentCourant.DateOrdonnance, QString());
    EXPECT_FALSE(l.f->isVisible());
    EXPECT_EQ(l.choisie(), QString());
}

// For a screenshot: the list with a patient chosen, then the record window
// of "Modifier" over it.
TEST(FrmPatient, DISABLED_MontreLesDeuxFenetres)
{
    QList<Patients::FichePatient> fiches = kTrois;
    fiches << fiche(QStringLiteral("Monsieur"), QString::fromUtf8("LE BRETON-D'ARMOR  Jean-François"),
                    QStringLiteral("12/05/1948"), QStringLiteral("81"),
                    QString::fromUtf8("Pénicilline*Asthme"));
    // Enough others for the list to scroll.
    for (const char* nom :
         {"LEBLANC  Marc",  "LEBON  Anne",   "LECLERC  Élise", "LEDUC  Paul",    "LEFEBVRE  Zoé",
          "LEGRAND  Luc",   "LEROY  Jean",   "MARTIN  Claire", "MOREAU  Éloïse", "PETIT  Louis",
          "ROUX  Chloé",    "SIMON  Hugo",   "THOMAS  Léa",    "ÉMERY  Noël",    "LAURENT  Inès",
          "BONNET  Théo",   "FAURE  Manon",  "GIRARD  Anaïs",  "ANDRÉ  Jules",   "MERCIER  Lucas",
          "BLANC  Camille", "GUERIN  Sarah", "BOYER  Nathan",  "GARNIER  Julie"})
        fiches << fiche(QStringLiteral("Madame"), QString::fromUtf8(nom), QStringLiteral("01/01/1970"));
    ListePatients l(fiches);
    l.f->show();
    // The space counts in the search: "le b" leads to LE BRETON-D'ARMOR, whereas LEBLANC and LEBON
    // do not begin with it.
    l.f->TxtCherche->setText(QStringLiteral("le b"));
    // Keeps events running for four seconds, so the list stays painted while it is captured.
    QTest::qWait(4000);
    QTimer::singleShot(0, l.f, [&] {
        FrmNouveauP* n = l.p.registre().existante<FrmNouveauP>();
        n->TxtAdrV->setPlainText(QStringLiteral("12 rue des Lilas\n69003 LYON"));
        n->Txt[2]->setText(QStringLiteral("04 78 12 34 56"));
        // The record window is the timer's context object: if it is closed by hand before the five
        // seconds are up, the timer is dropped instead of calling a deleted window.
        QTimer::singleShot(5000, n, [n] { n->CmdAnnuler_Click(); });
    });
    l.f->CmdModifier_Click();
}

// From the prescription window's "Nouvelle": the patient list, a new patient
// typed and stored, "OK", then the drug window: a drug given a posology in
// the posology editor, another with its own; "Créer Ordonnance", then
// "Imprimer" on "PDF" with the journal on. The page reads back with the
// patient, his age line, the drugs and their posologies, and the doctor's
// journal file holds the line of this print.
TEST(FrmPatient, DeNouvelleALaFicheEtALaPageImprimee)
{
    // The page is checked through an external tool; where it is not installed the test is skipped
    // rather than failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext absent";
    ListePatients l(kTrois);
    Programme& p = l.p;
    p.NomDocteur = QStringLiteral("Docteur ESSAI");
    p.Options.JournalActif = 1;
    p.Options.NomImprimante = QStringLiteral("PDF");
    p.EtatImpression.EtatChoixImprimante = 2;
    medicamentPropre(p, QStringLiteral("PARACETAMOL 500 mg gélule"), QStringLiteral("1 gélule"));
    medicamentPropre(p, QStringLiteral("AMOXICILLINE 1 g"), QStringLiteral("1 comprimé matin et soir"));
    FrmOrdo* ordo = p.fenetre<FrmOrdo>();
    ordo->resize(900, 860);
    ordo->show();
    const QString pdf = l.dossier.fichier(QStringLiteral("ordonnance.pdf"));
    ordo->imprimantes().setFichierPdf(pdf);

    bool listeVue = false;
    bool medicamentsVus = false;
    bool posologieVue = false;
    // The drug window, modal once "OK" has taken the patient. The page drawn
    // on the way and the tree filled as it shows let timers run: the doctor
    // acts once the tree is there, one turn of the window's own loop later.
    std::function<void()> ordonnance;
    bool arbreRempli = false;
    // Polls until the drug window is ready. While the tree is not filled it comes back after 10
    // ms; the first pass that finds it filled only sets `arbreRempli` and comes back after 0 ms;
    // the next pass acts.
    ordonnance = [&] {
        FrmMedoc* m = p.registre().existante<FrmMedoc>();
        if (!m || !m->isVisible() || p.ArbreMedicaments.EtatArbre != 2 || !arbreRempli) {
            arbreRempli = m && m->isVisible() && p.ArbreMedicaments.EtatArbre == 2;
            QTimer::singleShot(arbreRempli ? 0 : 10, l.f, ordonnance);
            return;
        }
        medicamentsVus = true;
        ASSERT_EQ(p.ArbreMedicaments.Noeuds.nombre(), 2);
        // The tree is in alphabetical order, so node 1 is PARACETAMOL although it was created
        // first, and node 0 is AMOXICILLINE.
        clicNoeud(m, 1);
        ASSERT_EQ(m->TxtMedoc->text(), QStringLiteral("PARACETAMOL 500 mg gélule"));
        // Armed before LblPoso_Click, which opens the posology editor modally. Its CmdAjouter both
        // closes the editor and adds the drug with the posology composed there, so the drug window
        // adds only AMOXICILLINE afterwards.
        QTimer::singleShot(0, m, [&] {
            FrmPoso* poso = p.registre().existante<FrmPoso>();
            ASSERT_NE(poso, nullptr);
            posologieVue = poso->isVisible();
            poso->CboP[0]->setCurrentText(QStringLiteral("gélule(s)"));
            poso->CboP[1]->setCurrentText(QStringLiteral("2"));
            poso->CmdAjouter_Click();
        });
        m->LblPoso_Click();
        clicNoeud(m, 0);
        m->CmdAjouter_Click(1);
        m->CmdOrdo_Click();
    };
    // The whole scenario runs inside CmdNouvelle_Click below: this timer fires in the loop of the
    // patient list it opens, and the later steps are nested in turn.
    QTimer::singleShot(0, l.f, [&] {
        listeVue = l.f->isVisible();
        l.avecFiche([&] { l.f->CmdNouveauPatient_Click(); },
                    [&](FrmNouveauP& n) {
                        n.Opt[1]->setChecked(true);
                        tape(n, QStringLiteral("bernard"), QStringLiteral("lucie"),
                             QStringLiteral("02/11/1950"), QStringLiteral("62"));
                        n.CmdOK_Click();
                    });
        // Must be armed before the OK of the next line, which opens the drug window and does not
        // return until that window closes.
        QTimer::singleShot(0, l.f, ordonnance);
        l.f->CmdOK_Click();
    });
    ordo->CmdNouvelle_Click();
    // The ASSERTs inside the lambdas leave only their own lambda; these flags show that each
    // window was really reached.
    EXPECT_TRUE(listeVue);
    EXPECT_TRUE(medicamentsVus);
    EXPECT_TRUE(posologieVue);
    EXPECT_FALSE(l.f->isVisible());
    EXPECT_FALSE(p.fenetre<FrmMedoc>()->isVisible());
    EXPECT_EQ(l.lignes(), 4);
    EXPECT_EQ(p.PatientCourant.NomAffichePatient, QStringLiteral("Madame  BERNARD  Lucie"));
    ASSERT_EQ(p.OrdonnanceEnCours.NbMedZone1, 2);

    QTest::mouseClick(ordo->CmdImprime[0], Qt::LeftButton);
    ASSERT_EQ(ordo->imprimantes().dernierPdf(), pdf);
    QProcess lecture;
    lecture.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(lecture.waitForFinished(20000));
    // The -layout option pads columns with spaces. Runs are reduced to one, which is why the name
    // is looked for as "Madame BERNARD Lucie" and not with its usual double spaces.
    const QString page = QString::fromUtf8(lecture.readAllStandardOutput())
                             .replace(QRegularExpression(QStringLiteral(" +")), " ");
    // Checked in reading order: the drugs follow the order in which they were added, not that of
    // the tree. Born on 02/11/1950, the patient is still 73 in March 2024.
    verifieDansLOrdre(page, {QStringLiteral("Madame BERNARD Lucie"), QStringLiteral("(73 ans)"),
                             QStringLiteral("PARACETAMOL 500 mg"), QStringLiteral("2 gélule(s) le matin"),
                             QStringLiteral("AMOXICILLINE 1 g"), QStringLiteral("1 comprimé matin et soir")});
    // One line per print, its fields separated by "*" and ended by CR LF. Drug names lose their
    // spaces while the patient's name keeps them. The comparison is made on Latin-1 bytes, where
    // "é" takes one byte, so a journal written in UTF-8 would fail.
    EXPECT_EQ(
        DossierTemporaire::lit(p.Chemins.RepMedecin + QStringLiteral("/Journal_Docteur ESSAI.log")),
        QString::fromUtf8("15/03/2024*BERNARD  Lucie*02/11/1950*PARACETAMOL500mggélule*AMOXICILLINE1g\r\n")
            .toLatin1());
}
