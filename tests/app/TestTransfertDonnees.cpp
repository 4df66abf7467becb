/*
 * Runs the data transfer and the repair command against scripted dialogs, with the program's hooks
 * replaced by entries in a journal. The journal shows what was closed or started and in which
 * order; the temporary tree shows what was copied. A transfer goes through a warning, the choice
 * of source and destination, and a last confirmation. Only then are the bases closed, the files
 * copied and the program closed, and the tests stop it at each of these points to check that
 * nothing has happened yet.
 */
#include "app/Programme.h"
#include "app/Reparation.h"
#include "app/TransfertDonnees.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

// These texts are compared with what the dialogs show, line breaks included, so a change of
// wording in the program has to be made here as well.
const QString attention =
    "ATTENTION !\n\nVous avez bien conscience que les données transférées vont écraser\n(c'est "
    "à dire remplacer) celles du répertoire de destination.\n\nContinuer ?";
const QString rappel =
    "Les répertoires \"Source\" et \"Destination\" sont toujours, sur les supports choisis, "
    "\"\\...\\...\\DataKelvora\".";
const QString annonceSource = "Indiquez le répertoire source où se trouvent les données à tranfèrer.";
const QString annonceDestination =
    "Puis indiquez le répertoire de destination où seront tranfèrées les données.";
const QString mauvais = "Vous avez choisi un mauvais répertoire ; procédure annulée !";

// A program whose closing and database hooks only count.
struct Poste
{
    // The order of the members matters: p is built with a reference to d, so d must come first,
    // and it is then destroyed after p.
    DossierTemporaire t;
    DialoguesScriptes d;
    Programme p{d};
    std::vector<QString> journal;

    Poste()
    {
        p.Chemins.RepProgramme = t.fichier("prog");
        // The hooks hold this, so a Poste has to stay where it was built.
        p.FermeProgramme = [this] { journal.push_back("ferme programme"); };
        p.FermeBases = [this] { journal.push_back("ferme bases"); };
        p.LanceProgramme = [this](const QString& programme) {
            journal.push_back("lance " + programme);
            return true;
        };
    }

    // The dialogs up to the destination's choice.
    void jusquADestination(const QString& source, const QString& destination)
    {
        // Queues the answers only; it must be called before the transfer starts. The final
        // question is left to the caller, since the tests answer it differently.
        d.attendMessage(Reponse::Oui).texte(attention).icone(Icone::Question);
        d.attendMessage(Reponse::OK).texte(rappel).icone(Icone::Information);
        d.attendMessage(Reponse::OK).texte(annonceSource);
        d.attendDossier(source).titre(
            "Sélectionnez le répertoire source où se trouvent les données à copier.");
        d.attendMessage(Reponse::OK).texte(annonceDestination);
        d.attendDossier(destination)
            .titre("Désignez le répertoire de destination dans lequel seront transférées les données");
    }
};

} // namespace

TEST(TransfertDonnees, CopieApresAvoirFermeLesBasesPuisFermeLeProgramme)
{
    Poste poste;
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medoc.mdb", "nouveau");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/DR A/Ordo.mdb", "ordo");
    poste.t.ecrit("cle/DataKelvora/Medoc.mdb", "ancien");
    poste.t.ecrit("cle/DataKelvora/Autre.txt", "reste");
    // Reading the destination at the moment of the call proves the order: the journal must say
    // ancien, the content before the copy. Had the copy come first, it would say nouveau.
    poste.p.FermeBases = [&poste] {
        // The bases are closed before anything is copied over them.
        poste.journal.push_back("ferme bases, destination " +
                                DossierTemporaire::lit(poste.t.fichier("cle/DataKelvora/Medoc.mdb")));
    };
    // The current doctor's database, open in the source.
    const QString ordo = poste.t.fichier("home/DataVeldrin/DataKelvora/DR B/Ordo.mdb");
    // QFile::copy does not create the folder it copies into.
    QDir().mkpath(QFileInfo(ordo).path());
    ASSERT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/BasesInstal/Ordo.mdb"), ordo));
    // The copy takes over the permissions of its source, which may be read-only; the database has
    // to be writable to be opened normally.
    QFile::setPermissions(ordo, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(poste.p.BaseOrdo.ouvre(ordo));
    // The destination ends with a slash on purpose: the folder name must be recognised all the
    // same.
    poste.jusquADestination(poste.t.fichier("home/DataVeldrin/DataKelvora"),
                            poste.t.fichier("cle/DataKelvora/"));
    poste.d.attendMessage(Reponse::Oui).texte("Lancer le transfert ?").icone(Icone::Question);
    poste.d.attendMessage(Reponse::OK)
        .texte("Les données ont été transférées avec succès.\n\nVous devez relancez votre programme.")
        .icone(Icone::Information);

    TransfertDonnees::TransfereDonnees(poste.p);
    // The hook set above only writes to the journal, so the doctor's database was closed by the
    // transfer itself and not through FermeBases.
    EXPECT_FALSE(poste.p.BaseOrdo.estOuverte());
    EXPECT_EQ(poste.journal, (std::vector<QString>{"ferme bases, destination ancien", "ferme programme"}));
    EXPECT_EQ(DossierTemporaire::lit(poste.t.fichier("cle/DataKelvora/DR B/Ordo.mdb")),
              DossierTemporaire::lit(ordo));
    EXPECT_EQ(DossierTemporaire::lit(poste.t.fichier("cle/DataKelvora/Medoc.mdb")), "nouveau");
    EXPECT_EQ(DossierTemporaire::lit(poste.t.fichier("cle/DataKelvora/DR A/Ordo.mdb")), "ordo");
    // The copy merges into the destination: files of the same name are replaced, while a file the
    // source does not have stays.
    EXPECT_EQ(DossierTemporaire::lit(poste.t.fichier("cle/DataKelvora/Autre.txt")), "reste");
}

