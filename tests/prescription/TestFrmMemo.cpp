// The memorised prescriptions window, reached from the drug window's link,
// and the prescription window's "Enregistrer" and "Supprimer".
#include "app/Branchements.h"
#include "app/Programme.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/TablesMedicaments.h"
#include "platform/BaseDonnees.h"
#include "platform/Imprimantes.h"
#include "platform/ListesUi.h"
#include "platform/PanneauDegrade.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmMemo.h"
#include "prescription/FrmOrdo.h"
#include "tests/support/Capture.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/PageLue.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

// GoogleTest finds this printer by argument-dependent lookup, which searches the global namespace
// because QString lives there. It therefore has to stay outside the anonymous namespace below, or
// failure messages would fall back to another way of printing a QString. Being static, it stays
// private to this test program source.
static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

// The long form, with two spaces between the parts, is both the name given to the current patient
// and the name stored in the rows of her prescriptions. The two must be identical for her list to
// be filled. The window's caption shows the shortened "Mme" instead.
const QString Patiente = QStringLiteral("Madame  MARTIN  Claire");
const QString NaissancePatiente = QStringLiteral("02/11/1950");

// A prescription window and its drug window over a working base of their
// own, with a chosen doctor, wired as the program wires them; the test
// writes and reads Medoc.mdb as another workstation would.
struct Memo
{
    // Declaration order matters here: p is built with a reference to d, so d must come first.
    // Destruction runs backwards, so the folder object outlives the database connection and the
    // program that use the files in it.
    DossierTemporaire dossier;
    DialoguesScriptes d;
    Programme p{d};
    BaseDonnees autrePoste;
    // Both windows are obtained from p in the constructor and are not owned by this struct, so
    // nothing here deletes them.
    FrmOrdo* f = nullptr;
    FrmMedoc* medoc = nullptr;

    // The default base type is "BIP". The tests in which the conversion of an old prescription is
    // offered pass "VDE" instead.
    explicit Memo(const QString& typeBase = QStringLiteral("BIP"))
    {
        // The test works on its own copy because it adds and deletes rows. QFile::copy carries the
        // permissions of the source over, so a read-only Medoc.mdb would give a read-only copy;
        // the owner's write permission is set before the base is opened.
        const QString copie = dossier.fichier(QStringLiteral("Medoc.mdb"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), copie));
        QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(autrePoste.ouvre(copie));
        // A doctor counts as chosen while RepMedecin is not empty. The cases about a missing
        // doctor clear that path, and the commands then answer with "Choisissez d'abord un médecin
        // utilisateur."
        QDir(dossier.chemin()).mkdir(QStringLiteral("DR ESSAI"));
        p.Chemins.RepBase = dossier.chemin();
        p.Chemins.RepDonnees = dossier.chemin();
        p.Chemins.RepMedecin = dossier.fichier(QStringLiteral("DR ESSAI"));
        p.Chemins.RepProgramme = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT);
        p.BasePharmacie.TypeBase = typeBase;
        p.FiltrePages = 255;
        // The day is fixed so that nothing in the tests depends on the date they are run.
        p.Aujourdhui = [] { return QDate(2024, 3, 15); };
        // The hooks are wired before the windows are fetched. AfficheFenetrePatient is replaced
        // after this call, so the empty function is the one left in place.
        brancheFenetres(p);
        // The patient list is not part of these tests.
        p.AfficheFenetrePatient = [] {};
        f = p.fenetre<FrmOrdo>();
        medoc = p.fenetre<FrmMedoc>();
    }
    ~Memo()
    {
        // The destructor's body runs before the members are destroyed, so the windows are hidden
        // while p and everything else they refer to still exist.
        medoc->hide();
        f->hide();
    }
    void patiente()
    {
        p.PatientCourant.NomAffichePatient = Patiente;
        p.PatientCourant.NaissancePatient = NaissancePatiente;
        p.PatientCourant.ModePatient = 1;
    }
    // A memorised prescription as stored: its index row, and one line per
    // text (zone 1), with the key flag given.
    void stocke(const QString& titre, const QString& nom, int ald, const QStringList& textes, int valide = 1)
    {
        // The name "*" marks a general prescription, whose date column holds "0". For example,
        // stocke("Otite", "*", 0, {"OTITE"}) writes the index row Otite, *, 0, "0", whereas a
        // patient's row carries the birth date 02/11/1950 in that column.
        const QString date = nom == QStringLiteral("*") ? QStringLiteral("0") : NaissancePatiente;
        ASSERT_TRUE(autrePoste.lieTable(QStringLiteral("ListeOrdos")));
        ASSERT_TRUE(autrePoste.ajoute());
        const QVariantList index{titre, nom, ald, date};
        // Fields are written by position, so the order in this list must follow the columns of
        // ListeOrdos: title, name, ALD flag, date. The row is opened by ajoute() and kept by
        // enregistre().
        for (int i = 0; i < index.size(); ++i)
            autrePoste.ecritChamp(i, index[i]);
        ASSERT_TRUE(autrePoste.enregistre());
        for (const QString& texte : textes) {
            ASSERT_TRUE(autrePoste.lieTable(QStringLiteral("OrdoEnr")));
            ASSERT_TRUE(autrePoste.ajoute());
            // The order again follows the table's columns. The title, name and date repeat those
            // of the index row, since the two tables are tied together by these values. The last
            // field is the key flag: with 0, a load on a "VDE" base leads to the conversion offer.
            const QVariantList ligne{titre,   texte, QStringLiteral("poso ") + texte, 1, nom, date,
                                     3676689, valide};
            for (int i = 0; i < ligne.size(); ++i)
                autrePoste.ecritChamp(i, ligne[i]);
            ASSERT_TRUE(autrePoste.enregistre());
        }
    }
    QStringList titres(const QString& table)
    {
        // The result holds one title per row, in table order. For OrdoEnr that means one per line
        // of prescription, so a prescription of two lines gives its title twice. The table is
        // bound again at each call, and autrePoste stays bound to it afterwards. EXPECT is used
        // because ASSERT cannot return from a function that gives a value.
        QStringList t;
        EXPECT_TRUE(autrePoste.lieTable(table));
        for (autrePoste.premier(); !autrePoste.finDesLignes(); autrePoste.suivant())
            t << autrePoste.champ(0).toString();
        return t;
    }
    // Runs `dansFenetre` in the list window once one is shown.
    void quandListe(const std::function<void(FrmMemo&)>& dansFenetre)
    {
        // The click that opens the list window does not return until that window is closed, so the
        // action has to be scheduled beforehand and run from the event loop turning inside the
        // click. With medoc as the timer's context, the call is dropped if that window is
        // destroyed first. The action is copied into the lambda, so it survives the return of this
        // method.
        QTimer::singleShot(0, medoc, [this, dansFenetre] {
            FrmMemo* memo = p.registre().existante<FrmMemo>();
            if (!memo || !memo->isVisible()) {
                // The window may not exist yet, or may exist without being shown. The method then
                // schedules itself again for the next turn of the event loop instead of blocking
                // it.
                quandListe(dansFenetre);
                return;
            }
            dansFenetre(*memo);
        });
    }
    // The drug window's link, with `dansFenetre` acting in the list window.
    void ouvreListe(const std::function<void(FrmMemo&)>& dansFenetre)
    {
        // The flag tells a window that opened from a click that returned at once, in which case
        // the expectations inside dansFenetre would never have run. The lambda refers to locals of
        // this method, so it has to run before the click below returns.
        bool vue = false;
        quandListe([&](FrmMemo& w) {
            vue = true;
            dansFenetre(w);
        });
        medoc->LblOrdoMem_Click();
        EXPECT_TRUE(vue);
        // The window must leave the registry when it closes, so the next opening starts from a new
        // one filled again from the base.
        EXPECT_FALSE(p.registre().estChargee<FrmMemo>()) << "destroyed once closed";
    }
    QStringList lignes(int zone) const
    {
        QStringList t;
        const ListeZone& l = p.OrdonnanceEnCours.liste(zone);
        // The text is read from the record behind the entry, not from the entry itself, which also
        // carries spacing and a key. The order is that of the zone's list.
        for (int i = 0; i < l.nombre(); ++i)
            t << p.OrdonnanceEnCours.ligneDeEntree(zone, i)->TexteLigne;
        return t;
    }
};

