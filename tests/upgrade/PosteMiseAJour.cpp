/*
 * Sets up a temporary workstation, runs the upgrade on it and records what happened. The
 * constructor lays out the folders and templates, the test adds its old databases, then lance runs
 * the upgrade with the dialogs it is given. Messages, hourglass changes and restart requests are
 * kept for later checks, and instantane allows the files to be compared before and after.
 */
#include "tests/upgrade/PosteMiseAJour.h"

#include "upgrade/MiseAJourBases.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

int DialoguesNotes::critiques() const
{
    int n = 0;
    for (const Note& note : notes)
        n += note.icone == Icone::Critique;
    return n;
}

// Noted before answering, so the notes stand in the order shown and the last one is the final
// message.
Dialogues::Reponse DialoguesNotes::message(const QString& texte, Icone icone, Boutons boutons, Reponse defaut)
{
    notes.push_back({texte, icone});
    return defautEffectif(boutons, defaut);
}

// The macro must be a string literal, as it is joined to "/" at compile time.
QString modeleConstruit(const QString& nom)
{
    return QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/") + nom;
}

// The paths come from t, which must therefore stay declared before them in the struct.
PosteMiseAJour::PosteMiseAJour()
    : prog(t.fichier(QStringLiteral("prog"))),
      donnees(t.fichier(QStringLiteral("home/DataVeldrin/DataKelvora"))),
      externe(t.fichier(QStringLiteral("clef/DataKelvora")))
{
    // QFile::copy creates no folders, so these must exist first.
    for (const QString& d : {prog + "/BasesInstal", donnees + "/Certificats", externe})
        EXPECT_TRUE(QDir().mkpath(d));
    // What the start-up leaves before the call: the new templates in
    // BasesInstal and in the local data folder, the trigger among them.
    EXPECT_TRUE(QFile::copy(modeleConstruit("Medoc.mdb"), installe("Copie de Medoc.mdb")));
    EXPECT_TRUE(QFile::copy(modeleConstruit("Ordo.mdb"), installe("Copie de Ordo.mdb")));
    EXPECT_TRUE(QFile::copy(modeleConstruit("Medoc.mdb"), donnees + "/Copie de Medoc.mdb"));
    EXPECT_TRUE(QFile::copy(modeleConstruit("Ordo.mdb"), donnees + "/Copie de Ordo.mdb"));
    // The old version's blank doctor database.
    t.ecrit(QStringLiteral("prog/BasesInstal/Ordo.mdb"), "ancien modele");
}

QString PosteMiseAJour::installe(const QString& nom) const
{
    return prog + "/BasesInstal/" + nom;
}

// sabliers and redemarrages add up over successive calls on the same workstation.
bool PosteMiseAJour::lance(Dialogues& dialogues, const QString& dossier)
{
    MiseAJourBases::Environnement env;
    env.RepProgramme = prog;
    env.RepDonnees = donnees;
    env.Sablier = [this](bool actif) { sabliers.push_back(actif); };
    env.DemandeRedemarrage = [this] { ++redemarrages; };
    MiseAJourBases miseAJour(dialogues, data1, data2, actions, env);
    const bool ok = miseAJour.MetAJourBases(dossier);
    // Whether the upgrade succeeded or was refused, both databases must be closed again.
    EXPECT_FALSE(data1.estOuverte());
    EXPECT_FALSE(data2.estOuverte());
    return ok;
}

// Relative paths as keys and hidden files included, so a leftover file shows as a difference; an
// empty folder does not.
QMap<QString, QByteArray> PosteMiseAJour::instantane() const
{
    QMap<QString, QByteArray> fichiers;
    QDirIterator it(t.chemin(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        fichiers.insert(QDir(t.chemin()).relativeFilePath(f), DossierTemporaire::lit(f));
    }
    return fichiers;
}
