#pragma once

#include "app/Programme.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QList>
#include <QVariant>

// One row of table Entete as the header editor writes it.
struct RangEntete
{
    int numero = 0;
    QVariant texte = QStringLiteral("*");
    QString police = QStringLiteral("Arial");
    double taille = 10;
    bool gras = false;
    bool italique = false;
    bool souligne = false;
    int retrait = 0;
};

// A doctor "DR A" in a working base of a private folder, with a copy of the
// blank Ordo.mdb opened as BaseOrdo, and a fresh Programme.
class FixtureEntete
{
public:
    FixtureEntete();

    // The 24 rows 0 to 23, all free ("*"), to be changed by the test.
    static QList<RangEntete> rangsLibres();
    // Replaces every row of Entete, in the order given.
    bool ecrit(const QList<RangEntete>& rangs);

    DossierTemporaire dossier;
    DialoguesScriptes dialogues;
    Programme programme{dialogues};
};