QStringList textes(const ListeTrieeUi* l)
{
    QStringList t;
    for (int i = 0; i < l->nombre(); ++i)
        t << l->texte(i);
    return t;
}

// What a mouse does on an entry of a list.
void clique(ListeTrieeUi* l, int ligne, Qt::MouseButton bouton = Qt::LeftButton)
{
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list widget. The entry has to be laid out in the visible part of the list for its centre to
    // be hit.
    const QRect r = l->visualItemRect(l->item(ligne));
    QTest::mouseClick(l->viewport(), bouton, {}, r.center());
}

// The press of a double click selects the entry; the double click follows.
void doubleClique(ListeTrieeUi* l, int ligne)
{
    clique(l, ligne);
    const QPointF centre = l->visualItemRect(l->item(ligne)).center();
    QMouseEvent double_(QEvent::MouseButtonDblClick, centre, l->viewport()->mapToGlobal(centre),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent is synchronous: the handler, including a load that closes the window, has finished
    // when it returns. Nothing touches the list after this line for that reason.
    QCoreApplication::sendEvent(l->viewport(), &double_);
}

} // namespace

// Both lists sorted and numbered, the patient's caption with the short name;
// the window as the doctor sees it (KELVORA_CAPTURE keeps it on screen).
// A pick then "Editer" loads the general one picked, after the lines there.
TEST(FrmMemo, LesDeuxListesNumeroteesPuisEditer)
{
    Memo m;
    m.patiente();
    // The titles are chosen to show the sort ignores case: "angine" must come before "Otite",
    // although a lowercase letter follows the capitals in a plain comparison. The prescription of
    // M. DURAND must appear in neither list.
    m.stocke(QStringLiteral("Otite"), QStringLiteral("*"), 0, {"OTITE"});
    m.stocke(QStringLiteral("angine"), QStringLiteral("*"), 0, {"ANGINE"});
    m.stocke(QStringLiteral("2-Test"), QStringLiteral("*"), 0, {"TEST A", "TEST B"});
    m.stocke(QStringLiteral("Suivi tension"), Patiente, 1, {"SUIVI"});
    m.stocke(QStringLiteral("Autre patient"), QStringLiteral("M.  DURAND  Paul"), 0, {"DURAND"});
    m.p.OrdonnanceEnCours.ajouteLigne(1, {QStringLiteral("DEJA LA"), QString()}, QStringLiteral("  DEJA LA"));
    // On screen, over the drug window it is opened from.
    if (dureeCaptureMs() > 0)
        m.medoc->show();
    m.ouvreListe([&](FrmMemo& w) {
        EXPECT_EQ(textes(w.LstMemo[0]), (QStringList{"1- 2-Test", "2- angine", "3- Otite"}));
        EXPECT_EQ(textes(w.LstMemo[1]), (QStringList{"1- Suivi tension"}));
        EXPECT_EQ(w.HLB->legende(), QStringLiteral("Ordonnances pour Mme  MARTIN  Claire"));
        EXPECT_EQ(w.HLBPanel2->legende(), QStringLiteral("Ordonnances générales"));
        EXPECT_EQ(w.size(), QSize(375, 271));
        // The patient's entry is picked first, then the general one. The second pick must undo the
        // first, or "Editer" would have two candidates.
        clique(w.LstMemo[1], 0);
        clique(w.LstMemo[0], 0);
        EXPECT_EQ(w.LstMemo[1]->indexCourant(), -1) << "a pick clears the other list";
        // Focus can be observed only when the window is active, which a test platform may not
        // grant. The second half of the condition lets the check pass in that case.
        EXPECT_TRUE(w.CmdEditer->hasFocus() || !w.isActiveWindow());
        laissePourCapture(&w);
        w.CmdEditer_Click();
    });
    EXPECT_EQ(m.lignes(1), (QStringList{"DEJA LA", "TEST A", "TEST B"}));
    // The shown entry was "1- 2-Test". Just the number added by the list is removed, so a title
    // that itself starts with a digit and a dash comes back whole.
    EXPECT_EQ(m.p.OrdoMemorisee.TitreOrdoMem, QStringLiteral("2-Test"));
    EXPECT_TRUE(m.p.OrdoMemorisee.PorteeOrdoMem.Generale);
    EXPECT_TRUE(m.p.OrdoMemorisee.OrdoMemChargee);
    // The prescription window is never shown in this test, so isVisible() would be false whatever
    // the mark's state. isVisibleTo() tells whether it would appear if its window were shown.
    EXPECT_TRUE(m.f->ImgMemo->isVisibleTo(m.f));
}

