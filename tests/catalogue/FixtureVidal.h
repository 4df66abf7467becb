#pragma once

#include "app/Programme.h"
#include "catalogue/DemarrageVidal.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// A working base of a drug window test: a writable copy of the delivered
// Medoc.mdb in `dossier`, a doctor's folder "DR ESSAI" beside it, the built
// program folder, every page filter, a fixed day.
inline void prepareBaseDeTravail(const DossierTemporaire& dossier, Programme& p, const QString& typeBase)
{
    const QString copie = dossier.fichier(QStringLiteral("Medoc.mdb"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb"), copie));
    QFile::setPermissions(copie, QFile::ReadOwner | QFile::WriteOwner);
    QDir(dossier.chemin()).mkdir(QStringLiteral("DR ESSAI"));
    p.Chemins.RepBase = dossier.chemin();
    p.Chemins.RepMedecin = dossier.fichier(QStringLiteral("DR ESSAI"));
    p.Chemins.RepProgramme = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT);
    p.BasePharmacie.TypeBase = typeBase;
    p.FiltrePages = 255;
    p.Aujourdhui = [] { return QDate(2024, 3, 15); };
}

// The clock of a test: every wait is recorded, none is waited.
class SystemeChronometre : public Systeme
{
public:
    void attend(int millisecondes) override
    {
        attentes.append(millisecondes);
        if (journal)
            journal->append(QStringLiteral("attend %1").arg(millisecondes));
    }
    QList<int> attentes;
    QStringList* journal = nullptr;
};

// The start-up window as the start sees it: what it was asked, in order.
// Shown, it runs the progress steps as the real window's activation does.
class FenetreDemarrageTemoin : public AffichageDemarrageVidal
{
public:
    explicit FenetreDemarrageTemoin(Programme& p, QStringList& journal) : m_p(p), m_journal(journal) {}
    void montreTexte(const QString& texte) override
    {
        Out = texte;
        m_journal.append(QStringLiteral("texte ") + texte);
    }
    void montreBarre(bool visible) override
    {
        PGVisible = visible;
        m_journal.append(visible ? QStringLiteral("barre") : QStringLiteral("sans barre"));
    }
    void montreValeur(int valeur) override { PG = valeur; }
    void affiche() override
    {
        visible = true;
        m_journal.append(QStringLiteral("affiche"));
        DemarrageVidal::EtapesProgression(m_p, *this, PG);
    }
    void repeint() override {}
    void ferme() override
    {
        visible = false;
        ++fermetures;
        m_journal.append(QStringLiteral("ferme"));
    }

    QString Out;
    bool PGVisible = false;
    int PG = 0;
    bool visible = false;
    int fermetures = 0;

private:
    Programme& m_p;
    QStringList& m_journal;
};

// A program folder holding the stand-in libraries (the full API library or
// the one without optional entry points) on the tests' small catalogue,
// with more settings for the stand-in when asked; the libraries loaded as
// the start-up loads them, a clock that does not wait and a witness window.
// The handle count is read through a hold of the test's own on the API
// library, so that it stays readable once the program has let it go.
class FixtureVidal
{
public:
    enum class Api { Complete, Minimale };
    explicit FixtureVidal(const QByteArray& reglages = {}, Api api = Api::Complete);
    ~FixtureVidal();

    // Rewrites the stand-in's settings (the small catalogue, then `reglages`).
    void regle(const QByteArray& reglages);
    // Starts the API (InitPharmacieVidal); true when it started.
    bool demarre();
    // Handles alive in the stand-in, the API's included; releases that named
    // no live handle.
    int handlesVivants() const;
    int liberationsInconnues() const;

    DossierTemporaire t;
    const QString prog;
    DialoguesScriptes d;
    SystemeChronometre systeme;
    QStringList journal;
    Programme p{d};
    FenetreDemarrageTemoin fenetre{p, journal};

private:
    void* m_tenue = nullptr;
};
