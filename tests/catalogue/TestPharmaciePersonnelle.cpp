#include "app/Branchements.h"
#include "app/Programme.h"
#include "catalogue/FrmInd.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/FrmNouveauM.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/TablesMedicaments.h"
#include "platform/ListesUi.h"
#include "platform/PanneauDegrade.h"
#include "platform/controles/BoutonQV.h"
#include "tests/catalogue/FixtureVidal.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

namespace {

// The drug window over a working base of its own; in a drug database base its
// search gives one pack, so that no library is needed.
struct Pharmacie
{
    DossierTemporaire dossier;
    DialoguesScriptes d;
    Programme p{d};
    FrmMedoc* f = nullptr;

    explicit Pharmacie(const QString& typeBase)
    {
        prepareBaseDeTravail(dossier, p, typeBase);
        brancheFenetres(p);
        p.fenetre<FrmMedoc>()->setRecherchePaquets([](const QString&, const QList<qint32>&, const QList<qint32>&) {
            return QList<Arbre::PaquetVidal>{{QStringLiteral("3400930000001"), 7, QStringLiteral("DOLIPRANE 1000MG CPR"), 70, 2.5f}};
        });
    }
    ~Pharmacie()
    {
        if (f)
            f->hide();
    }
    FrmMedoc* ouvre()
    {
        f = p.fenetre<FrmMedoc>();
        f->show();
        QApplication::processEvents();
        return f;
    }
    BaseMedoc& base()
    {
        BaseMedoc& b = p.fenetre<FrmMedoc>()->Data;
        EXPECT_TRUE(b.ouvre(p.Chemins.RepBase));
        return b;
    }
    qint32 medicament(const QString& nom, const QString& poso)
    {
        qint32 num = 0;
        EXPECT_TRUE(TablesMedicaments::ajouteMedicamentPropre(base(), nom, poso, num));
        return num;
    }
    const ModeleArbre& noeuds() const { return p.ArbreMedicaments.Noeuds; }
    QStringList textesNoeuds() const
    {
        QStringList t;
        for (int i = 0; i < noeuds().nombre(); ++i)
            t << noeuds().noeud(i).Texte;
        return t;
    }
    int trouve(const QString& texte) const { return static_cast<int>(textesNoeuds().indexOf(texte)); }
    void clic(int i)
    {
        ASSERT_TRUE(noeuds().valide(i)) << i;
        f->TV_NodeClick(i);
    }
    QStringList titres()
    {
        QStringList t;
        EXPECT_TRUE(TablesMedicaments::lisTitresBiblio(base(), t));
        return t;
    }
    QString posoBiblio(const QString& titre)
    {
        bool trouve = false;
        QString poso;
        EXPECT_TRUE(TablesMedicaments::lisPosologieBiblio(base(), titre, trouve, poso));
        return trouve ? poso : QStringLiteral("<absent>");
    }
    QString posoVidal(const QString& cip)
    {
        bool trouve = false;
        QString poso;
        EXPECT_TRUE(TablesMedicaments::lisPosologieVidal(base(), cip, trouve, poso));
        return trouve ? poso : QStringLiteral("<absent>");
    }
    // Name and posology of an own-list row, "<absent>" when gone.
    QString propre(qint32 num)
    {
        bool trouve = false;
        QString nom;
        QString poso;
        EXPECT_TRUE(TablesMedicaments::lisMedicamentPropre(base(), num, trouve, nom, poso));
        return trouve ? nom + QLatin1Char('|') + poso : QStringLiteral("<absent>");
    }
    QStringList listeP(FrmNouveauM* n) const
    {
        QStringList l;
        for (int i = 0; i < n->LstP->nombre(); ++i)
            l << n->LstP->texte(i);
        return l;
    }
};

} // namespace