// With no patient: the general ones alone, the caption as designed; a load
// without a pick says so; the right button closes the window; "A savoir"
// tells how to delete. With nothing stored the window does not open.
TEST(FrmMemo, SansPatientSansChoixEtFermetures)
{
    Memo m;
    m.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral("Aucun modèle d'ordonnance n'est enregistré."))
        .icone(Icone::Information);
    m.medoc->LblOrdoMem_Click();
    EXPECT_FALSE(m.p.registre().estChargee<FrmMemo>());
    m.d.verifieTermine();

    m.stocke(QStringLiteral("Otite"), QStringLiteral("*"), 0, {"OTITE"});
    m.stocke(QStringLiteral("Suivi"), Patiente, 0, {"SUIVI"});
    // The two answers are queued in the order the boxes come: the first belongs to "Editer"
    // without a pick, the second to the "A savoir" label.
    m.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral("Sélectionnez une ordonnance ."))
        .icone(Icone::Information);
    m.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral(
            "Pour supprimer une ordonnance enregistrée, il faut la sélectionner dans la liste, et "
            "taper sur la touche 'Suppr' du clavier."))
        .icone(Icone::Information);
    m.ouvreListe([&](FrmMemo& w) {
        EXPECT_EQ(textes(w.LstMemo[0]), (QStringList{"1- Otite"}));
        EXPECT_EQ(w.LstMemo[1]->nombre(), 0);
        EXPECT_EQ(w.HLB->legende(), QStringLiteral("Ordonnances spécifiques au patient"));
        w.CmdEditer_Click();
        EXPECT_TRUE(w.isVisible());
        QTest::mouseClick(w.lblAS, Qt::LeftButton);
        // With nothing selected, Suppr must stay silent: no question is scripted for it. The right
        // click that follows closes the window, so the lambda needs no CmdQuitter_Click.
        QTest::keyClick(w.LstMemo[0], Qt::Key_Delete);
        clique(w.LstMemo[0], 0, Qt::RightButton);
    });
    m.d.verifieTermine();
    EXPECT_TRUE(m.lignes(1).isEmpty());
    EXPECT_FALSE(m.p.OrdoMemorisee.OrdoMemChargee);
}