TEST(TransfertDonnees, RefuseAvantDeRienFermerNiCopier)
{
    struct Cas
    {
        const char* quoi;
        QString source, destination; // relative to the tree; "" = cancelled
        QString refus;
    };
    // Both folders must be named exactly DataKelvora, capitals included, and neither may be the
    // other or lie inside it, since a copy into its own source would feed on itself.
    const std::vector<Cas> cas{
        {"source annulée", "", "", "Procédure annulée !"},
        {"source sans DataKelvora", "home/Donnees", "", mauvais},
        {"destination annulée", "home/DataKelvora", "", "Procédure annulée !"},
        {"destination sans DataKelvora", "home/DataKelvora", "cle/datakelvora", mauvais},
        {"même dossier", "home/DataKelvora", "home/DataKelvora", mauvais},
        {"destination dans la source", "home/DataKelvora", "home/DataKelvora/DR A/DataKelvora", mauvais},
        {"source dans la destination", "cle/DataKelvora/DataKelvora", "cle/DataKelvora", mauvais},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Poste poste;
        // The folders named in the table all exist, so a refusal comes from the choice itself and
        // not from a missing folder.
        for (const char* dossier : {"home/Donnees", "home/DataKelvora/DR A/DataKelvora", "cle/datakelvora",
                                    "cle/DataKelvora/DataKelvora"})
            QDir().mkpath(poste.t.fichier(dossier));
        poste.t.ecrit("home/DataKelvora/Medoc.mdb", "m");
        const QString source = c.source.isEmpty() ? "" : poste.t.fichier(c.source);
        const QString destination = c.destination.isEmpty() ? "" : poste.t.fichier(c.destination);

        poste.d.attendMessage(Reponse::Oui).texte(attention);
        poste.d.attendMessage(Reponse::OK).texte(rappel);
        poste.d.attendMessage(Reponse::OK).texte(annonceSource);
        poste.d.attendDossier(source);
        // A source that is cancelled or wrongly named is refused at once, so the destination is
        // not asked for. Queuing those two answers anyway would leave them unused for
        // verifieTermine to find.
        if (c.source.contains("DataKelvora")) {
            poste.d.attendMessage(Reponse::OK).texte(annonceDestination);
            poste.d.attendDossier(destination);
        }
        poste.d.attendMessage(Reponse::OK).texte(c.refus).icone(Icone::Critique);

        TransfertDonnees::TransfereDonnees(poste.p);
        poste.d.verifieTermine();
        EXPECT_TRUE(poste.journal.empty());
        // The only Medoc.mdb lies in home/DataKelvora. These are the two places where a copy
        // wrongly made by one of the cases would put it.
        EXPECT_FALSE(QFileInfo::exists(poste.t.fichier("home/DataKelvora/DR A/DataKelvora/Medoc.mdb")));
        EXPECT_FALSE(QFileInfo::exists(poste.t.fichier("cle/DataKelvora/Medoc.mdb")));
    }
}

