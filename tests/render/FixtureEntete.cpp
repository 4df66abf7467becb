/*
 * Gives header tests a real base on disk: the constructor copies the blank one into a doctor's
 * folder and opens it, then ecrit fills its Entete table with the rows a test chose. The copy has
 * to succeed before anything else can work, as the opening and each write use it. Problems are
 * reported as non-fatal test failures.
 */
#include "tests/render/FixtureEntete.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

FixtureEntete::FixtureEntete()
{
    const QString repMedecin = dossier.fichier(QStringLiteral("DR A"));
    QDir().mkpath(repMedecin);
    const QString base = repMedecin + QStringLiteral("/Ordo.mdb");
    const QString modele = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/BasesInstal/Ordo.mdb");
    if (!QFile::copy(modele, base))
        ADD_FAILURE() << "modèle introuvable : " << modele.toStdString();
    // QFile::copy carries over the source's permissions, so a read-only template would otherwise
    // give a base that ecrit cannot change.
    QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
    programme.Chemins.RepBase = dossier.chemin();
    programme.Chemins.RepMedecin = repMedecin;
    QString erreur;
    EXPECT_TRUE(programme.BaseOrdo.ouvre(base, &erreur)) << erreur.toStdString();
}

QList<RangEntete> FixtureEntete::rangsLibres()
{
    QList<RangEntete> rangs;
    for (int n = 0; n < 24; ++n) {
        RangEntete r;
        r.numero = n;
        rangs.append(r);
    }
    return rangs;
}

bool FixtureEntete::ecrit(const QList<RangEntete>& rangs)
{
    BaseDonnees& b = programme.BaseOrdo;
    // Once ok is false the later calls are skipped, so erreur keeps the first failure's message.
    QString erreur;
    bool ok = b.lieTable(QStringLiteral("Entete"), &erreur);
    for (b.premier(); ok && !b.finDesLignes(); b.suivant())
        ok = b.supprime(&erreur);
    for (const RangEntete& r : rangs) {
        ok = ok && b.ajoute(&erreur) && b.ecritChamp(0, r.numero, &erreur) &&
             b.ecritChamp(1, r.texte, &erreur) && b.ecritChamp(2, r.police, &erreur) &&
             b.ecritChamp(3, r.taille, &erreur) && b.ecritChamp(4, r.gras, &erreur) &&
             b.ecritChamp(5, r.italique, &erreur) && b.ecritChamp(6, r.souligne, &erreur) &&
             b.ecritChamp(7, r.retrait, &erreur) && b.enregistre(&erreur);
    }
    EXPECT_TRUE(ok) << erreur.toStdString();
    // Leave the connection elsewhere: the drawing must bind it itself.
    b.lieTable(QStringLiteral("CouleurPET"));
    return ok;
}