// Suppr deletes the entry selected, by the keys as well as by the mouse, in
// its own scope only, after its question; the other entries keep their
// numbers; the last one gone, the window says so and closes. Other keys do
// nothing. The loaded one stays marked as loaded.
TEST(FrmMemo, SupprEfface)
{
    Memo m;
    m.patiente();
    m.stocke(QStringLiteral("Otite"), QStringLiteral("*"), 0, {"OTITE G"});
    m.stocke(QStringLiteral("angine"), QStringLiteral("*"), 0, {"ANGINE"});
    // The title "Otite" exists in both scopes, so a deletion made by title alone would remove both
    // prescriptions. Their line texts, "OTITE G" and "OTITE S", tell which one is left.
    m.stocke(QStringLiteral("Otite"), Patiente, 0, {"OTITE S"});
    m.p.OrdoMemorisee.OrdoMemChargee = true;
    // "Non" must be the default button, so that pressing Enter straight after Suppr deletes
    // nothing.
    const auto supprimer = [&m](const char* titre, Reponse r) {
        m.d.attendMessage(r)
            .texte(QStringLiteral("Supprimer  ") + QString::fromUtf8(titre) + QStringLiteral("  ?"))
            .icone(Icone::Question)
            .defaut(Reponse::Non);
    };
    // The script follows the keys below: angine refused, angine accepted, the patient's Otite,
    // then the general Otite. The closing message comes after the fourth question, when both lists
    // are empty.
    supprimer("angine", Reponse::Non);
    supprimer("angine", Reponse::Oui);
    supprimer("Otite", Reponse::Oui);
    supprimer("Otite", Reponse::Oui);
    m.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral("Plus d'ordonnance enregistrée !"))
        .icone(Icone::Information);
    m.ouvreListe([&](FrmMemo& w) {
        ListeTrieeUi* generales = w.LstMemo[0];
        generales->setFocus();
        // Chosen with the keys.
        generales->setCurrentRow(0);
        // A letter must neither raise a question nor move the selection, since the next question
        // is still expected to name angine. That first Suppr is refused and leaves the entry
        // selected, so the second one asks about it again.
        QTest::keyClick(generales, Qt::Key_A);
        QTest::keyClick(generales, Qt::Key_Delete);
        QTest::keyClick(generales, Qt::Key_Delete);
        // The remaining entry keeps the number 2 although it is now at row 0, which is why the
        // later click uses index 0.
        EXPECT_EQ(textes(generales), (QStringList{"2- Otite"}));
        EXPECT_EQ(m.titres(QStringLiteral("ListeOrdos")), (QStringList{"Otite", "Otite"}));
        // The patient's own one, by the mouse: the general one of that title stays.
        clique(w.LstMemo[1], 0);
        // The key is sent to the window, not to a list, so the deletion has to follow the selected
        // entry and not the widget that receives the key.
        QTest::keyClick(&w, Qt::Key_Delete);
        EXPECT_EQ(m.titres(QStringLiteral("OrdoEnr")), (QStringList{"Otite"}));
        // Both prescriptions had the same title, so the list of titles cannot say which was
        // deleted. The line's own text does.
        ASSERT_TRUE(m.autrePoste.lieTable(QStringLiteral("OrdoEnr")));
        EXPECT_EQ(m.autrePoste.champ(1).toString(), QStringLiteral("OTITE G"));
        clique(generales, 0);
        QTest::keyClick(generales, Qt::Key_Delete);
    });
    m.d.verifieTermine();
    EXPECT_TRUE(m.titres(QStringLiteral("ListeOrdos")).isEmpty());
    EXPECT_TRUE(m.titres(QStringLiteral("OrdoEnr")).isEmpty());
    EXPECT_TRUE(m.p.OrdoMemorisee.OrdoMemChargee);
}

// Loading appends: twice gives the lines twice; the ALD flag of the one
// loaded sets the drug window's box either way; one deleted meanwhile on
// another workstation is reported and nothing is loaded.
TEST(FrmMemo, ChargerAjouteEtSuitLeDrapeauALD)
{
    Memo m;
    m.stocke(QStringLiteral("ALD"), QStringLiteral("*"), 1, {"A1", "A2"});
    m.stocke(QStringLiteral("Simple"), QStringLiteral("*"), 0, {"S1"});
    for (int fois = 0; fois < 2; ++fois)
        m.ouvreListe([](FrmMemo& w) { doubleClique(w.LstMemo[0], 0); });
    EXPECT_EQ(m.lignes(1), (QStringList{"A1", "A2", "A1", "A2"}));
    EXPECT_TRUE(m.medoc->ChkALD->isChecked());
    EXPECT_TRUE(m.p.OrdonnanceEnCours.ChkALD);
    // There is one "*1" for each line of the latest load. After two loads the prescription has
    // four lines, but the flags still describe two, so they are rebuilt at each load and not
    // appended.
    EXPECT_EQ(m.p.OrdoMemorisee.DrapeauxOrdoMem, QStringLiteral("*1*1"));
    m.ouvreListe([](FrmMemo& w) { doubleClique(w.LstMemo[0], 1); });
    EXPECT_FALSE(m.medoc->ChkALD->isChecked());
    EXPECT_FALSE(m.p.OrdonnanceEnCours.ChkALD);
    // The count is 2 + 2 lines from the two loads of "ALD", plus 1 from "Simple".
    EXPECT_EQ(m.lignes(1).size(), 5);

    m.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral("Cette ordonnance mémorisée n'existe plus."))
        .icone(Icone::Information);
    m.ouvreListe([&](FrmMemo& w) {
        // The lines are removed while the list window is already open, so it still shows both
        // titles. The rows of ListeOrdos stay, which leaves a title without any line behind it.
        // The row set is refreshed after each deletion so that the loop's test sees the table as
        // it now stands.
        ASSERT_TRUE(m.autrePoste.lieTable(QStringLiteral("OrdoEnr")));
        while (m.autrePoste.aDesLignes()) {
            m.autrePoste.premier();
            ASSERT_TRUE(m.autrePoste.supprime());
            ASSERT_TRUE(m.autrePoste.rafraichit());
        }
        // The earlier loads had set this flag. It is reset so that the check at the end proves the
        // failed load does not set it.
        m.p.OrdoMemorisee.OrdoMemChargee = false;
        doubleClique(w.LstMemo[0], 0);
        // A failed load leaves the window open for another choice, so the test has to close it for
        // the click in ouvreListe to return.
        EXPECT_TRUE(w.isVisible());
        w.CmdQuitter_Click();
    });
    EXPECT_EQ(m.lignes(1).size(), 5);
    EXPECT_FALSE(m.p.OrdoMemorisee.OrdoMemChargee);
}

