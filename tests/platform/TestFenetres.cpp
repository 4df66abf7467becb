#include "platform/Fenetre.h"
#include "platform/RegistreFenetres.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What the test windows tell the test about themselves.
struct Journal
{
    int chargements = 0;
    int destructions = 0;
    int demandes = 0;
};

// A window with a button whose handler the test sets, and a load handler
// that touches its own window again through the registry.
class FenetreEssai : public Fenetre
{
    Q_OBJECT
public:
    FenetreEssai(RegistreFenetres& registre, Journal& journal) : m_registre(registre), m_journal(journal)
    {
        CmdOK = new QPushButton(QStringLiteral("OK"), this);
        CmdOK->setObjectName(QStringLiteral("CmdOK"));
        connect(CmdOK, &QPushButton::clicked, this, &FenetreEssai::CmdOK_Click);
    }
    ~FenetreEssai() override { ++m_journal.destructions; }

    void Form_Load() override
    {
        ++m_journal.chargements;
        vueAuChargement = m_registre.fenetre<FenetreEssai>(m_registre, m_journal);
    }

    bool Form_QueryUnload(RegistreFenetres::Origine origine) override
    {
        ++m_journal.demandes;
        if (pendantDemande)
            pendantDemande();
        return !(refuseCaseFermeture && origine == RegistreFenetres::Origine::CaseFermeture);
    }

    void CmdOK_Click()
    {
        if (clic)
            clic(this);
    }

    QPushButton* CmdOK;
    FenetreEssai* vueAuChargement = nullptr;
    bool refuseCaseFermeture = false;
    std::function<void(FenetreEssai*)> clic;
    std::function<void()> pendantDemande;

private:
    RegistreFenetres& m_registre;
    Journal& m_journal;
};

// A second window type, to be shown modally from the first.
class FenetreModale : public Fenetre
{
    Q_OBJECT
public:
    FenetreModale(Journal& journal) : m_journal(journal)
    {
        CmdRetour = new QPushButton(QStringLiteral("Retour"), this);
        connect(CmdRetour, &QPushButton::clicked, this, [this] {
            if (clic)
                clic();
        });
    }
    ~FenetreModale() override { ++m_journal.destructions; }

    QPushButton* CmdRetour;
    std::function<void()> clic;

private:
    Journal& m_journal;
};

// Lets the deferred destructions of the test body run.
void laisseDetruire()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class Fenetres : public ::testing::Test
{
protected:
    FenetreEssai* essai() { return registre.fenetre<FenetreEssai>(registre, journal); }

    Journal journal;
    Journal journalModale;
    RegistreFenetres registre;
};

} // namespace

TEST_F(Fenetres, ChargeeUneFoisAuPremierContactEtCachee)
{
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
    FenetreEssai* f = essai();
    EXPECT_EQ(journal.chargements, 1);
    // The load touched the window again and got the same one.
    EXPECT_EQ(f->vueAuChargement, f);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(essai(), f);
    EXPECT_EQ(registre.existante<FenetreEssai>(), f);
    EXPECT_EQ(journal.chargements, 1);
    EXPECT_EQ(registre.existante<FenetreModale>(), nullptr);
}

TEST_F(Fenetres, DechargeePuisRechargeeAuContactSuivant)
{
    QPointer<FenetreEssai> premiere = essai();
    premiere->show();
    EXPECT_TRUE(registre.decharge<FenetreEssai>());
    EXPECT_FALSE(premiere->isVisible());
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
    EXPECT_EQ(journal.demandes, 1);
    laisseDetruire();
    EXPECT_TRUE(premiere.isNull());
    EXPECT_EQ(journal.destructions, 1);

    FenetreEssai* seconde = essai();
    EXPECT_EQ(journal.chargements, 2);
    EXPECT_EQ(seconde->vueAuChargement, seconde);
    // Unloading what is not loaded does nothing.
    EXPECT_TRUE(registre.decharge<FenetreModale>());
}

