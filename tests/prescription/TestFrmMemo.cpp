// The memorised prescriptions window, reached from the drug window's link,
// and the prescription window's "Enregistrer" and "Supprimer".
#include "app/Branchements.h"
#include "app/Programme.h"
#include "catalogue/FrmMedoc.h"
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
#include <ostream>

static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

const QString Patiente = QStringLiteral("Madame  MARTIN  Claire");
const QString NaissancePatiente = QStringLiteral("02/11/1950");

// A prescription window and its drug window over a working base of their
// own, with a chosen doctor, wired as the program wires them; the test
// writes and reads Medoc.mdb as another workstation would.
struct Memo
{
    DossierTemporaire dossier;
    DialoguesScriptes d;
    Programme p{d};
    BaseDonnees autrePoste;
    FrmOrdo* f = nullptr;
    FrmMedoc* medoc = nullptr;

    explicit Memo(const QString& typeBase = QStringLiteral("BIP"))
    {
        const QString copie = dossier.fichier(QStringLiteral("Medoc.mdb"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), copie));
        QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(autrePoste.ouvre(copie));
        QDir(dossier.chemin()).mkdir(QStringLiteral("DR ESSAI"));
        p.Chemins.RepBase = dossier.chemin();
        p.Chemins.RepDonnees = dossier.chemin();
        p.Chemins.RepMedecin = dossier.fichier(QStringLiteral("DR ESSAI"));
        p.Chemins.RepProgramme = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT);
        p.BasePharmacie.TypeBase = typeBase;
        p.FiltrePages = 255;
        p.Aujourdhui = [] { return QDate(2024, 3, 15); };
        brancheFenetres(p);
        // The patient list is not part of these tests.
        p.AfficheFenetrePatient = [] {};
        f = p.fenetre<FrmOrdo>();
        medoc = p.fenetre<FrmMedoc>();
    }
    ~Memo()
    {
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
        const QString date = nom == QStringLiteral("*") ? QStringLiteral("0") : NaissancePatiente;
        ASSERT_TRUE(autrePoste.lieTable(QStringLiteral("ListeOrdos")));
        ASSERT_TRUE(autrePoste.ajoute());
        const QVariantList index{titre, nom, ald, date};
        for (int i = 0; i < index.size(); ++i)
            autrePoste.ecritChamp(i, index[i]);
        ASSERT_TRUE(autrePoste.enregistre());
        for (const QString& texte : textes) {
            ASSERT_TRUE(autrePoste.lieTable(QStringLiteral("OrdoEnr")));
            ASSERT_TRUE(autrePoste.ajoute());
            const QVariantList ligne{titre,   texte, QStringLiteral("poso ") + texte, 1, nom, date,
                                     3676689, valide};
            for (int i = 0; i < ligne.size(); ++i)
                autrePoste.ecritChamp(i, ligne[i]);
            ASSERT_TRUE(autrePoste.enregistre());
        }
    }
    QStringList titres(const QString& table)
    {
        QStringList t;
        EXPECT_TRUE(autrePoste.lieTable(table));
        for (autrePoste.premier(); !autrePoste.finDesLignes(); autrePoste.suivant())
            t << autrePoste.champ(0).toString();
        return t;
    }
    // Runs `dansFenetre` in the list window once one is shown.
    void quandListe(const std::function<void(FrmMemo&)>& dansFenetre)
    {
        QTimer::singleShot(0, medoc, [this, dansFenetre] {
            FrmMemo* memo = p.registre().existante<FrmMemo>();
            if (!memo || !memo->isVisible()) {
                quandListe(dansFenetre);
                return;
            }
            dansFenetre(*memo);
        });
    }
    // The drug window's link, with `dansFenetre` acting in the list window.
    void ouvreListe(const std::function<void(FrmMemo&)>& dansFenetre)
    {
        bool vue = false;
        quandListe([&](FrmMemo& w) {
            vue = true;
            dansFenetre(w);
        });
        medoc->LblOrdoMem_Click();
        EXPECT_TRUE(vue);
        EXPECT_FALSE(p.registre().estChargee<FrmMemo>()) << "destroyed once closed";
    }
    QStringList lignes(int zone) const
    {
        QStringList t;
        const ListeZone& l = p.OrdonnanceEnCours.liste(zone);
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
    m.stocke(QStringLiteral("Otite"), QStringLiteral("*"), 0, {"OTITE"});
    m.stocke(QStringLiteral("angine"), QStringLiteral("*"), 0, {"ANGINE"});
    m.stocke(QStringLiteral("2-Test"), QStringLiteral("*"), 0, {"TEST A", "TEST B"});
    m.stocke(QStringLiteral("Suivi tension"), Patiente, 1, {"SUIVI"});
    m.stocke(QStringLiteral("Autre patient"), QStringLiteral("M.  DURAND  Paul"), 0, {"DURAND"});
    m.p.OrdonnanceEnCours.ajouteLigne(1, {QStringLiteral("DEJA LA"), QString()}, QStringLiteral("  DEJA LA"));
    m.ouvreListe([&](FrmMemo& w) {
        EXPECT_EQ(textes(w.LstMemo[0]), (QStringList{"1- 2-Test", "2- angine", "3- Otite"}));
        EXPECT_EQ(textes(w.LstMemo[1]), (QStringList{"1- Suivi tension"}));
        EXPECT_EQ(w.HLB->legende(), QStringLiteral("Ordonnances pour Mme  MARTIN  Claire"));
        EXPECT_EQ(w.HLBPanel2->legende(), QStringLiteral("Ordonnances générales"));
        EXPECT_EQ(w.size(), QSize(375, 271));
        clique(w.LstMemo[1], 0);
        clique(w.LstMemo[0], 0);
        EXPECT_EQ(w.LstMemo[1]->indexCourant(), -1) << "a pick clears the other list";
        EXPECT_TRUE(w.CmdEditer->hasFocus() || !w.isActiveWindow());
        laissePourCapture(&w);
        w.CmdEditer_Click();
    });
    EXPECT_EQ(m.lignes(1), (QStringList{"DEJA LA", "TEST A", "TEST B"}));
    EXPECT_EQ(m.p.OrdoMemorisee.TitreOrdoMem, QStringLiteral("2-Test"));
    EXPECT_TRUE(m.p.OrdoMemorisee.PorteeOrdoMem.Generale);
    EXPECT_TRUE(m.p.OrdoMemorisee.OrdoMemChargee);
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
    m.stocke(QStringLiteral("Otite"), Patiente, 0, {"OTITE S"});
    m.p.OrdoMemorisee.OrdoMemChargee = true;
    const auto supprimer = [&m](const char* titre, Reponse r) {
        m.d.attendMessage(r)
            .texte(QStringLiteral("Supprimer  ") + QString::fromUtf8(titre) + QStringLiteral("  ?"))
            .icone(Icone::Question)
            .defaut(Reponse::Non);
    };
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
        QTest::keyClick(generales, Qt::Key_A);
        QTest::keyClick(generales, Qt::Key_Delete);
        QTest::keyClick(generales, Qt::Key_Delete);
        EXPECT_EQ(textes(generales), (QStringList{"2- Otite"}));
        EXPECT_EQ(m.titres(QStringLiteral("ListeOrdos")), (QStringList{"Otite", "Otite"}));
        // The specific one, by the mouse: the general one of that title stays.
        clique(w.LstMemo[1], 0);
        QTest::keyClick(&w, Qt::Key_Delete);
        EXPECT_EQ(m.titres(QStringLiteral("OrdoEnr")), (QStringList{"Otite"}));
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
    EXPECT_EQ(m.p.OrdoMemorisee.DrapeauxOrdoMem, QStringLiteral("*1*1"));
    m.ouvreListe([](FrmMemo& w) { doubleClique(w.LstMemo[0], 1); });
    EXPECT_FALSE(m.medoc->ChkALD->isChecked());
    EXPECT_FALSE(m.p.OrdonnanceEnCours.ChkALD);
    EXPECT_EQ(m.lignes(1).size(), 5);

    m.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral("Cette ordonnance mémorisée n'existe plus."))
        .icone(Icone::Information);
    m.ouvreListe([&](FrmMemo& w) {
        ASSERT_TRUE(m.autrePoste.lieTable(QStringLiteral("OrdoEnr")));
        while (m.autrePoste.aDesLignes()) {
            m.autrePoste.premier();
            ASSERT_TRUE(m.autrePoste.supprime());
            ASSERT_TRUE(m.autrePoste.rafraichit());
        }
        m.p.OrdoMemorisee.OrdoMemChargee = false;
        doubleClique(w.LstMemo[0], 0);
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
    m.d.attendMessage(Reponse::Oui).texteContient(QStringLiteral("avant la version 2.0.0"));
    m.d.attendMessage(Reponse::OK).texteContient(QStringLiteral("Modifications enregistrées !"));
    m.d.attendMessage(Reponse::Oui).texteContient(QStringLiteral("Poursuivre?"));
    int ouvertures = 0;
    QStringList avantSecondeOuverture;
    std::function<void(FrmMemo&)> dansFenetre = [&](FrmMemo& w) {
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
        const QRect r = medoc->TV->visualRect(medoc->TV->model()->index(zone - 1, 0));
        QTest::mouseClick(medoc->TV->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 30, r.center().y()));
        medoc->CmdAjouter_Click(zone);
    }
    ASSERT_EQ(m.lignes(1).size() + m.lignes(2).size(), 2);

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
        const QString lu = QString::fromUtf8(lecture.readAllStandardOutput())
                               .replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
        qsizetype depuis = 0;
        for (const QString& a :
             {QStringLiteral("AMOXICILLINE 1 g comprimé"), QStringLiteral("1 comprimé matin et soir"),
              QStringLiteral("PARACETAMOL 500 mg gélule"), QStringLiteral("1 gélule si douleur")}) {
            const qsizetype ici = lu.indexOf(a, depuis);
            EXPECT_GE(ici, 0) << a.toStdString() << "\n" << lu.toStdString();
            if (ici >= 0)
                depuis = ici + a.size();
        }
    }

    m.d.attendMessage(Reponse::Oui).texte(QStringLiteral("Supprimer Angine des ordonnances mémorisées ?"));
    m.d.attendMessage(Reponse::Oui).texte(QStringLiteral("Voulez-vous effacer l'ordonnance actuelle ?"));
    m.f->CmdSupp_Click();
    m.d.verifieTermine();
    EXPECT_TRUE(m.titres(QStringLiteral("ListeOrdos")).isEmpty());
    EXPECT_TRUE(m.titres(QStringLiteral("OrdoEnr")).isEmpty());
    EXPECT_FALSE(m.f->ImgMemo->isVisibleTo(m.f));
    EXPECT_TRUE(m.lignes(1).isEmpty()) << "\"Nouvelle\" emptied the prescription";
}