// An old memorised prescription loaded from a drug database: once the window
// has closed the conversion is offered; accepted, and editing again asked
// for, the lines are emptied and the list window opens again; the second
// load brings valid keys, and no offer comes after it.
TEST(FrmMemo, ConversionPuisListeDeNouveau)
{
    Memo m(QStringLiteral("VDE"));
    m.stocke(QStringLiteral("Vieille"), QStringLiteral("*"), 0, {"ZOCOR"}, 0);
    // The three boxes come in this order: the offer to convert, the confirmation, then the
    // question whether to edit again. Answering Oui to the last one is what brings the second
    // window.
    m.d.attendMessage(Reponse::Oui).texteContient(QStringLiteral("avant la version 2.0.0"));
    m.d.attendMessage(Reponse::OK).texteContient(QStringLiteral("Modifications enregistrées !"));
    m.d.attendMessage(Reponse::Oui).texteContient(QStringLiteral("Poursuivre?"));
    int ouvertures = 0;
    QStringList avantSecondeOuverture;
    // A std::function is needed because the action passes itself on to quandListe, which a lambda
    // held in an auto variable could not do. It is captured by reference and must live until
    // ouvreListe returns.
    std::function<void(FrmMemo&)> dansFenetre = [&](FrmMemo& w) {
        // The second window opens inside the same LblOrdoMem_Click as the first, so its action is
        // scheduled before the double click that leads there. On the second pass the lines are
        // recorded before loading, to see whether they had been emptied.
        if (++ouvertures == 1)
            m.quandListe(dansFenetre);
        else
            avantSecondeOuverture = m.lignes(1);
        doubleClique(w.LstMemo[0], 0);
    };
    m.ouvreListe(dansFenetre);
    m.d.verifieTermine();
    EXPECT_EQ(ouvertures, 2);
    EXPECT_TRUE(avantSecondeOuverture.isEmpty()) << "emptied before the list came again";
    // Loading appends, so a prescription that had not been emptied in between would show ZOCOR
    // twice.
    EXPECT_EQ(m.lignes(1), (QStringList{"ZOCOR"}));
    EXPECT_EQ(m.p.OrdoMemorisee.DrapeauxOrdoMem, QStringLiteral("*1"));
}

// The doctor's way: a prescription composed in the drug window (a drug in
// each zone of an ALD prescription), saved from the prescription window,
// "Nouvelle", the memorised one loaded back through the list window, the
// page drawn and printed on "PDF"; then "Supprimer" deletes it.
TEST(FrmMemo, ComposeeEnregistreeRechargeeEtImprimee)
{
    Memo m;
    Programme& p = m.p;
    FrmMedoc* medoc = m.medoc;
    // These are drugs of the doctor's own, added straight to the base. The tree does not know them
    // until RemplitArbre is called, and the count of two nodes is asserted because the clicks
    // below address the rows by index.
    for (const auto& [nom, poso] : {std::pair{"AMOXICILLINE 1 g comprimé", "1 comprimé matin et soir"},
                                    std::pair{"PARACETAMOL 500 mg gélule", "1 gélule si douleur"}}) {
        qint32 num = 0;
        ASSERT_TRUE(medoc->Data.ouvre(p.Chemins.RepBase));
        ASSERT_TRUE(TablesMedicaments::ajouteMedicamentPropre(medoc->Data, QString::fromUtf8(nom),
                                                              QString::fromUtf8(poso), num));
    }
    medoc->RemplitArbre();
    ASSERT_EQ(p.ArbreMedicaments.Noeuds.nombre(), 2);
    medoc->ChkALD->setChecked(true);
    for (int zone : {1, 2}) {
        // Zone 1 takes the drug of row 0 and zone 2 that of row 1, so the two zones can be told
        // apart after the reload.
        const QRect r = medoc->TV->visualRect(medoc->TV->model()->index(zone - 1, 0));
        QTest::mouseClick(medoc->TV->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
        medoc->CmdAjouter_Click(zone);
    }
    ASSERT_EQ(m.lignes(1).size() + m.lignes(2).size(), 2);

    // No patient is set, so the title is the one thing asked: no question about a prescription
    // specific to a patient is scripted.
    m.d.attendSaisie(QStringLiteral("Angine"));
    m.f->CmdEnr_Click();
    m.d.verifieTermine();
    EXPECT_EQ(m.titres(QStringLiteral("ListeOrdos")), (QStringList{"Angine"}));
    EXPECT_TRUE(m.f->ImgMemo->isVisibleTo(m.f));

    m.f->CmdNouvelle_Click();
    EXPECT_TRUE(m.lignes(1).isEmpty());
    EXPECT_FALSE(medoc->ChkALD->isChecked());
    EXPECT_FALSE(m.f->ImgMemo->isVisibleTo(m.f));

    m.ouvreListe([](FrmMemo& w) { doubleClique(w.LstMemo[0], 0); });
    EXPECT_TRUE(medoc->ChkALD->isChecked());
    EXPECT_EQ(m.lignes(1), (QStringList{QString::fromUtf8("AMOXICILLINE 1 g comprimé")}));
    EXPECT_EQ(m.lignes(2), (QStringList{QString::fromUtf8("PARACETAMOL 500 mg gélule")}));
    EXPECT_TRUE(m.f->ImgMemo->isVisibleTo(m.f));
    medoc->CmdOrdo_Click();
    EXPECT_EQ(p.OrdonnanceEnCours.NbMedZone1 + p.OrdonnanceEnCours.NbMedZone2, 2);

    // The printed text is checked only where pdftotext is installed. Elsewhere the block is
    // skipped and the rest of the test still runs.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
        p.EtatImpression.EtatChoixImprimante = 2;
        ASSERT_TRUE(m.f->imprimantes().choisit(QStringLiteral("PDF")));
        m.f->imprimantes().setFichierPdf(m.dossier.fichier(QStringLiteral("ordonnance.pdf")));
        m.f->CmdImprime_Click(0);
        QProcess lecture;
        lecture.start(pdftotext,
                      {QStringLiteral("-layout"), m.f->imprimantes().dernierPdf(), QStringLiteral("-")});
        ASSERT_TRUE(lecture.waitForFinished(20000));
        // The -layout option pads with spaces to imitate the page, so runs of spaces are reduced
        // to one before comparing. Line breaks are kept.
        const QString lu = QString::fromUtf8(lecture.readAllStandardOutput())
                               .replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
        verifieDansLOrdre(
            lu, {QStringLiteral("AMOXICILLINE 1 g comprimé"), QStringLiteral("1 comprimé matin et soir"),
                 QStringLiteral("PARACETAMOL 500 mg gélule"), QStringLiteral("1 gélule si douleur")});
    }

    // Two separate confirmations are expected: the first deletes from the base, the second clears
    // the prescription on screen as "Nouvelle" does.
    m.d.attendMessage(Reponse::Oui).texte(QStringLiteral("Supprimer Angine des ordonnances mémorisées ?"));
    m.d.attendMessage(Reponse::Oui).texte(QStringLiteral("Voulez-vous effacer l'ordonnance actuelle ?"));
    m.f->CmdSupp_Click();
    m.d.verifieTermine();
    EXPECT_TRUE(m.titres(QStringLiteral("ListeOrdos")).isEmpty());
    EXPECT_TRUE(m.titres(QStringLiteral("OrdoEnr")).isEmpty());
    EXPECT_FALSE(m.f->ImgMemo->isVisibleTo(m.f));
    EXPECT_TRUE(m.lignes(1).isEmpty()) << "\"Nouvelle\" emptied the prescription";
}