TEST(TransfertDonnees, SansConfirmationRienNeSeFait)
{
    // Covers both points where the user can say no: the opening warning, after which no folder is
    // asked for, and the last question, when both folders are already chosen. Neither closes
    // anything.
    for (bool auLancement : {false, true}) {
        Poste poste;
        poste.t.ecrit("home/DataKelvora/Medoc.mdb", "m");
        QDir().mkpath(poste.t.fichier("cle/DataKelvora"));
        if (auLancement) {
            poste.jusquADestination(poste.t.fichier("home/DataKelvora"), poste.t.fichier("cle/DataKelvora"));
            poste.d.attendMessage(Reponse::Non).texte("Lancer le transfert ?");
        } else {
            poste.d.attendMessage(Reponse::Non).texte(attention);
        }
        TransfertDonnees::TransfereDonnees(poste.p);
        poste.d.verifieTermine();
        EXPECT_TRUE(poste.journal.empty());
        EXPECT_FALSE(QFileInfo::exists(poste.t.fichier("cle/DataKelvora/Medoc.mdb")));
    }
}

// A copy that fails is said, naming what failed, instead of the success; the
// program closes either way. A link in the source cannot be taken: the rest
// is copied all the same.
TEST(TransfertDonnees, UneCopieEchoueeEstDiteAuLieuDuSucces)
{
    struct Cas
    {
        const char* quoi;
        // Given relative to the tree; the message must contain the full path built from it.
        const char* panne; // what stands in the way, named in the message
        std::function<void(Poste&)> prepare;
    };
    const std::vector<Cas> cas{
        {"a folder where the file goes", "cle/DataKelvora/Medoc.mdb",
         [](Poste& poste) { QDir().mkpath(poste.t.fichier("cle/DataKelvora/Medoc.mdb")); }},
        {"a link in the source", "home/DataKelvora/DR A/Logo/logo.bmp",
         [](Poste& poste) {
             // The target of the link exists, so it is the link itself that is refused and not a
             // broken reference.
             poste.t.ecrit("ailleurs/logo.bmp", "image");
             QDir().mkpath(poste.t.fichier("home/DataKelvora/DR A/Logo"));
             ASSERT_TRUE(QFile::link(poste.t.fichier("ailleurs/logo.bmp"),
                                     poste.t.fichier("home/DataKelvora/DR A/Logo/logo.bmp")));
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        Poste poste;
        poste.t.ecrit("home/DataKelvora/Medoc.mdb", "m");
        poste.t.ecrit("home/DataKelvora/DR A/Ordo.mdb", "ordo");
        QDir().mkpath(poste.t.fichier("cle/DataKelvora"));
        // Runs after the destination is made and before the transfer, so that the obstacle is in
        // place when the copy starts.
        c.prepare(poste);
        poste.jusquADestination(poste.t.fichier("home/DataKelvora"), poste.t.fichier("cle/DataKelvora"));
        poste.d.attendMessage(Reponse::Oui).texte("Lancer le transfert ?");
        poste.d.attendMessage(Reponse::OK)
            .texteContient("Le transfert des données a échoué")
            .icone(Icone::Critique);

        TransfertDonnees::TransfereDonnees(poste.p);
        poste.d.verifieTermine();
        ASSERT_FALSE(poste.d.affiches().empty());
        EXPECT_TRUE(poste.d.dernier().texte.contains(poste.t.fichier(c.panne)))
            << poste.d.dernier().texte.toStdString();
        // isFile follows links, so this excludes a copied image as well as a link to it.
        EXPECT_FALSE(QFileInfo(poste.t.fichier("cle/DataKelvora/DR A/Logo/logo.bmp")).isFile());
        // The order is the same as after a success: the bases are closed before the failing copy,
        // and the program is closed in spite of it.
        EXPECT_EQ(poste.journal, (std::vector<QString>{"ferme bases", "ferme programme"}));
    }
}

TEST(Reparation, FermeLeProgrammePuisLanceUtileSeulementSurOui)
{
    // The reminder is shown for both answers; only the second dialog decides.
    for (Reponse r : {Reponse::Non, Reponse::Oui}) {
        Poste poste;
        poste.d.attendMessage(Reponse::OK)
            .texte("Pensez à réparer et compacter les bases de données sur les différents postes et supports "
                   "(clefs).")
            .icone(Icone::Information);
        poste.d.attendMessage(r)
            .texte("Réparer et compacter les bases de données ?")
            .icone(Icone::Question)
            .boutons(Dialogues::Boutons::OuiNon);
        Reparation::ReparerEtCompacter(poste.p);
        if (r == Reponse::Non) {
            EXPECT_TRUE(poste.journal.empty());
        } else {
            // The program must be closed before Utile is started, because that tool works on the
            // same databases. Its path is taken from RepProgramme, here prog/Utile.
            EXPECT_EQ(poste.journal,
                      (std::vector<QString>{"ferme programme", "lance " + poste.t.fichier("prog/Utile")}));
        }
    }
}
