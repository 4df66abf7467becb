/*
 * Puts the libraries and their settings in a temporary program folder, loads them through
 * ChargeVidal and lets a test start the API and count its handles. The constructor's order
 * matters: libraries and Vidal.ini must be in place before anything is loaded.
 */
#include "tests/catalogue/FixtureVidal.h"

#include "app/ChargeVidal.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>
#include <gtest/gtest.h>

FixtureVidal::FixtureVidal(const QByteArray& reglages, Api api) : prog(t.fichier("prog"))
{
    EXPECT_TRUE(QDir().mkpath(prog));
    const QString construit = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT);
    EXPECT_TRUE(QFile::copy(construit + "/libvidalhelper.so", prog + "/libvidalhelper.so"));
    const QString source = api == Api::Complete
                               ? construit + "/libvidalapi.so"
                               : QStringLiteral(DOSSIER_API_VIDAL_MINIMALE "/libvidalapi.so");
    EXPECT_TRUE(QFile::copy(source, prog + "/libvidalapi.so"));
    regle(reglages);
    // dlopen counts references: this one keeps the library mapped until the destructor's dlclose.
    m_tenue = dlopen(QFile::encodeName(prog + "/libvidalapi.so").constData(), RTLD_NOW);
    EXPECT_NE(m_tenue, nullptr) << dlerror();
    p.Chemins.RepProgramme = prog;
    p.Systeme = &systeme;
    systeme.journal = &journal;
    // The lambda keeps this fixture's address, so the object must stay where it was built.
    p.FenetreDemarrageVidal = [this]() -> AffichageDemarrageVidal* { return &fenetre; };
    p.BasePharmacie.TypeBase = QStringLiteral("TVS");
    p.BasePharmacie.ProduitVidal = 2;
    ChargeVidal::ChargeBibliothequesVidal(p);
}

FixtureVidal::~FixtureVidal()
{
    // The program's hold goes first, the test's own last.
    ChargeVidal::LibereApiVidal(p.LiaisonVidal);
    if (m_tenue)
        dlclose(m_tenue);
}

void FixtureVidal::regle(const QByteArray& reglages)
{
    t.ecrit(QStringLiteral("prog/Vidal.ini"), "catalogue = " CATALOGUE_VIDAL_PETIT "\n" + reglages);
}

bool FixtureVidal::demarre()
{
    DemarrageVidal::InitPharmacieVidal(p);
    return p.LiaisonVidal.ApiVidal != 0 && p.LiaisonVidal.StatutVidal == 0;
}

int FixtureVidal::handlesVivants() const
{
    // A missing symbol gives -1, which can't be mistaken for a count of zero.
    const auto f = reinterpret_cast<int32_t (*)()>(dlsym(m_tenue, "Remplacant_nombreHandles"));
    return f ? f() : -1;
}

int FixtureVidal::liberationsInconnues() const
{
    const auto f = reinterpret_cast<int32_t (*)()>(dlsym(m_tenue, "Remplacant_liberationsInconnues"));
    return f ? f() : -1;
}
