/*
 * Runs the steps of a first start on real files in a temporary tree, with scripted answers in
 * place of the user's. The steps find or ask for the data folder, move files out of the program
 * folder, create the first doctor and put the blank template away. A test lays out the files,
 * scripts the dialogues it expects, calls a step, then reads the files back. What one step leaves
 * for another passes through CheminData.cfg, Medecin.ini and p.Chemins, and the counter read by
 * ManquePremierMedecin is handed to CreePremierMedecin. The last test checks the format of
 * Medecin.ini by itself.
 */
#include "app/FichierMedecins.h"
#include "app/PremierLancement.h"
#include "app/Programme.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/TextesAttendus.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

// A fake program folder and a local data folder in one temporary tree.
struct Poste
{
    // Declared first so that it is destroyed last, after the program using the folder; d comes
    // before p because p is built on a reference to it.
    DossierTemporaire t;
    DialoguesScriptes d;
    Programme p{d};

    Poste()
    {
        QDir().mkpath(t.fichier("prog/BasesInstal"));
        // The same two levels that ChoisitDossierDonnees is expected to make under the folder the
        // user picks, so tests can start from a data folder already in place.
        QDir().mkpath(t.fichier("home/DataVeldrin/DataKelvora"));
        p.Chemins.RepProgramme = t.fichier("prog");
        p.Chemins.RepDonnees = t.fichier("home/DataVeldrin/DataKelvora");
    }
    QString prog(const QString& nom) const { return t.fichier("prog/" + nom); }
    QString donnees(const QString& nom) const { return t.fichier("home/DataVeldrin/DataKelvora/" + nom); }
};

QByteArray lit(const QString& chemin)
{
    return DossierTemporaire::lit(chemin);
}

} // namespace

// The file holds one quoted path ended by CR LF. It is accepted only when the folder exists and
// its last part is exactly DataKelvora; otherwise the result is false and the folder has to be
// asked for.
TEST(PremierLancement, LitCheminDataDemandeLeDossierQuandIlNeConvientPas)
{
    struct Cas
    {
        const char* quoi;
        QByteArray contenu; // "" = no file; {D} = an existing data folder
        bool attendu;
    };
    // {T} becomes the root of the temporary tree. "home" exists but has the wrong name, while
    // "ailleurs/DataKelvora" has the right name but does not exist, so each condition fails alone.
    const std::vector<Cas> cas{
        {"pas de fichier", "", false},
        {"dossier sans DataKelvora", "\"{T}/home\"\r\n", false},
        {"DataKelvora en minuscules", "\"{T}/home/datakelvora\"\r\n", false},
        {"dossier disparu", "\"{T}/ailleurs/DataKelvora\"\r\n", false},
        {"dossier présent", "\"{T}/home/DataVeldrin/DataKelvora\"\r\n", true},
    };
    for (const Cas& c : cas) {
        Poste poste;
        // Made for the lower-case row: the folder is there, so its spelling is the reason for the
        // refusal.
        QDir().mkpath(poste.t.fichier("home/datakelvora"));
        if (!c.contenu.isEmpty())
            poste.t.ecrit("prog/CheminData.cfg",
                          QByteArray(c.contenu).replace("{T}", poste.t.chemin().toUtf8()));
        poste.p.Chemins.RepDonnees.clear();
        EXPECT_EQ(PremierLancement::LitCheminData(poste.p), c.attendu) << c.quoi;
    }
    Poste poste;
    poste.t.ecrit("prog/CheminData.cfg",
                  "\"" + poste.t.fichier("home/DataVeldrin/DataKelvora").toUtf8() + "\"\r\n");
    // The constructor has already set this path. Without clearing it, the comparison below would
    // hold even if nothing had been read from the file.
    poste.p.Chemins.RepDonnees.clear();
    ASSERT_TRUE(PremierLancement::LitCheminData(poste.p));
    // donnees("") ends with a slash, which chopped(1) removes: the path is kept without its quotes
    // and without a final slash.
    EXPECT_EQ(poste.p.Chemins.RepDonnees, poste.donnees("").chopped(1));
}

