/*
 * Runs the start-up choice of the working folder through a table of cases covering the local disk,
 * a removable drive and a server. Each case gets its own temporary tree, saves its settings to
 * CheminBase.cfg, and queues the dialogs it expects with their answers before calling
 * ResoutBaseTravail once. It then compares the folder retained, the server path in memory, the
 * bytes of the settings file, and the folders made or left unmade. Paths in the table carry the
 * marks {T} and {D}, because the real temporary folder is known only once the case runs.
 */
#include "app/BaseTravail.h"
#include "app/Programme.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/TextesAttendus.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

// One dialog of a case: a message (its exact text, "" for any) with its
// answer, or the folder picker with the folder chosen.
struct Etape
{
    // Selects how the step is read: when true, texte is the path the folder picker hands back, and
    // reponse and icone are not used.
    bool dossier = false;
    QString texte;
    Reponse reponse = Reponse::OK;
    // Checked for each message, even one whose text is left open, so a question shown as plain
    // information still fails the case.
    Icone icone = Icone::Information;
};

// The defaults describe an information box closed with OK, so a row spells out an answer or an
// icon just where it differs.
Etape msg(const QString& texte, Reponse r = Reponse::OK, Icone icone = Icone::Information)
{
    return {false, texte, r, icone};
}

// An empty path plays the user cancelling the picker. It has no {T} to replace and reaches the
// script still empty.
Etape choix(const QString& chemin)
{
    return {true, chemin};
}

const QString amovible =
    "\nVous avez choisi de travailler avec vos données enregistrées sur un support externe (par "
    "exemple : clef USB),\n\nDésignez UNIQUEMENT le LECTEUR (ou le SUPPORT) choisi.\n\n";
const QString refaireLecteur =
    "Vous devez faire le choix du lecteur, ou bien vous allez travailler avec les données "
    "enregistrées sur votre disque.\n\nVoulez-vous refaire le choix du lecteur ?";
const QString serveurCreer =
    "Si ce répertoire n'existe pas, il faut, en premier lieu, le créer.\n\nCliquez alors sur "
    "\"Annuler\" dans ce qui va suivre.";
const QString creerMaintenant =
    "Si le répertoire (...\\...\\DataKelvora) n'existe pas,\nVoulez-vous le créer maintenant ?";
const QString refaireRepertoire =
    "Vous devez faire le choix du répertoire, ou bien vous allez travailler avec les "
    "données enregistrées sur votre disque.\n\nVoulez-vous refaire le choix du répertoire ?";

// Rows are filled by position, so a field added in the middle shifts the values after it. The last
// two fields have defaults, which lets rows that create nothing stop at repServeurApres.
struct Cas
{
    const char* quoi;
    // Counts from 1: 1 is the disk, 2 the removable drive, 3 the server. The settings file stores
    // the same choice counted from 0.
    quint8 choixBase;
    QString repServeur; // stored before the start
    // Paths under the temporary folder. A file named cle/DataKelvora is how a case blocks the
    // creation of a folder of that name.
    QStringList fichiers;
    QStringList dossiers;
    std::vector<Etape> script;
    // {D} is recognised only when it is the whole value; it is not replaced inside a longer path,
    // as {T} is.
    QString repBase;         // {D}: the local data folder
    // "=" asks for more than an equal path: the settings file must also keep its exact bytes, so
    // even a rewrite that changes its form fails.
    QString repServeurApres; // "=": unchanged
    QStringList creesApres = {};
    QStringList absentsApres = {};
};

} // namespace