// "Enregistrer posologie" on a pack: a first save adds the CIP's row, a
// second changes it; an empty box asks first, No stores nothing, Yes stores
// the empty text.
TEST(PharmaciePersonnelle, PosologieParDefautDUnPaquet)
{
    Pharmacie t(QStringLiteral("TVS"));
    FrmMedoc* f = t.ouvre();
    f->TxtCherche->setText(QStringLiteral("DOL"));
    f->PctCherch_Click();
    ASSERT_EQ(t.noeuds().nombre(), 1);
    t.clic(0);
    const QString cip = t.p.ArbreMedicaments.ChampsTag.at(0);
    EXPECT_EQ(t.posoVidal(cip), QStringLiteral("<absent>"));

    struct Cas
    {
        const char* poso;
        std::optional<Reponse> question; // asked when the box is empty
        const char* stocke;
    };
    const Cas cas[] = {
        {"1 cp matin", std::nullopt, "1 cp matin"},
        {"2 cp soir", std::nullopt, "2 cp soir"},
        {"", Reponse::Non, "2 cp soir"},
        {"", Reponse::Oui, ""},
    };
    for (const Cas& c : cas) {
        f->TxtPoso->setPlainText(QString::fromUtf8(c.poso));
        if (c.question)
            t.d.attendMessage(*c.question)
                .texte(QStringLiteral("La posologie n'est pas renseignée.\n\nVoulez-vous continuer ?"))
                .icone(Icone::Question)
                .boutons(Dialogues::Boutons::OuiNon);
        if (c.question != Reponse::Non)
            t.d.attendMessage(Reponse::OK).texte(QStringLiteral("Modifications enregistrées !")).icone(Icone::Information);
        f->CmdModifier->Click();
        t.d.verifieTermine();
        EXPECT_EQ(t.posoVidal(cip), QString::fromUtf8(c.stocke)) << c.poso;
    }
    // One row for the CIP, whatever the saves.
    BaseDonnees& c = t.base().connexion();
    ASSERT_TRUE(c.lieRequete(QStringLiteral("Vidal"), QStringLiteral("CIP"), TablesMedicaments::normaliseCIP(cip)));
    EXPECT_EQ(c.nombre(), 1);
}

// "Enregistrer posologie" on an entry renames it; the tree keeps the old
// title until its next fill, that node then finds nothing and a second save
// stores nothing. An empty name is refused and nothing changes.
TEST(PharmaciePersonnelle, RenommerUneEntreeEtNomVideRefuse)
{
    Pharmacie t(QStringLiteral("TVS"));
    ASSERT_TRUE(TablesMedicaments::ajouteBiblio(t.base(), QStringLiteral("Sirop maison"), QStringLiteral("1 c.")));
    FrmMedoc* f = t.ouvre();
    ASSERT_EQ(t.textesNoeuds(), QStringList{QStringLiteral(" Sirop maison")});
    t.clic(0);

    f->TxtMedoc->setText(QStringLiteral("   "));
    t.d.attendMessage(Reponse::OK).texte(QStringLiteral("Aucune indication de nom de médicament !")).icone(Icone::Critique);
    f->CmdModifier->Click();
    t.d.verifieTermine();
    EXPECT_EQ(t.titres(), QStringList{QStringLiteral("Sirop maison")});

    f->TxtMedoc->setText(QStringLiteral(" Sirop \"du soir\" "));
    f->TxtPoso->setPlainText(QStringLiteral("2 c."));
    t.d.attendMessage(Reponse::OK).texte(QStringLiteral("Modifications enregistrées !")).icone(Icone::Information);
    f->CmdModifier->Click();
    t.d.verifieTermine();
    EXPECT_EQ(t.titres(), QStringList{QStringLiteral("Sirop \"du soir\"")});
    EXPECT_EQ(t.posoBiblio(QStringLiteral("Sirop \"du soir\"")), QStringLiteral("2 c."));
    EXPECT_EQ(t.textesNoeuds(), QStringList{QStringLiteral(" Sirop maison")});

    t.clic(0);
    EXPECT_EQ(f->TxtPoso->toPlainText(), QString());
    f->TxtPoso->setPlainText(QStringLiteral("3 c."));
    f->CmdModifier->Click(); // no message
    EXPECT_EQ(t.posoBiblio(QStringLiteral("Sirop \"du soir\"")), QStringLiteral("2 c."));
    EXPECT_TRUE(t.d.affiches().size() == 2) << DialoguesScriptes::description(t.d.dernier()).toStdString();
}