// Four folder answers are scripted: none, a plain file, a folder whose name cannot be stored, then
// the home folder. The first three must each lead back to the question, and only the last sets the
// path and writes CheminData.cfg.
TEST(PremierLancement, ChoisitDossierDonneesRedemandeApresUnRefusPuisCreeLesDossiers)
{
    Poste poste;
    VariablesTemporaires env;
    env.pose("HOME", poste.t.fichier("home").toUtf8());
    // A marker in the data folder that already exists, read back at the end to show that its
    // contents are left alone.
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medoc.mdb", "gardé");
    // No folder can be created below a plain file, whatever the rights of the account running the
    // test.
    const QString fichier = poste.t.ecrit("un-fichier", "x");
    // The question names the user's own folder.
    poste.d.attendMessage(Reponse::OK)
        .texte(TextesAttendus::DossierDonnees(poste.t.fichier("home")))
        .icone(Icone::Information);
    // An empty answer stands for a folder dialogue closed without a choice. It is followed by a
    // yes or no question, whereas a folder that cannot be used gets a message with OK and the
    // dialogue comes back directly.
    poste.d.attendDossier("").titre("Sélectionnez uniquement le répertoire à votre NOM D'UTILISATEUR");
    poste.d.attendMessage(Reponse::Oui)
        .texte("Ce renseignement est obligatoire ; voulez-vous continuer ?")
        .icone(Icone::Question)
        .boutons(Dialogues::Boutons::OuiNon);
    // A folder where nothing can be created is said, then asked again.
    poste.d.attendDossier(fichier);
    poste.d.attendMessage(Reponse::OK).icone(Icone::Critique);
    // A path the settings file cannot hold would be lost at the next start.
    const QString horsCodePage = poste.t.fichier(QStringLiteral("Łukasz"));
    // The folder really exists, so the refusal can only come from its name: Ł has no place in the
    // single-byte code page of the file.
    QDir().mkpath(horsCodePage);
    poste.d.attendDossier(horsCodePage);
    poste.d.attendMessage(Reponse::OK).texteContient("caractères").icone(Icone::Critique);
    // The final slash must not be doubled in the result: the path expected below is
    // home/DataVeldrin/DataKelvora.
    poste.d.attendDossier(poste.t.fichier("home") + "/");

    EXPECT_EQ(PremierLancement::ChoisitDossierDonnees(poste.p), SuiteDemarrage::Poursuit);
    const QString attendu = poste.t.fichier("home/DataVeldrin/DataKelvora");
    EXPECT_EQ(poste.p.Chemins.RepDonnees, attendu);
    // The same quoted form, with CR LF, that LitCheminData accepts, so the next start finds the
    // folder without asking.
    EXPECT_EQ(lit(poste.prog("CheminData.cfg")), "\"" + attendu.toUtf8() + "\"\r\n");
    EXPECT_EQ(lit(poste.donnees("Medoc.mdb")), "gardé") << "an existing DataVeldrin is used again";
    // The name has to be checked before anything is created, or the refused folder would keep an
    // empty DataVeldrin.
    EXPECT_FALSE(QFileInfo::exists(horsCodePage + "/DataVeldrin"));
}

// One refusal confirmed with Non ends the start. CheminData.cfg must stay absent, so that
// LitCheminData answers false next time and the question is put again.
TEST(PremierLancement, ChoisitDossierDonneesRefuseFinitLeProgrammeSansRienEcrire)
{
    Poste poste;
    poste.d.attendMessage(Reponse::OK);
    poste.d.attendDossier("");
    poste.d.attendMessage(Reponse::Non);
    poste.d.attendMessage(Reponse::OK)
        .texte("Lancement du programme interrompu par défaut de renseignement !")
        .icone(Icone::Critique);
    EXPECT_EQ(PremierLancement::ChoisitDossierDonnees(poste.p), SuiteDemarrage::FinProgramme);
    EXPECT_FALSE(QFileInfo::exists(poste.prog("CheminData.cfg")));
}