TEST_F(Fenetres, DechargeeDepuisSonPropreGestionnaire)
{
    FenetreEssai* f = essai();
    f->show();
    int detruitesPendantLeClic = -1;
    f->clic = [&](FenetreEssai* moi) {
        registre.decharge<FenetreEssai>();
        // Yields and a new touch must not destroy the window under its handler.
        laisseAfficher();
        EXPECT_NE(essai(), moi);
        moi->CmdOK->setText(QStringLiteral("fini"));
        detruitesPendantLeClic = journal.destructions;
    };
    QTest::mouseClick(f->CmdOK, Qt::LeftButton);
    EXPECT_EQ(detruitesPendantLeClic, 0);
    laisseDetruire();
    EXPECT_EQ(journal.destructions, 1);
    EXPECT_EQ(journal.chargements, 2);
}

TEST_F(Fenetres, DechargeeDepuisUneFenetreModaleQuElleAOuverte)
{
    FenetreEssai* f = essai();
    f->show();
    auto* modale = registre.fenetre<FenetreModale>(journalModale);
    // A click in the modal window unloads the window whose handler opened it;
    // the modal window goes on a while (events run), then unloads itself.
    modale->clic = [&] {
        registre.decharge<FenetreEssai>();
        QTimer::singleShot(20, modale, [&] { registre.decharge<FenetreModale>(); });
    };
    int detruitesApresModale = -1;
    bool modaleCachee = false;
    f->clic = [&](FenetreEssai* moi) {
        QTimer::singleShot(0, modale, [modale] { QTest::mouseClick(modale->CmdRetour, Qt::LeftButton); });
        modale->afficheModal();
        modaleCachee = !modale->isVisible();
        detruitesApresModale = journal.destructions + journalModale.destructions;
        moi->CmdOK->setText(QStringLiteral("fini"));
    };
    QTest::mouseClick(f->CmdOK, Qt::LeftButton);
    EXPECT_TRUE(modaleCachee);
    EXPECT_EQ(detruitesApresModale, 0);
    laisseDetruire();
    EXPECT_EQ(journal.destructions, 1);
    EXPECT_EQ(journalModale.destructions, 1);
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
    EXPECT_FALSE(registre.estChargee<FenetreModale>());
}

TEST_F(Fenetres, LaCaseDeFermetureDechargeSaufRefus)
{
    for (const bool refus : {false, true}) {
        FenetreEssai* f = essai();
        f->refuseCaseFermeture = refus;
        f->show();
        f->close();
        EXPECT_EQ(registre.estChargee<FenetreEssai>(), refus) << refus;
        EXPECT_EQ(f->isVisible(), refus) << refus;
        // The program's own unload is never refused here.
        registre.decharge<FenetreEssai>();
        EXPECT_FALSE(registre.estChargee<FenetreEssai>());
        laisseDetruire();
    }
    EXPECT_EQ(journal.destructions, 2);
}

TEST_F(Fenetres, UnDechargementEnCoursNeSeRelancePas)
{
    FenetreEssai* f = essai();
    // A closing sequence that unloads every window, this one included.
    f->pendantDemande = [&] { EXPECT_TRUE(registre.decharge<FenetreEssai>()); };
    EXPECT_TRUE(registre.decharge<FenetreEssai>());
    EXPECT_EQ(journal.demandes, 1);
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
}

TEST_F(Fenetres, AfficheModalRevientQuandLaFenetreSeCacheOuDisparait)
{
    for (const bool detruite : {false, true}) {
        QPointer<FenetreModale> m = registre.fenetre<FenetreModale>(journalModale);
        QTimer::singleShot(0, m, [m, detruite] {
            EXPECT_TRUE(m->isVisible());
            EXPECT_TRUE(m->estModaleOuverte());
            EXPECT_EQ(Fenetre::modalesOuvertes(), 1);
            if (detruite)
                delete m.data();
            else
                m->hide();
        });
        m->afficheModal();
        EXPECT_EQ(Fenetre::modalesOuvertes(), 0);
        EXPECT_EQ(m.isNull(), detruite);
        if (m) {
            EXPECT_FALSE(m->estModaleOuverte());
            EXPECT_EQ(m->windowModality(), Qt::NonModal);
        }
    }
}

TEST_F(Fenetres, ToutDechargerDetruitCeQuiAttend)
{
    essai();
    registre.fenetre<FenetreModale>(journalModale);
    registre.decharge<FenetreModale>();
    registre.toutDecharger();
    EXPECT_EQ(journal.destructions, 1);
    EXPECT_EQ(journalModale.destructions, 1);
    EXPECT_FALSE(registre.estChargee<FenetreEssai>());
}

#include "TestFenetres.moc"