// F5 on an entry whose title holds quotes and a "#": the question shows it
// without the "#", No keeps it, Yes deletes it and refills the tree. F5 on a
// pack or with nothing chosen asks nothing.
TEST(PharmaciePersonnelle, F5SupprimeLEntreeNommee)
{
    Pharmacie t(QStringLiteral("TVS"));
    const QString titre = QStringLiteral("Sirop \"maison\" #1");
    ASSERT_TRUE(TablesMedicaments::ajouteBiblio(t.base(), titre, QStringLiteral("1 c.")));
    ASSERT_TRUE(TablesMedicaments::ajouteBiblio(t.base(), QStringLiteral("Tisane"), QString()));
    FrmMedoc* f = t.ouvre();
    QTest::keyClick(f->TxtCherche, Qt::Key_F5); // nothing chosen
    const int i = t.trouve(QLatin1Char(' ') + titre);
    t.clic(i);
    for (const Reponse r : {Reponse::Non, Reponse::Oui}) {
        t.d.attendMessage(r)
            .texte(QStringLiteral("Supprimer \"Sirop \"maison\" 1\" ?"))
            .icone(Icone::Question)
            .defaut(Reponse::Non);
        QTest::keyClick(f->TxtMedoc, Qt::Key_F5);
        t.d.verifieTermine();
    }
    EXPECT_EQ(t.titres(), QStringList{QStringLiteral("Tisane")});
    EXPECT_EQ(t.textesNoeuds(), QStringList{QStringLiteral(" Tisane")});
    EXPECT_TRUE(f->TxtMedoc->text().isEmpty());

    f->TxtCherche->setText(QStringLiteral("DOL"));
    f->PctCherch_Click();
    t.clic(0);
    QTest::keyClick(f->TxtMedoc, Qt::Key_F5); // a pack: nothing asked
    QTest::keyClick(f->TxtMedoc, Qt::Key_F2); // no information text here
    EXPECT_EQ(t.titres(), QStringList{QStringLiteral("Tisane")});
}