TEST(PremierLancement, RecupereAnciensFichiersDeplaceChaqueBaseSelonSaPlace)
{
    // Each case: the files of the program folder and of the data folder
    // before, then after ("-" = absent).
    struct Cas
    {
        const char* quoi;
        std::map<QString, QByteArray> prog, donnees;
        std::map<QString, QByteArray> progApres, donneesApres;
    };
    // The rule depends on the file when both sides have it. For Medoc.mdb the data folder wins and
    // the program's copy is deleted; for Ordo.mdb both stay; for the "Copie de" templates the
    // program's copy replaces the other, so "v1" becomes "v2". When the data folder has none, the
    // file is simply moved.
    const std::vector<Cas> cas{
        {"première installation",
         {{"Ordo.mdb", "ordo"}, {"Medoc.mdb", "medoc"}},
         {},
         {{"Ordo.mdb", "-"}, {"Medoc.mdb", "-"}},
         {{"Ordo.mdb", "ordo"}, {"Medoc.mdb", "medoc"}}},
        {"Medoc.mdb des deux côtés : la copie du programme part",
         {{"Medoc.mdb", "neuf"}},
         {{"Medoc.mdb", "local"}},
         {{"Medoc.mdb", "-"}},
         {{"Medoc.mdb", "local"}}},
        {"Ordo.mdb des deux côtés : les deux restent",
         {{"Ordo.mdb", "neuf"}},
         {{"Ordo.mdb", "local"}},
         {{"Ordo.mdb", "neuf"}},
         {{"Ordo.mdb", "local"}}},
        {"les modèles d'une nouvelle version remplacent les anciens",
         {{"Copie de Medoc.mdb", "v2"}, {"Copie de Ordo.mdb", "o2"}},
         {{"Copie de Medoc.mdb", "v1"}, {"Copie de Ordo.mdb", "o1"}},
         {{"Copie de Medoc.mdb", "-"}, {"Copie de Ordo.mdb", "-"}},
         {{"Copie de Medoc.mdb", "v2"}, {"Copie de Ordo.mdb", "o2"}}},
    };
    for (const Cas& c : cas) {
        // None of these cases has a Commun folder, so no message is scripted.
        Poste poste;
        for (const auto& [nom, octets] : c.prog)
            poste.t.ecrit("prog/" + nom, octets);
        for (const auto& [nom, octets] : c.donnees)
            poste.t.ecrit("home/DataVeldrin/DataKelvora/" + nom, octets);
        QString erreur;
        EXPECT_TRUE(PremierLancement::RecupereAnciensFichiers(poste.p, &erreur))
            << c.quoi << erreur.toStdString();
        // "-" stands for an absent file, which lets one table state both contents and absence. It
        // works because no file in the cases contains just "-".
        for (const auto& [nom, octets] : c.progApres)
            EXPECT_EQ(QFileInfo::exists(poste.prog(nom)) ? lit(poste.prog(nom)) : "-", octets)
                << c.quoi << " prog/" << nom.toStdString();
        for (const auto& [nom, octets] : c.donneesApres)
            EXPECT_EQ(QFileInfo::exists(poste.donnees(nom)) ? lit(poste.donnees(nom)) : "-", octets)
                << c.quoi << " données/" << nom.toStdString();
    }
}

// Commun is merged into the data folder, subfolders included. A file present on both sides takes
// the content from Commun, a file found only in the data folder stays, and Commun itself is gone
// afterwards. The move is announced by a message first.
TEST(PremierLancement, RecupereAnciensFichiersVideCommunDansLesDonnees)
{
    Poste poste;
    poste.t.ecrit("prog/Commun/Medecin.ini", "nouveau");
    poste.t.ecrit("prog/Commun/DR A/Ordo.mdb", "ordo A");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medecin.ini", "ancien");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Options.cfg", "reste");
    poste.d.attendMessage(Reponse::OK)
        .texte("Les données du programme vont être déplacées dans le répertoire\n\n\"" +
               poste.p.Chemins.RepDonnees + ".")
        .icone(Icone::Information);

    ASSERT_TRUE(PremierLancement::RecupereAnciensFichiers(poste.p));
    EXPECT_EQ(lit(poste.donnees("Medecin.ini")), "nouveau");
    EXPECT_EQ(lit(poste.donnees("Options.cfg")), "reste");
    EXPECT_EQ(lit(poste.donnees("DR A/Ordo.mdb")), "ordo A");
    EXPECT_FALSE(QFileInfo::exists(poste.prog("Commun")));
}

