/*
 * Plays one complete first start in temporary program and home folders, with scripted answers in
 * place of the user. All steps share one Programme: a step fills paths or settings that later
 * steps read, so they must run in the order shown, from the data folder to the doctor, the
 * settings files, the start dialog and the model files. The test then checks the folders, the
 * exact bytes of two small files and that the databases open.
 */
#include "app/BaseTravail.h"
#include "app/FrmChoixBase.h"
#include "app/PremierLancement.h"
#include "app/Programme.h"
#include "platform/BaseDonnees.h"
#include "platform/ListesUi.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"
#include "tests/support/TextesAttendus.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

// A first start on a fresh installation: the questions come in their order,
// answered by a script, and the folders the start-up relies on are left.
TEST(PremiereInstallation, LesQuestionsDuPremierLancementLaissentLesDossiersAttendus)
{
    DossierTemporaire t;
    const QString prog = t.fichier("prog");
    ASSERT_TRUE(QDir().mkpath(prog + "/BasesInstal"));
    ASSERT_TRUE(QDir().mkpath(t.fichier("home")));
    VariablesTemporaires env;
    env.pose("HOME", t.fichier("home").toUtf8());
    // Both databases start at the top of the program folder, and the checks at the end expect them
    // to have left it.
    for (const char* base : {"Medoc.mdb", "Ordo.mdb"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/") + base, prog + "/" + base))
            << base;

    DialoguesScriptes d;
    Programme p(d);
    p.Chemins.RepProgramme = prog;
    p.LanceProgramme = [](const QString&) {
        ADD_FAILURE() << "nothing is started";
        return false;
    };

    // The whole script is laid down before the first step runs. The last message belongs to
    // RepareOptions, which shows it because Options.cfg does not exist yet.
    d.attendMessage(Reponse::OK).texte(TextesAttendus::DossierDonnees(t.fichier("home")));
    d.attendDossier(t.fichier("home"));
    d.attendMessage(Reponse::OK).texte(TextesAttendus::PremierMedecin);
    d.attendSaisie("dr xyz abc").texte(TextesAttendus::InvitePremierMedecin);
    d.attendMessage(Reponse::OK).texte(TextesAttendus::PremiereUtilisation);

    // The folder steps in the start-up's order.
    ASSERT_FALSE(PremierLancement::LitCheminData(p));
    ASSERT_EQ(PremierLancement::ChoisitDossierDonnees(p), SuiteDemarrage::Poursuit);
    // Two levels are added to the folder the user picked: home gives home/DataVeldrin/DataKelvora.
    const QString donnees = p.Chemins.RepDonnees;
    ASSERT_EQ(donnees, t.fichier("home/DataVeldrin/DataKelvora"));
    ASSERT_TRUE(PremierLancement::RecupereAnciensFichiers(p));
    // mkdir fails when the folder exists or its parent is missing, so this also shows that the
    // data folder is there and still without Certificats.
    ASSERT_TRUE(QDir().mkdir(donnees + "/Certificats"));
    qint16 compteur = 0;
    ASSERT_TRUE(PremierLancement::ManquePremierMedecin(donnees, &compteur));
    QString medecin;
    ASSERT_EQ(PremierLancement::CreePremierMedecin(p, compteur, &medecin), SuiteDemarrage::Poursuit);
    // The start dialog lists the new doctor, as the doctor lists leave it.
    FrmChoixBase* choix = p.fenetre<FrmChoixBase>();
    choix->CboMed->ajoute(medecin, compteur);
    // None of the three files exists yet, so each is written to the data folder and copied to the
    // doctor's. RepMedecin must be set by now, since an empty path means no copy.
    Reglages::RepareOptions(p.Options, donnees, p.Chemins.RepMedecin, d);
    Reglages::CreeCopieDefaut(p.Marges, donnees, p.Chemins.RepMedecin);
    Reglages::CreeCopieDefaut(p.Dupli, donnees, p.Chemins.RepMedecin);
    const int entree = Reglages::PrepareCheminBase(p.CheminBase, prog);
    EXPECT_EQ(entree, -1);
    choix->CboMed->setCurrentIndex(0);

    QPointer<FrmChoixBase> garde = choix;
    // The call is queued and runs once afficheChoix processes events, so the entry is picked and
    // the button clicked in the open dialog.
    QTimer::singleShot(0, choix, [garde] {
        EXPECT_EQ(garde->CboBase->currentIndex(), -1);
        garde->CboBase->setCurrentIndex(0);
        QTest::mouseClick(garde->CmdSuite, Qt::LeftButton);
    });
    // Hides the dialog after five seconds if the click has not ended the choice.
    QTimer::singleShot(5000, choix, [garde] { garde->hide(); });
    ASSERT_EQ(choix->afficheChoix(), SuiteDemarrage::Poursuit);
    BaseTravail::ResoutBaseTravail(p);
    EXPECT_EQ(p.Chemins.RepBase, donnees);
    ASSERT_TRUE(PremierLancement::RangeModeles(p));
    d.verifieTermine();

    EXPECT_EQ(medecin, "DR XYZ ABC");
    EXPECT_EQ(p.IndexMedecin, 0);
    const QString repMedecin = donnees + "/DR XYZ ABC";
    for (const QString& fichier :
         {prog + "/CheminData.cfg", prog + "/CheminBase.cfg", donnees + "/Medoc.mdb",
          donnees + "/Medecin.ini", donnees + "/Options.cfg", donnees + "/Marges.cfg", donnees + "/Dupli.cfg",
          repMedecin + "/Ordo.mdb", repMedecin + "/Options.cfg", repMedecin + "/Marges.cfg",
          repMedecin + "/Dupli.cfg", prog + "/BasesInstal/Ordo.mdb"})
        EXPECT_TRUE(QFileInfo(fichier).isFile()) << fichier.toStdString();
    for (const QString& dossier : {donnees + "/Certificats", repMedecin + "/Logo"})
        EXPECT_TRUE(QFileInfo(dossier).isDir()) << dossier.toStdString();
    for (const char* parti : {"/Medoc.mdb", "/Ordo.mdb"})
        EXPECT_FALSE(QFileInfo::exists(prog + parti)) << "the program folder keeps no database: " << parti;
    EXPECT_FALSE(QFileInfo::exists(donnees + "/Ordo.mdb"));
    // Choosing entry 0 leaves the line as PrepareCheminBase wrote it.
    EXPECT_EQ(DossierTemporaire::lit(prog + "/CheminBase.cfg"), "0,\"\",1\r\n");
    EXPECT_EQ(DossierTemporaire::lit(donnees + "/Medecin.ini"), " 1 \r\nDR XYZ ABC-1\r\n");

    // The doctor's database and the working base are real databases.
    for (const QString& base :
         {repMedecin + "/Ordo.mdb", donnees + "/Medoc.mdb", prog + "/BasesInstal/Ordo.mdb"}) {
        // A new connection for each file, so that no result depends on the database opened before.
        BaseDonnees connexion;
        QString erreur;
        EXPECT_TRUE(connexion.ouvre(base, &erreur)) << base.toStdString() << erreur.toStdString();
    }
}