TEST(BaseTravail, ResoutBaseTravailSelonLeSupportChoisi)
{
    // An empty script means no dialog may appear, as for the disk row, which ignores the server
    // path it has stored. In "clef sans données" the folder holds just a subfolder with a file and
    // a hidden file, and this counts as no data. In "serveur créé sous un parent choisi" the new
    // path is saved for later while this session still works in {D}, since the new folder is
    // empty.
    const std::vector<Cas> cas{
        {"disque", 1, "{T}/srv/DataKelvora", {}, {}, {}, "{D}", "="},
        {"clef avec données",
         2,
         "",
         {"cle/DataKelvora/Medoc.mdb"},
         {},
         {msg(amovible), choix("{T}/cle/")},
         "{T}/cle/DataKelvora",
         "="},
        {"clef désignée par un dossier, puis par sa racine",
         2,
         "",
         {"cle/DataKelvora/Medoc.mdb"},
         {"cle/Donnees"},
         {msg(amovible), choix("{T}/cle/Donnees"), msg("Indiquez seulement le nom du lecteur !"),
          choix("{T}/cle")},
         "{T}/cle/DataKelvora",
         "="},
        {"clef sans données",
         2,
         "",
         {"cle/DataKelvora/sous/f.txt", "cle/DataKelvora/.cache"},
         {},
         {msg(amovible), choix("{T}/cle"), msg(TextesAttendus::M3), msg(TextesAttendus::M2)},
         "{D}",
         "="},
        {"clef sans DataKelvora, créé",
         2,
         "",
         {},
         {"cle"},
         {msg(amovible), choix("{T}/cle"),
          msg("Le répertoire \"{T}/cle/DataKelvora\" n'existe pas.\nVoulez-vous le créer ?", Reponse::Oui,
              Icone::Question),
          msg(TextesAttendus::M4), msg(TextesAttendus::M5), msg(TextesAttendus::M2)},
         "{D}",
         "=",
         {"cle/DataKelvora"}},
        // A file of that name stands where the folder would go: the folder
        // cannot be made, which is said, and the disk is used.
        {"clef sans DataKelvora, impossible à créer",
         2,
         "",
         {"cle/DataKelvora"},
         {},
         {msg(amovible), choix("{T}/cle"),
          msg("Le répertoire \"{T}/cle/DataKelvora\" n'existe pas.\nVoulez-vous le créer ?", Reponse::Oui,
              Icone::Question),
          msg("Impossible de créer le répertoire {T}/cle/DataKelvora.", Reponse::OK, Icone::Critique),
          msg("Vous allez travailler avec les données enregistrées sur votre disque.")},
         "{D}",
         "="},
        {"clef sans DataKelvora, pas créé",
         2,
         "",
         {},
         {"cle"},
         {msg(amovible), choix("{T}/cle"), msg("", Reponse::Non, Icone::Question), msg(TextesAttendus::M1)},
         "{D}",
         "=",
         {},
         {"cle/DataKelvora"}},
        {"clef abandonnée",
         2,
         "",
         {"cle/DataKelvora/Medoc.mdb"},
         {},
         {msg(amovible), choix(""), msg(refaireLecteur, Reponse::Oui), choix(""),
          msg(refaireLecteur, Reponse::Non)},
         "{D}",
         "="},
        {"serveur mémorisé avec données",
         3,
         "{T}/srv/DataKelvora",
         {"srv/DataKelvora/Medoc.mdb"},
         {},
         {},
         "{T}/srv/DataKelvora",
         "="},
        {"serveur mémorisé sans données",
         3,
         "{T}/srv/DataKelvora",
         {},
         {"srv/DataKelvora"},
         {msg(TextesAttendus::M3), msg(TextesAttendus::M2)},
         "{D}",
         "="},
        {"serveur mémorisé disparu, nouveau choisi",
         3,
         "{T}/parti/DataKelvora",
         {},
         {"srv/DataKelvora"},
         {msg(TextesAttendus::M6), msg(serveurCreer), choix("{T}/srv/DataKelvora")},
         "{T}/srv/DataKelvora",
         "{T}/srv/DataKelvora"},
        {"serveur choisi sans DataKelvora",
         3,
         "",
         {},
         {"srv/Donnees"},
         {msg(TextesAttendus::M6), msg(serveurCreer), choix("{T}/srv/Donnees"),
          msg("Le répertoire choisi n'est pas\"DataKelvora\""),
          msg("Dans l'attente de refaire votre choix, vous allez travailler avec les données enregistrées "
              "sur votre "
              "disque.")},
         "{D}",
         "="},
        {"serveur abandonné",
         3,
         "",
         {},
         {},
         {msg(TextesAttendus::M6), msg(serveurCreer), choix(""), msg(creerMaintenant, Reponse::Non),
          msg(TextesAttendus::M1)},
         "{D}",
         "="},
        {"serveur créé sous un parent choisi",
         3,
         "",
         {},
         {"srv"},
         {msg(TextesAttendus::M6), msg(serveurCreer), choix(""), msg(creerMaintenant, Reponse::Oui),
          choix(""), msg(refaireRepertoire, Reponse::Oui), choix("{T}/srv"), msg(TextesAttendus::M4),
          msg(TextesAttendus::M5), msg(TextesAttendus::M2)},
         "{D}",
         "{T}/srv/DataKelvora",
         {"srv/DataKelvora"}},
        {"serveur, DataKelvora impossible à créer sous le parent",
         3,
         "",
         {"srv/DataKelvora"},
         {},
         {msg(TextesAttendus::M6), msg(serveurCreer), choix(""), msg(creerMaintenant, Reponse::Oui),
          choix("{T}/srv"),
          msg("Impossible de créer le répertoire {T}/srv/DataKelvora.", Reponse::OK, Icone::Critique),
          msg("Vous allez travailler avec les données enregistrées sur votre disque.")},
         "{D}",
         "="},
        {"serveur, parent abandonné",
         3,
         "",
         {},
         {},
         {msg(TextesAttendus::M6), msg(serveurCreer), choix(""), msg(creerMaintenant, Reponse::Oui),
          choix(""), msg(refaireRepertoire, Reponse::Non), msg(TextesAttendus::M1)},
         "{D}",
         "="},
    };

    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        DossierTemporaire t;
        // Takes its string by value because QString::replace changes it in place, and the table is
        // const and must keep its marks.
        auto remplace = [&t](QString s) { return s.replace("{T}", t.chemin()); };
        DialoguesScriptes d;
        Programme p(d);
        p.Chemins.RepProgramme = t.fichier("prog");
        // Made beforehand, so falling back to {D} lands on a folder that exists.
        p.Chemins.RepDonnees = t.fichier("home/DataVeldrin/DataKelvora");
        QDir().mkpath(p.Chemins.RepProgramme);
        QDir().mkpath(p.Chemins.RepDonnees);
        const QString racineCle = t.fichier("cle");
        // Accepts the exact path without a final slash. The first key row picks "{T}/cle/" and
        // expects no complaint, so the slash has to be dropped before this test, whereas
        // "{T}/cle/Donnees" is refused and asked again.
        p.EstRacineAmovible = [racineCle](const QString& chemin) { return chemin == racineCle; };
        for (const QString& f : c.fichiers)
            t.ecrit(f, "x");
        for (const QString& dossier : c.dossiers)
            QDir().mkpath(t.fichier(dossier));

        p.Chemins.ChoixBase = c.choixBase;
        // The two fields must agree: choice 3 is index 2, the first number of the settings file.
        p.CheminBase.IndexChoixBase = c.choixBase - 1;
        p.CheminBase.RepServeur = remplace(c.repServeur);
        // An arbitrary value that has to come back as the last field when the file is rewritten,
        // which shows that saving a server path keeps the default doctor.
        p.CheminBase.MedecinDefaut = 3;
        const QString cfg = t.fichier("prog/CheminBase.cfg");
        ASSERT_TRUE(Reglages::ecrit(p.CheminBase, cfg));
        // Read after the first save and before the run, so the comparison is with what was on disk
        // and not with a fresh save.
        const QByteArray cfgAvant = DossierTemporaire::lit(cfg);

        // The whole script is queued before the call, because ResoutBaseTravail asks its questions
        // and gets its answers within that one call.
        for (const Etape& e : c.script) {
            if (e.dossier) {
                d.attendDossier(remplace(e.texte));
                continue;
            }
            auto& attente = d.attendMessage(e.reponse).icone(e.icone);
            // With an empty text just the icon is checked and the answer given; "clef sans
            // DataKelvora, pas créé" uses this for a question whose wording other rows already
            // check.
            if (!e.texte.isEmpty())
                attente.texte(remplace(e.texte));
        }

        BaseTravail::ResoutBaseTravail(p);
        d.verifieTermine();

        const QString repBase = c.repBase == "{D}" ? p.Chemins.RepDonnees : remplace(c.repBase);
        EXPECT_EQ(p.Chemins.RepBase, repBase);
        if (c.repServeurApres == "=") {
            EXPECT_EQ(p.CheminBase.RepServeur, remplace(c.repServeur));
            EXPECT_EQ(DossierTemporaire::lit(cfg), cfgAvant);
        } else {
            EXPECT_EQ(p.CheminBase.RepServeur, remplace(c.repServeurApres));
            // The leading 2 is the index of the server choice, so a row may name a new server path
            // only with choixBase 3. The path is quoted, and the line ends in CR LF.
            EXPECT_EQ(DossierTemporaire::lit(cfg),
                      "2,\"" + remplace(c.repServeurApres).toUtf8() + "\",3\r\n");
        }
        for (const QString& dossier : c.creesApres)
            EXPECT_TRUE(QFileInfo(t.fichier(dossier)).isDir()) << dossier.toStdString();
        // Tests for anything at that path, file or folder, so a refusal must leave nothing behind.
        for (const QString& dossier : c.absentsApres)
            EXPECT_FALSE(QFileInfo::exists(t.fichier(dossier))) << dossier.toStdString();
    }
}