// A source may be deleted only once its copy has succeeded, or the user's data would be lost. Two
// of the three moves are blocked here, and the free one must still be made although the result is
// false.
TEST(PremierLancement, RecupereAnciensFichiersLaisseLaSourceQuandLaCopieEchoue)
{
    Poste poste;
    poste.t.ecrit("prog/Copie de Medoc.mdb", "v2");
    poste.t.ecrit("prog/Medoc.mdb", "medoc");
    poste.t.ecrit("prog/Commun/Certificats/modele.txt", "m");
    // What stands in the way: a folder where the file goes, a file where the folder goes.
    QDir().mkpath(poste.donnees("Copie de Medoc.mdb"));
    // A plain file has the name of the folder to be moved, so modele.txt has nowhere to go and
    // must stay in Commun.
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Certificats", "un fichier");
    poste.d.attendMessage(Reponse::OK);

    QString erreur;
    EXPECT_FALSE(PremierLancement::RecupereAnciensFichiers(poste.p, &erreur));
    EXPECT_FALSE(erreur.isEmpty());
    EXPECT_EQ(lit(poste.prog("Copie de Medoc.mdb")), "v2");
    EXPECT_EQ(lit(poste.prog("Commun/Certificats/modele.txt")), "m");
    // The moves that could be made were made.
    EXPECT_EQ(lit(poste.donnees("Medoc.mdb")), "medoc");
    EXPECT_FALSE(QFileInfo::exists(poste.prog("Medoc.mdb")));
}

// A list counts as missing when it names no doctor, even if the file exists. The counter is given
// back all the same: " 4 " alone yields true and 4, so that the next doctor does not take a number
// already used.
TEST(PremierLancement, ManquePremierMedecinQuandLaListeEstAbsenteOuVide)
{
    struct Cas
    {
        QByteArray contenu; // "" = no file
        bool manque;
        qint16 compteur;
    };
    // In the last case the name itself has a hyphen: "DR NOM-COMPOSE A-2" is a doctor's line whose
    // number is what follows the last one.
    for (const Cas& c :
         {Cas{"", true, 0}, Cas{" 4 \r\n", true, 4}, Cas{" 2 \r\nDR NOM-COMPOSE A-2\r\n", false, 2}}) {
        Poste poste;
        if (!c.contenu.isEmpty())
            poste.t.ecrit("home/DataVeldrin/DataKelvora/Medecin.ini", c.contenu);
        // Starts at -1 so that the 0 expected without a file must have been written by the call.
        qint16 compteur = -1;
        EXPECT_EQ(PremierLancement::ManquePremierMedecin(poste.p.Chemins.RepDonnees, &compteur), c.manque)
            << c.contenu.constData();
        EXPECT_EQ(compteur, c.compteur);
    }
}