namespace {

// One dialog a case expects: a message box (its text, icon, buttons, the
// button Enter presses, the answer given), or the input box (with its
// title, and the text typed).
struct Boite
{
    // The members are filled by position, so their order matters to the table of cases. The
    // defaults describe an information box with a single OK button, which lets such a box be
    // written as its text alone.
    QString texte;
    Icone icone = Icone::Information;
    Dialogues::Boutons boutons = Dialogues::Boutons::OK;
    Reponse defaut = Reponse::OK;
    Reponse reponse = Reponse::OK;
    // A value here, even an empty string, makes the entry an input box; without one it is a
    // message box. The icon, buttons, default and answer are then ignored, which is why the cases
    // put {} in some of those places.
    std::optional<QString> saisie = std::nullopt;
    QString titre = QString();
};

// The button that Enter presses and the answer the test gives are separate: a box can default to
// Non and still be answered Oui.
Boite question(const QString& texte, Reponse defaut, Reponse reponse, Icone icone = Icone::Question)
{
    return {texte, icone, Dialogues::Boutons::OuiNon, defaut, reponse};
}

// The drug window's link with `dansFenetre` acting in the list window.
std::function<void(Memo&)> dansLaListe(std::function<void(Memo&, FrmMemo&)> dansFenetre)
{
    // The action is copied because the returned function is called long after this one has ended.
    // The inner lambda may hold m by reference, as it runs during the click on the next line.
    return [dansFenetre](Memo& m) {
        m.quandListe([&m, dansFenetre](FrmMemo& w) { dansFenetre(m, w); });
        m.medoc->LblOrdoMem_Click();
    };
}

} // namespace