// The personal-pharmacy window: its captions, the empty first line only when
// there are entries, a title stored in capitals but listed as typed, a long
// title whole, F5 on the typed line deleting the stored entry, an empty name
// refused; the tree shows each change.
TEST(PharmaciePersonnelle, FenetreDeLaPharmaciePersonnelle)
{
    Pharmacie t(QStringLiteral("TVS"));
    FrmMedoc* f = t.ouvre();
    FrmNouveauM* n = nullptr;
    QStringList vue;
    QTimer::singleShot(0, [&] {
        n = t.p.registre().existante<FrmNouveauM>();
        vue = t.listeP(n);
        vue << n->LblTitre->text() << n->LblPoso->text() << n->LblPharma->text() << n->HLBPanel->legende();
        n->CmdAnnuler->click();
    });
    f->CmdPerso->click();
    EXPECT_EQ(vue, (QStringList{QStringLiteral("Bibliothèque personnelle : Titre"),
                                QStringLiteral("Commentaires ou posologie"), QStringLiteral("PHARMACIE PERSONNELLE"),
                                QStringLiteral("Ajouter")}));
    EXPECT_FALSE(t.p.registre().estChargee<FrmNouveauM>());

    n = t.p.fenetre<FrmNouveauM>();
    n->TxtNom->setText(QStringLiteral("  "));
    t.d.attendMessage(Reponse::OK).texte(QStringLiteral("Aucune indication de nom de médicament !")).icone(Icone::Critique);
    n->CmdOK->click();
    t.d.verifieTermine();
    EXPECT_TRUE(t.titres().isEmpty());

    const QString long300(300, QLatin1Char('x'));
    for (const auto& [nom, majuscules] : {std::pair{QStringLiteral("aspirine"), Reponse::Oui},
                                          std::pair{long300, Reponse::Non}}) {
        n->TxtNom->setText(nom);
        n->TxtPoso->setPlainText(QStringLiteral("1 cp"));
        t.d.attendMessage(majuscules).texte(QStringLiteral("Enregistrer le texte en majuscules ?")).icone(Icone::Question);
        n->CmdOK->click();
        t.d.verifieTermine();
        EXPECT_TRUE(n->TxtNom->text().isEmpty() && n->TxtPoso->toPlainText().isEmpty());
    }
    EXPECT_EQ(t.titres(), (QStringList{QStringLiteral("ASPIRINE"), long300}));
    EXPECT_EQ(t.listeP(n), (QStringList{QStringLiteral("  aspirine"), QStringLiteral("  ") + long300}));
    EXPECT_GE(t.trouve(QStringLiteral(" ASPIRINE")), 0);

    n->LstP->setIndexCourant(0);
    t.d.attendMessage(Reponse::Oui).texte(QStringLiteral("Supprimer \"  aspirine\" ?")).defaut(Reponse::Non);
    QTest::keyClick(n->TxtPoso, Qt::Key_F5);
    t.d.verifieTermine();
    EXPECT_EQ(t.titres(), QStringList{long300});
    EXPECT_EQ(t.listeP(n), QStringList{QStringLiteral("  ") + long300});
    EXPECT_EQ(t.trouve(QStringLiteral(" ASPIRINE")), -1);
    n->CmdAnnuler_Click();

    // Opened again: the empty first line, then the stored titles.
    n = t.p.fenetre<FrmNouveauM>();
    EXPECT_EQ(t.listeP(n), (QStringList{QString(), QStringLiteral("  ") + long300}));
    n->LstP->setIndexCourant(0);
    t.d.attendMessage(Reponse::Oui).texteContient(QStringLiteral("Supprimer"));
    QTest::keyClick(n->TxtNom, Qt::Key_F5);
    t.d.verifieTermine();
    EXPECT_EQ(t.titres(), QStringList{long300});
    n->CmdAnnuler_Click();
}

// The own list: a drug added in the entry window (twice: two rows, the boxes
// kept), found in the tree, prescribed.
TEST(PharmaciePersonnelle, AjouterTrouverPrescrireUnMedicamentPropre)
{
    Pharmacie t(QStringLiteral("BIP"));
    FrmMedoc* f = t.ouvre();
    QStringList vue;
    QTimer::singleShot(0, [&] {
        FrmNouveauM* n = t.p.registre().existante<FrmNouveauM>();
        vue << n->LblTitre->text() << n->LblPharma->text() << (n->lblAS->isVisible() ? "AS" : "")
            << (n->CmdSupp->isVisible() ? "Supp" : "");
        n->TxtNom->setText(QStringLiteral(" zinc 15 mg "));
        n->TxtPoso->setPlainText(QStringLiteral("1 gélule"));
        n->CmdOK->click();
        n->CmdOK->click();
        vue << n->TxtNom->text();
        n->CmdAnnuler->click();
    });
    f->CmdNouveau->Click();
    EXPECT_EQ(vue, (QStringList{QStringLiteral("Nom du médicament    "), QStringLiteral("PHARMACIE  KELVORA"),
                                QString(), QString(), QStringLiteral(" zinc 15 mg ")}));
    EXPECT_EQ(t.textesNoeuds(), (QStringList{QStringLiteral(" ZINC 15 MG "), QStringLiteral(" ZINC 15 MG ")}));

    QTest::keyClicks(f->TxtCherche, QStringLiteral(" ZIN"));
    ASSERT_GE(t.p.ArbreMedicaments.Selection, 0);
    t.clic(t.p.ArbreMedicaments.Selection);
    EXPECT_EQ(f->TxtPoso->toPlainText(), QStringLiteral("1 gélule"));
    f->CmdAjouter_Click(1);
    ASSERT_EQ(t.p.OrdonnanceEnCours.LstChoix1.nombre(), 1);
    EXPECT_TRUE(t.p.OrdonnanceEnCours.LstChoix1.texte(0).contains(QStringLiteral("ZINC 15 MG")));
}