// Each refused entry costs one question answered Oui, then the name is asked for again. The
// messages tell the reasons apart: nothing entered, a wrong form, a folder already there, a name
// too long.
TEST(PremierLancement, CreePremierMedecinRedemandeJusquAUnNomValable)
{
    Poste poste;
    // The blank prescription base of the data folder, which must be copied into the new doctor's
    // folder.
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Ordo.mdb", "modèle");
    QDir().mkpath(poste.donnees("DR EXISTANT"));
    poste.t.ecrit("home/DataVeldrin/DataKelvora/DR EXISTANT/Ordo.mdb", "à garder");

    poste.d.attendMessage(Reponse::OK).texte(TextesAttendus::PremierMedecin).icone(Icone::Information);
    const QString obligatoire = "Cette inscription est obligatoire ; voulez-vous continuer ?";
    const QString format = "Mauvais format d'inscription ! Voulez-vous continuer ?";
    // Accepting the proposed "Dr " unchanged counts as no entry, so it gets the same question as
    // an empty answer and not the one about the format.
    poste.d.attendSaisie("Dr ")
        .texte(TextesAttendus::InvitePremierMedecin)
        .proposition("Dr ")
        .titre(TextesAttendus::TitreApplication);
    poste.d.attendMessage(Reponse::Oui).texte(obligatoire).icone(Icone::Question);
    poste.d.attendSaisie("");
    poste.d.attendMessage(Reponse::Oui).texte(obligatoire);
    // The format asks for "dr" and a space before a name: "Dr" has no name and "Docteur Xyz"
    // another beginning. The slash and the colon are refused because the name becomes a folder
    // name.
    for (const char* refuse : {"Dr", "Docteur Xyz", "dr a/b", "dr a:b"}) {
        poste.d.attendSaisie(refuse);
        poste.d.attendMessage(Reponse::Oui).texte(format).icone(Icone::Question);
    }
    // A folder left by an interrupted first start is named; a name too long
    // for his journal file says so.
    poste.d.attendSaisie("dr existant");
    poste.d.attendMessage(Reponse::Oui).texteContient(poste.donnees("DR EXISTANT")).icone(Icone::Question);
    // 3 + 236 = 239 characters: below the common limit of 255 for one file name, but with too
    // little left for the longer name of the journal.
    poste.d.attendSaisie("dr " + QString(236, 'x'));
    poste.d.attendMessage(Reponse::Oui).texteContient("trop long").icone(Icone::Question);
    // The spaces at both ends are dropped and the rest put in capitals, giving DR XYZ ABC for the
    // folder, the list and the returned name.
    poste.d.attendSaisie("  dr xyz abc  ");

    qint16 compteur = 0;
    QString nom;
    ASSERT_EQ(PremierLancement::CreePremierMedecin(poste.p, compteur, &nom), SuiteDemarrage::Poursuit);
    EXPECT_EQ(nom, "DR XYZ ABC");
    // The counter goes in as 0 and comes out as 1, the number given to this doctor; Medecin.ini
    // below bears it twice, as the counter and after the name.
    EXPECT_EQ(compteur, 1);
    EXPECT_EQ(poste.p.Chemins.RepMedecin, poste.donnees("DR XYZ ABC"));
    EXPECT_TRUE(poste.p.PremierMedecinCree);
    EXPECT_EQ(lit(poste.donnees("DR XYZ ABC/Ordo.mdb")), "modèle");
    EXPECT_TRUE(QFileInfo(poste.donnees("DR XYZ ABC/Logo")).isDir());
    EXPECT_EQ(lit(poste.donnees("Medecin.ini")), " 1 \r\nDR XYZ ABC-1\r\n");
    EXPECT_EQ(lit(poste.donnees("DR EXISTANT/Ordo.mdb")), "à garder");
    // If "dr a/b" had been taken as a path, its first part would have left a folder DR A here.
    EXPECT_FALSE(QFileInfo::exists(poste.t.fichier("home/DataVeldrin/DataKelvora/DR A")));
}

// Answering Non ends the start and leaves nothing behind: no list, no doctor's folder, the counter
// unchanged. The closing critical message comes when no name was entered, but not after a name of
// the wrong form.
TEST(PremierLancement, CreePremierMedecinAbandonneFinitLeProgramme)
{
    struct Cas
    {
        const char* reponse;
        bool messageCritique;
    };
    for (const Cas& c : {Cas{"Dr ", true}, Cas{"", true}, Cas{"docteur x", false}}) {
        Poste poste;
        poste.d.attendMessage(Reponse::OK);
        poste.d.attendSaisie(c.reponse);
        poste.d.attendMessage(Reponse::Non).icone(Icone::Question);
        if (c.messageCritique)
            poste.d.attendMessage(Reponse::OK)
                .texte("Lancement du programme interrompu par défaut d'inscription d'un utilisateur !")
                .icone(Icone::Critique);
        qint16 compteur = 0;
        EXPECT_EQ(PremierLancement::CreePremierMedecin(poste.p, compteur), SuiteDemarrage::FinProgramme)
            << c.reponse;
        EXPECT_EQ(compteur, 0);
        EXPECT_FALSE(QFileInfo::exists(poste.donnees("Medecin.ini")));
        EXPECT_EQ(QDir(poste.p.Chemins.RepDonnees).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
    }
}

// With no Ordo.mdb in the data folder, the template is taken from BasesInstal. The counter 4 read
// from the list without doctors makes this one number 5.
TEST(PremierLancement, CreePremierMedecinPrendLeModeleDeBasesInstalEtLeNumeroSuivant)
{
    Poste poste;
    poste.t.ecrit("prog/BasesInstal/Ordo.mdb", "modèle rangé");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medecin.ini", " 4 \r\n");
    poste.d.attendMessage(Reponse::OK);
    poste.d.attendSaisie("DR NOM-COMPOSE");

    qint16 compteur = 0;
    ASSERT_TRUE(PremierLancement::ManquePremierMedecin(poste.p.Chemins.RepDonnees, &compteur));
    ASSERT_EQ(PremierLancement::CreePremierMedecin(poste.p, compteur), SuiteDemarrage::Poursuit);
    EXPECT_EQ(lit(poste.donnees("DR NOM-COMPOSE/Ordo.mdb")), "modèle rangé");
    const auto liste = FichierMedecins::lit(poste.donnees("Medecin.ini"));
    // Stops the test here if the list could not be read, since the lines below dereference the
    // result.
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->compteur, 5);
    EXPECT_EQ(liste->medecins, (QList<FichierMedecins::Medecin>{{"DR NOM-COMPOSE", 5}}));
}