// Every fixed text of the two commands and of the list window, with its
// icon, its buttons and the button Enter presses, in the order they come.
TEST(FrmMemo, TextesDesCommandesEtDeLaFenetre)
{
    const QString saisie = QStringLiteral("Donnez un nom à cette ordonnance mémorisée :");
    const auto enregistre = [](Memo& m) { m.f->CmdEnr_Click(); };
    const auto supprime = [](Memo& m) { m.f->CmdSupp_Click(); };
    const auto uneLigne = [](Memo& m) {
        m.p.OrdonnanceEnCours.ajouteLigne(1, {QStringLiteral("A"), QString()}, QStringLiteral("  A  1"));
    };
    // The prescription is stored and marked as loaded without going through the list window. The
    // same preparation serves the list cases, which need at least one entry for the window to
    // open.
    const auto angineChargee = [](Memo& m) {
        m.stocke(QStringLiteral("Angine"), QStringLiteral("*"), 0, {"A"});
        m.p.OrdoMemorisee.OrdoMemChargee = true;
        m.p.OrdoMemorisee.TitreOrdoMem = QStringLiteral("Angine");
    };
    const auto vieille = [](Memo& m) {
        m.stocke(QStringLiteral("Vieille"), QStringLiteral("*"), 0, {"Z"}, 0);
    };
    const auto chargePremiere = dansLaListe([](Memo&, FrmMemo& w) { doubleClique(w.LstMemo[0], 0); });
    const QString offre = QStringLiteral(
        "Cette ordonnance a pu être enregistrée avant la version 2.0.0.\n\nSi vous en êtes sûr, elle peut "
        "être "
        "transformée, dans la base de données, pour prendre en compte les interactions médicamenteuses.\n\n "
        "Continuer ?");
    const struct
    {
        const char* cas;
        QString typeBase;
        std::function<void(Memo&)> prepare;
        std::function<void(Memo&)> action;
        QList<Boite> boites;
    } cas[] = {
        {"enregistrer sans médecin",
         "BIP",
         [](Memo& m) { m.p.Chemins.RepMedecin.clear(); },
         enregistre,
         {{QStringLiteral("Choisissez d'abord un médecin utilisateur.")}}},
        {"enregistrer un certificat",
         "BIP",
         [](Memo& m) { m.p.DocumentCourant.EtatDocument = 1; },
         enregistre,
         {{QStringLiteral("On ne peut pas enregistrer un certificat \ndans cette fenêtre.")}}},
        {"enregistrer sans ligne",
         "BIP",
         [](Memo&) {},
         enregistre,
         {{QStringLiteral("Aucune ordonnance n'est à enregistrer !"), Icone::Critique}}},
        {"enregistrer sans titre",
         "BIP",
         uneLigne,
         enregistre,
         {{saisie, Icone::Aucune, {}, {}, {}, QString(), QStringLiteral("Ordonnance mémorisée")},
          {QStringLiteral("L'ordonnance ne sera pas mémorisée.")}}},
        {"enregistrer pour la patiente",
         "BIP",
         [uneLigne](Memo& m) {
             uneLigne(m);
             m.patiente();
         },
         enregistre,
         {{saisie,
           Icone::Aucune,
           {},
           {},
           {},
           QStringLiteral("Angine"),
           QStringLiteral("Ordonnance mémorisée")},
          question(
              QStringLiteral("Voulez-vous que cette ordonnance soit spécifique à Madame  MARTIN  Claire ?"),
              Reponse::Oui, Reponse::Oui)}},
        {"enregistrer un titre pris",
         "BIP",
         [uneLigne](Memo& m) {
             // The stored title is "Angine" and the one typed is "angine": the replacement
             // question is expected all the same, so titles are compared without regard to case.
             uneLigne(m);
             m.stocke(QStringLiteral("Angine"), QStringLiteral("*"), 0, {"A"});
         },
         enregistre,
         {{saisie,
           Icone::Aucune,
           {},
           {},
           {},
           QStringLiteral("angine"),
           QStringLiteral("Ordonnance mémorisée")},
          question(QStringLiteral("Remplacer l'ordonnance mémorisée existante ?"), Reponse::Non,
                   Reponse::Non)}},
        {"enregistrer les modifications",
         "BIP",
         [uneLigne, angineChargee](Memo& m) {
             // With a prescription marked as loaded, saving asks first whether to record its
             // modifications, and no title is requested when the answer is Non.
             uneLigne(m);
             angineChargee(m);
         },
         enregistre,
         {question(QStringLiteral("Enregistrer les modifications de Angine ?"), Reponse::Oui, Reponse::Non)}},
        {"supprimer sans médecin",
         "BIP",
         [](Memo& m) { m.p.Chemins.RepMedecin.clear(); },
         supprime,
         {{QStringLiteral("Choisissez d'abord un médecin utilisateur.")}}},
        {"supprimer un certificat",
         "BIP",
         [](Memo& m) { m.p.DocumentCourant.EtatDocument = 1; },
         supprime,
         {{QStringLiteral("On ne peut pas supprimer un certificat \ndans cette fenêtre.")}}},
        {"supprimer sans rien de chargé",
         "BIP",
         [](Memo&) {},
         supprime,
         {{QStringLiteral("Ce raccourci ne peut que supprimer une ordonnance mémorisée.")}}},
        {"supprimer la chargée",
         "BIP",
         angineChargee,
         supprime,
         {question(QStringLiteral("Supprimer Angine des ordonnances mémorisées ?"), Reponse::Non,
                   Reponse::Oui),
          question(QStringLiteral("Voulez-vous effacer l'ordonnance actuelle ?"), Reponse::Non,
                   Reponse::Non)}},
        {"liste vide",
         "BIP",
         [](Memo&) {},
         [](Memo& m) { m.medoc->LblOrdoMem_Click(); },
         {{QStringLiteral("Aucun modèle d'ordonnance n'est enregistré.")}}},
        {"éditer sans choix",
         "BIP",
         angineChargee,
         dansLaListe([](Memo&, FrmMemo& w) {
             // "Editer" without a pick leaves the window open after its message, so the case
             // closes it itself to let the click that opened it return.
             w.CmdEditer_Click();
             w.CmdQuitter_Click();
         }),
         {{QStringLiteral("Sélectionnez une ordonnance .")}}},
        {"a savoir",
         "BIP",
         angineChargee,
         dansLaListe([](Memo&, FrmMemo& w) {
             w.lblAS_Click();
             w.CmdQuitter_Click();
         }),
         {{QStringLiteral(
             "Pour supprimer une ordonnance enregistrée, il faut la sélectionner dans la liste, et "
             "taper sur la touche 'Suppr' du clavier.")}}},
        {"suppr",
         "BIP",
         angineChargee,
         dansLaListe([](Memo&, FrmMemo& w) {
             // This calls the key handler directly on the selected row. Angine is the last entry,
             // so the window closes by itself after the second box and no CmdQuitter_Click is
             // needed.
             w.LstMemo[0]->setCurrentRow(0);
             w.Form_KeyDown(Qt::Key_Delete);
         }),
         {question(QStringLiteral("Supprimer  Angine  ?"), Reponse::Non, Reponse::Oui),
          {QStringLiteral("Plus d'ordonnance enregistrée !")}}},
        {"conversion refusée",
         "VDE",
         vieille,
         chargePremiere,
         {question(offre, Reponse::Non, Reponse::Non),
          question(
              QStringLiteral("Arrêter de poser la question pour cette ordonnance ?\n") +
                  QString(43, QLatin1Char('_')) +
                  QStringLiteral("\n\nNB : savoir que, si des modifications sont enregistrées dans cette "
                                 "ordonnance, la question ne sera plus posée... ce qui équivaut à OUI."),
              Reponse::Non, Reponse::Non)}},
        {"conversion faite",
         "VDE",
         vieille,
         chargePremiere,
         {question(offre, Reponse::Non, Reponse::Oui),
          {QStringLiteral("Modifications enregistrées !\n\n... avec quelques réserves possibles sur les "
                          "interactions médicamenteuses\npour des enregistrements trop anciens.")},
          question(
              QStringLiteral("Il faut éditer à nouveau cette ordonnance enregistrée pour activer la gestion "
                             "des interactions médicamenteuses.\nPoursuivre?"),
              Reponse::Non, Reponse::Non, Icone::Information)}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Each case gets a fresh base, script and pair of windows, so what one stores or marks as
        // loaded cannot change the boxes of the next. SCOPED_TRACE adds the case's name to its
        // failures.
        Memo m(c.typeBase);
        c.prepare(m);
        for (const Boite& b : c.boites) {
            // An input box is also checked to open with an empty proposal. The script has to be
            // complete before the action runs, because the action does not return until its boxes
            // have been answered.
            if (b.saisie)
                m.d.attendSaisie(*b.saisie).texte(b.texte).titre(b.titre).proposition(QString());
            else
                m.d.attendMessage(b.reponse).texte(b.texte).icone(b.icone).boutons(b.boutons).defaut(
                    b.defaut);
        }
        c.action(m);
        m.d.verifieTermine();
        EXPECT_FALSE(m.p.registre().estChargee<FrmMemo>());
    }
}

// The issue's example through the windows: an ALD prescription of a drug,
// a title and a blank line in zone 1 and a drug in zone 2, saved under
// "  Angine  " with no patient, then "Nouvelle" and loaded back: "Ordonnance
// ALD" ticked, the lines, keys and slots as saved, every key valid, marked.
TEST(FrmMemo, AngineEnALDEnregistreePuisRechargee)
{
    Memo m(QStringLiteral("VDE"));
    OrdonnanceEnCours& o = m.p.OrdonnanceEnCours;
    m.medoc->ChkALD->setChecked(true);
    // The record gets the plain text, while the list entry is composed from the text, a spacing of
    // 100 and the key. That key has to come back from the base unchanged.
    const auto ligne = [&o](int zone, const QString& texte, const QString& cle) {
        o.ajouteLigne(zone, {texte, QString()}, ItemPrescription::compose(texte, 100, cle));
    };
    ligne(1, QStringLiteral("AMOXICILLINE 1 g"), QStringLiteral("123456"));
    ligne(1, QStringLiteral("#Traitement#"), QStringLiteral("1"));
    // For the blank line the two differ: the record holds "##" whereas the entry is composed from
    // "#", with a spacing of 300. The check on LignesZone1 at the end makes sure the record's form
    // survives the round trip.
    o.ajouteLigne(1, {QStringLiteral("##"), QString()},
                  ItemPrescription::compose(QStringLiteral("#"), 300, "1"));
    ligne(2, QStringLiteral("PARACETAMOL 500 mg"), QStringLiteral("654321"));
    // "Nouvelle" empties the list, so the entries are copied now to be compared with the reloaded
    // ones.
    const QStringList entrees1 = {o.LstChoix1.texte(0), o.LstChoix1.texte(1), o.LstChoix1.texte(2)};
    // The typed title has spaces around it, and both the list window and TitreOrdoMem must show it
    // trimmed.
    m.d.attendSaisie(QStringLiteral("  Angine  "));
    m.f->CmdEnr_Click();
    m.d.verifieTermine();

    m.f->CmdNouvelle_Click();
    ASSERT_FALSE(m.medoc->ChkALD->isChecked());
    ASSERT_TRUE(o.LstChoix1.estVide());
    m.ouvreListe([](FrmMemo& w) {
        EXPECT_EQ(textes(w.LstMemo[0]), (QStringList{"1- Angine"}));
        doubleClique(w.LstMemo[0], 0);
    });
    EXPECT_TRUE(m.medoc->ChkALD->isChecked());
    EXPECT_TRUE(m.medoc->LstChoix2->isVisibleTo(m.medoc));
    // These counts are asserted, not just expected, because the loop below indexes entrees1, which
    // has three elements.
    ASSERT_EQ(o.LstChoix1.nombre(), 3);
    ASSERT_EQ(o.LstChoix2.nombre(), 1);
    QStringList cles;
    for (int zone : {1, 2})
        for (int i = 0; i < o.liste(zone).nombre(); ++i) {
            cles << ItemPrescription::identifiantProduit(o.liste(zone).texte(i));
            // The data of an entry is the slot of its record, numbered from 0 in each zone. After
            // a reload the slots must follow the order of the entries again.
            EXPECT_EQ(o.liste(zone).donnee(i), i);
            // Just the visible parts are compared here; the keys, which the visible text leaves
            // out, are collected in cles and checked after the loop.
            EXPECT_EQ(ItemPrescription::texteVisible(o.liste(zone).texte(i)),
                      ItemPrescription::texteVisible(zone == 1 ? entrees1[i]
                                                               : QStringLiteral("  PARACETAMOL 500 mg") +
                                                                     QString(100, QLatin1Char(' ')) +
                                                                     QStringLiteral("654321")));
        }
    EXPECT_EQ(cles, (QStringList{"123456", "1", "1", "654321"}));
    EXPECT_EQ(o.LignesZone1.value(2).TexteLigne, QStringLiteral("##"));
    // The flags cover both zones together: three lines in zone 1 and one in zone 2 give four times
    // "*1". With every key valid, no conversion is offered although the base is "VDE".
    EXPECT_EQ(m.p.OrdoMemorisee.DrapeauxOrdoMem, QStringLiteral("*1*1*1*1"));
    EXPECT_EQ(m.p.OrdoMemorisee.TitreOrdoMem, QStringLiteral("Angine"));
    EXPECT_TRUE(m.f->ImgMemo->isVisibleTo(m.f));
}