// "Modifier données Med": the row always stored, the message only when the
// name or the posology changed (letter case counts); an empty name refused;
// a row removed meanwhile by another workstation said, nothing stored.
TEST(PharmaciePersonnelle, ModifierDonneesMed)
{
    Pharmacie t(QStringLiteral("BIP"));
    const qint32 num = t.medicament(QStringLiteral("Zinc"), QStringLiteral("1 gél"));
    FrmMedoc* f = t.ouvre();
    struct Cas
    {
        const char* nom;
        const char* poso;
        const char* message; // "" none
        const char* stocke;
    };
    const Cas cas[] = {
        {"Zinc", "1 gél", "", "Zinc|1 gél"},
        {"ZINC", "1 gél", "Modifications enregistrées.", "ZINC|1 gél"},
        {"ZINC", "2 gél", "Modifications enregistrées.", "ZINC|2 gél"},
        {" ", "3 gél", "Aucune indication de nom de médicament !", "ZINC|2 gél"},
    };
    for (const Cas& c : cas) {
        t.clic(0);
        f->TxtMedoc->setText(QString::fromUtf8(c.nom));
        f->TxtPoso->setPlainText(QString::fromUtf8(c.poso));
        if (*c.message)
            t.d.attendMessage(Reponse::OK).texte(QString::fromUtf8(c.message));
        f->CmdModifier->Click();
        t.d.verifieTermine();
        EXPECT_EQ(t.propre(num), QString::fromUtf8(c.stocke)) << c.nom << c.poso;
    }
    bool trouve = false;
    ASSERT_TRUE(TablesMedicaments::supprimeMedicamentPropre(t.base(), num, trouve));
    f->TxtMedoc->setText(QStringLiteral("ZINC 2"));
    t.d.attendMessage(Reponse::OK).texteContient(QStringLiteral("n'est plus")).icone(Icone::Critique);
    f->CmdModifier->Click();
    t.d.verifieTermine();
    EXPECT_EQ(t.propre(num), QStringLiteral("<absent>"));
}

// "Retirer Med": No keeps the row and empties the boxes; Yes deletes it and
// takes its node out, the others staying; a row gone meanwhile asks nothing
// and empties the boxes too.
// F2 shows the information text, F5 does nothing.
TEST(PharmaciePersonnelle, RetirerEtIndications)
{
    Pharmacie t(QStringLiteral("BIP"));
    const qint32 a = t.medicament(QStringLiteral("ASPIRINE"), QStringLiteral("1 sachet"));
    const qint32 z = t.medicament(QStringLiteral("ZINC"), QString());
    BaseDonnees& c = t.base().connexion();
    ASSERT_TRUE(c.lieRequete(QStringLiteral("BddMed"), QStringLiteral("num"), a));
    ASSERT_TRUE(c.modifie() && c.ecritChamp(BaseMedoc::BddMed::Indications, QStringLiteral("Douleurs")) && c.enregistre());
    FrmMedoc* f = t.ouvre();
    t.clic(0);

    QString montre;
    QTimer::singleShot(0, [&] {
        FrmInd* i = t.p.registre().existante<FrmInd>();
        montre = i->Txt->toPlainText();
        i->CmdFerme->click();
    });
    QTest::keyClick(f->TxtMedoc, Qt::Key_F2);
    EXPECT_EQ(montre, QStringLiteral("Douleurs"));
    EXPECT_FALSE(t.p.registre().estChargee<FrmInd>());
    QTest::keyClick(f->TxtMedoc, Qt::Key_F5);

    for (const Reponse r : {Reponse::Non, Reponse::Oui}) {
        t.clic(0);
        t.d.attendMessage(r).texte(QStringLiteral("Supprimer ASPIRINE de la base de données ?")).defaut(Reponse::Non);
        f->CmdRetire->Click();
        t.d.verifieTermine();
        EXPECT_TRUE(f->TxtMedoc->text().isEmpty() && f->TxtPoso->toPlainText().isEmpty());
    }
    EXPECT_EQ(t.propre(a), QStringLiteral("<absent>"));
    EXPECT_EQ(t.textesNoeuds(), QStringList{QStringLiteral("ZINC")});

    t.clic(0);
    QTest::keyClicks(f->TxtPoso, QStringLiteral("2 cp"));
    bool trouve = false;
    ASSERT_TRUE(TablesMedicaments::supprimeMedicamentPropre(t.base(), z, trouve));
    ASSERT_EQ(f->TxtMedoc->text(), QStringLiteral("ZINC"));
    f->CmdRetire->Click(); // nothing asked
    EXPECT_TRUE(f->TxtMedoc->text().isEmpty() && f->TxtPoso->toPlainText().isEmpty());
    QTest::keyClick(f->TxtMedoc, Qt::Key_F2); // nothing shown
    EXPECT_FALSE(t.p.registre().estChargee<FrmInd>());
}