// The copies and the old base are deleted, and the blank Ordo.mdb moves from the data folder to
// BasesInstal, replacing the template there. Medoc.mdb is not a template and must stay.
TEST(PremierLancement, RangeModelesNettoieEtRangeLeModeleVierge)
{
    Poste poste;
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Copie de Ordo.mdb", "c");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Ancien_Ordo.mdb", "a");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Ordo.mdb", "vierge");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Medoc.mdb", "m");
    poste.t.ecrit("prog/BasesInstal/Ordo.mdb", "ancien modèle");

    ASSERT_TRUE(PremierLancement::RangeModeles(poste.p));
    for (const char* parti : {"Copie de Ordo.mdb", "Ancien_Ordo.mdb", "Ordo.mdb"})
        EXPECT_FALSE(QFileInfo::exists(poste.donnees(parti))) << parti;
    EXPECT_EQ(lit(poste.donnees("Medoc.mdb")), "m");
    EXPECT_EQ(lit(poste.prog("BasesInstal/Ordo.mdb")), "vierge");
}

TEST(PremierLancement, RangeModelesGardeLeModeleQuandIlNePeutEtreRange)
{
    Poste poste;
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Ordo.mdb", "vierge");
    poste.t.ecrit("home/DataVeldrin/DataKelvora/Copie de Ordo.mdb", "c");
    QDir().mkpath(poste.prog("BasesInstal/Ordo.mdb")); // a folder in the way

    QString erreur;
    EXPECT_FALSE(PremierLancement::RangeModeles(poste.p, &erreur));
    // The blank base may leave the data folder only once it has arrived, since new doctors' bases
    // are copied from it.
    EXPECT_EQ(lit(poste.donnees("Ordo.mdb")), "vierge");
    EXPECT_FALSE(QFileInfo::exists(poste.donnees("Copie de Ordo.mdb"))) << "the other steps still run";
}

// The first line is the counter between two spaces, then comes one name-number line per doctor.
// Reading must split at the last hyphen: "DR NOM-COMPOSE PRENOM-3" gives back the whole name and
// 3.
TEST(FichierMedecins, EcritEtRelitLesNomsAvecTiret)
{
    DossierTemporaire t;
    const QString chemin = t.fichier("Medecin.ini");
    const QList<FichierMedecins::Medecin> medecins{{"DR NOM-COMPOSE PRENOM", 3}, {"DR ÉLODIE", 12}};
    ASSERT_TRUE(FichierMedecins::ecrit(chemin, 12, medecins));
    // É is written as the single byte C9, not as the two bytes of UTF-8. The escape stops there
    // because L is not a hexadecimal digit.
    EXPECT_EQ(DossierTemporaire::lit(chemin), " 12 \r\nDR NOM-COMPOSE PRENOM-3\r\nDR \xC9LODIE-12\r\n");
    const auto relu = FichierMedecins::lit(chemin);
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->compteur, 12);
    EXPECT_EQ(relu->medecins, medecins);
    // A file that does not exist gives no result at all, which a caller can tell from a list
    // without doctors.
    EXPECT_FALSE(FichierMedecins::lit(t.fichier("absent")));
}