// For a screenshot: the personal-pharmacy window over the drug window, with
// two entries and a name being typed.
TEST(PharmaciePersonnelle, DISABLED_MontreLaFenetre)
{
    Pharmacie t(QStringLiteral("TVS"));
    ASSERT_TRUE(TablesMedicaments::ajouteBiblio(t.base(), QStringLiteral("Sirop maison"), QStringLiteral("1 c.")));
    ASSERT_TRUE(TablesMedicaments::ajouteBiblio(t.base(), QStringLiteral("Tisane du soir"), QString()));
    FrmMedoc* f = t.ouvre();
    QTimer::singleShot(0, [&] {
        FrmNouveauM* n = t.p.registre().existante<FrmNouveauM>();
        n->TxtNom->setText(QStringLiteral("Gargarisme bicarbonaté"));
        n->TxtPoso->setPlainText(QStringLiteral("3 fois par jour après les repas\npendant 5 jours"));
        n->LstP->setIndexCourant(1);
        QTimer::singleShot(8000, n, [n] { n->CmdAnnuler_Click(); });
    });
    f->CmdPerso_Click();
}

// The hint of the delete button and the two tips of "A savoir ...", as the
// doctor clicks them.
TEST(PharmaciePersonnelle, AideEtAstuces)
{
    Pharmacie t(QStringLiteral("TVS"));
    FrmNouveauM* n = t.p.fenetre<FrmNouveauM>();
    n->show();
    QApplication::processEvents();
    t.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral("Pour supprimer une entrée de la Pharmacie Personnelle,\nil faut la sélectionner, et "
                              "appuyer sur F5."))
        .icone(Icone::Information);
    QTest::mouseClick(n->CmdSupp, Qt::LeftButton);
    t.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral("En mode \"Base Vidal\", il faut que la zone de texte \"Reherche rapide\" soit vide "
                              "pour faire apparaitre les enregistrements de la pharmacie personnelle."))
        .icone(Icone::Information);
    t.d.attendMessage(Reponse::OK)
        .texte(QStringLiteral("Les astuces de formatage de textes sont les mêmes que pour les médicaments chosis."))
        .icone(Icone::Information);
    QTest::mouseClick(n->lblAS, Qt::LeftButton);
    t.d.verifieTermine();
    // The pointer over the link underlines it, over the background no more.
    const auto bouge = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    bouge(n->lblAS);
    EXPECT_TRUE(n->lblAS->font().underline());
    bouge(n);
    EXPECT_FALSE(n->lblAS->font().underline());
    n->CmdAnnuler_Click();
}
