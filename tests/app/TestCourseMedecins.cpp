// Several workstations on one shared doctors list, each a process of its own.

#include "app/FichierMedecins.h"
#include "app/Medecins.h"
#include "app/Programme.h"
#include "platform/VerrouFichier.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

using Reponse = Dialogues::Reponse;
using Icone = Dialogues::Icone;

// A shared working base with its settings copies and the blank database.
struct BasePartagee
{
    // Declared first because the two paths below are built from it when the object is created.
    DossierTemporaire t;
    QString programme = t.fichier("prog");
    QString base = t.fichier("DataKelvora");

    BasePartagee()
    {
        QDir().mkpath(programme + "/BasesInstal");
        const QString modele = programme + "/BasesInstal/Ordo.mdb";
        EXPECT_TRUE(QFile::copy(QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/BasesInstal/Ordo.mdb"), modele));
        // The copy keeps the permissions of its source, which may forbid writing; new doctors get
        // their database from this model.
        QFile::setPermissions(modele, QFile::ReadOwner | QFile::WriteOwner);
        QDir().mkpath(base);
        EXPECT_TRUE(Reglages::ecrit(Options{}, base + "/Options.cfg"));
        EXPECT_TRUE(Reglages::ecrit(Marges{}, base + "/Marges.cfg"));
        EXPECT_TRUE(Reglages::ecrit(Dupli{}, base + "/Dupli.cfg"));
    }

    // compteur is the last number given, so it must be at least the highest number in the list.
    // Each doctor also gets a folder, because the races check folders as well as the list.
    void inscrit(qint16 compteur, const QList<FichierMedecins::Medecin>& medecins)
    {
        for (const auto& m : medecins)
            QDir().mkpath(base + "/" + m.nom + "/Logo");
        ASSERT_TRUE(FichierMedecins::ecrit(base + "/Medecin.ini", compteur, medecins));
    }

    // Read again from disk at each call, so it shows what the other processes left and not what
    // this one remembers.
    FichierMedecins::Contenu liste() const { return FichierMedecins::lit(base + "/Medecin.ini").value(); }

    // A workstation of this process on the base, its doctors window loaded
    // and `nom` chosen.
    void ouvre(Programme& p, const QString& nom) const
    {
        // The three paths come before ChargeListe, which reads the list from the base. nom must be
        // listed, or indexOf gives -1 and nobody is chosen.
        p.Chemins.RepProgramme = programme;
        p.Chemins.RepDonnees = base;
        p.Chemins.RepBase = base;
        Medecins::ChargeListe(p);
        p.ListesMedecins.choisit(p.ListesMedecins.noms().indexOf(nom));
    }
};

struct Poste
{
    QString action; // "ajoute" or "supprime"
    QStringList noms;
};

// Starts every workstation, lets them all go at once, and gathers what
// each one said of each doctor ("ok NOM" or "echec NOM: ...").
QStringList course(const BasePartagee& b, const QList<Poste>& postes)
{
    const QString depart = b.t.fichier("depart");
    // A signal file left over from before would let the first processes go while the others are
    // still starting.
    QFile::remove(depart);
    // Held by pointer because a QProcess can be neither copied nor moved, and each has to live
    // until its output is read.
    std::vector<std::unique_ptr<QProcess>> processus;
    for (const Poste& poste : postes) {
        auto p = std::make_unique<QProcess>();
        // Errors go to the test's own error stream, so standard output carries nothing but the
        // result lines that are counted later.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(POSTE_CONCURRENT),
                 QStringList{b.programme, b.base, depart, poste.action} + poste.noms);
        EXPECT_TRUE(p->waitForStarted());
        processus.push_back(std::move(p));
    }
    // Each loads the list first, as a workstation whose doctors window is open.
    QThread::msleep(300);
    // The workstations look only for the file's existence, so creating it empty is enough to
    // release them.
    QFile signal(depart);
    EXPECT_TRUE(signal.open(QIODevice::WriteOnly));
    signal.close();
    QStringList dits;
    // The processes already run side by side; waiting for them in turn just gathers the results.
    // The lines therefore come grouped by workstation, not in the order the changes happened.
    for (auto& p : processus) {
        EXPECT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
        dits += QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }
    return dits;
}

QStringList nomsListes(const FichierMedecins::Contenu& c)
{
    QStringList noms;
    for (const auto& m : c.medecins)
        noms.append(m.nom);
    return noms;
}

} // namespace

TEST(CourseMedecins, HuitPostesAjoutentEnMemeTempsSansPerdrePersonne)
{
    BasePartagee b;
    // One doctor with number 1, so the counter starts at 1. Eight workstations adding three each
    // make 24 more, hence the 25 names and the final counter of 25.
    b.inscrit(1, {{"DR PREMIER", 1}});
    QList<Poste> postes;
    QStringList ajoutes;
    for (int i = 0; i < 8; ++i) {
        // Each name carries its workstation and rank, so no two processes ask for the same doctor
        // and any refusal is a fault of the race.
        Poste poste{"ajoute", {}};
        for (int j = 0; j < 3; ++j)
            poste.noms.append(QStringLiteral("DR POSTE%1 NUMERO%2").arg(i).arg(j));
        ajoutes += poste.noms;
        postes.append(poste);
    }
    const QStringList dits = course(b, postes);
    // Stops if a line is missing, since a process that said nothing would otherwise pass the loop
    // below unseen.
    ASSERT_EQ(dits.size(), 24) << dits.join('\n').toStdString();
    for (const QString& dit : dits)
        EXPECT_TRUE(dit.startsWith("ok ")) << dit.toStdString();

    const FichierMedecins::Contenu liste = b.liste();
    const QStringList noms = nomsListes(liste);
    int perdus = 0;
    for (const QString& nom : ajoutes) {
        perdus += noms.contains(nom) ? 0 : 1;
        // The list alone is not enough: each new doctor must also have received his own copy of
        // the database.
        EXPECT_TRUE(QFileInfo(b.base + "/" + nom + "/Ordo.mdb").isFile()) << nom.toStdString();
    }
    EXPECT_EQ(perdus, 0);
    EXPECT_EQ(noms.size(), 25);
    // A set drops repeats, so two doctors sharing a number would leave fewer than 25 entries.
    QSet<qint32> numeros;
    for (const auto& m : liste.medecins)
        numeros.insert(m.numero);
    EXPECT_EQ(numeros.size(), 25) << "no number given twice";
    EXPECT_EQ(liste.compteur, 25);
}

TEST(CourseMedecins, AjoutsEtSuppressionsCroisesNeRamenentAucunSupprime)
{
    struct Cas
    {
        const char* nom;
        QList<Poste> postes;
        QStringList restent;   // listed at the end, with their folder
        QStringList supprimes; // neither listed nor with a folder
    };
    // Names left out of both lists are not checked in that row. When two workstations delete the
    // same doctor, one may well report a failure because he is already gone; just the final list
    // and folders are judged.
    const QList<Cas> cas = {
        {"ajout contre ajout", {{"ajoute", {"DR UN"}}, {"ajoute", {"DR DEUX"}}}, {"DR UN", "DR DEUX"}, {}},
        {"ajout contre suppression",
         {{"ajoute", {"DR UN"}}, {"supprime", {"DR B"}}},
         {"DR UN", "DR A", "DR C", "DR D"},
         {"DR B"}},
        {"suppression contre suppression",
         {{"supprime", {"DR A"}}, {"supprime", {"DR B"}}},
         {"DR C", "DR D"},
         {"DR A", "DR B"}},
        {"deux suppressions du même",
         {{"supprime", {"DR C"}}, {"supprime", {"DR C"}}},
         {"DR A", "DR B", "DR D"},
         {"DR C"}},
        {"huit postes, ajouts et suppressions",
         {{"ajoute", {"DR E1", "DR E2"}},
          {"ajoute", {"DR F1", "DR F2"}},
          {"ajoute", {"DR G1", "DR G2"}},
          {"ajoute", {"DR H1", "DR H2"}},
          {"supprime", {"DR A"}},
          {"supprime", {"DR B"}},
          {"supprime", {"DR C"}},
          {"supprime", {"DR D"}}},
         {"DR E1", "DR E2", "DR F1", "DR F2", "DR G1", "DR G2", "DR H1", "DR H2", "DR AUTRE"},
         {"DR A", "DR B", "DR C", "DR D"}},
    };
    for (const Cas& c : cas) {
        // The order in which processes reach the list changes from run to run, so each case is
        // tried three times, on a new base each time.
        for (int essai = 0; essai < 3; ++essai) {
            BasePartagee b;
            b.inscrit(5, {{"DR A", 1}, {"DR B", 2}, {"DR C", 3}, {"DR D", 4}, {"DR AUTRE", 5}});
            const QStringList dits = course(b, c.postes);
            // The replies are not asserted, but they are shown with any failure to tell which
            // workstation did what.
            SCOPED_TRACE(dits.join('\n').toStdString());
            const QStringList noms = nomsListes(b.liste());
            for (const QString& nom : c.restent) {
                EXPECT_TRUE(noms.contains(nom)) << c.nom << ": " << nom.toStdString() << " lost";
                EXPECT_TRUE(QFileInfo(b.base + "/" + nom).isDir()) << c.nom << ": " << nom.toStdString();
            }
            for (const QString& nom : c.supprimes) {
                EXPECT_FALSE(noms.contains(nom)) << c.nom << ": " << nom.toStdString() << " listed again";
                EXPECT_FALSE(QFileInfo::exists(b.base + "/" + nom)) << c.nom << ": " << nom.toStdString();
            }
            EXPECT_EQ(noms.size(), QSet<QString>(noms.begin(), noms.end()).size())
                << c.nom << ": nobody listed twice";
        }
    }
}

TEST(CourseMedecins, ListeTenueParUnAutrePosteLeChangementEstSignale)
{
    BasePartagee b;
    b.inscrit(2, {{"DR A", 1}, {"DR B", 2}});
    DialoguesScriptes d;
    Programme p{d};
    // Keeps the wait for a held list short, as both changes below have to run through it before
    // they give up.
    p.AttenteListeMedecins = 50;
    b.ouvre(p, "DR B");
    const QByteArray avant = DossierTemporaire::lit(b.base + "/Medecin.ini");

    // Takes the lock on the list file itself, from this same process, in place of a real second
    // workstation.
    VerrouFichier autrePoste(b.base + "/Medecin.ini");
    ASSERT_TRUE(autrePoste.prend(0));
    // Typed in lower case; the folder and the list are expected to hold "DR NEUF".
    d.attendSaisie("dr neuf");
    d.attendMessage(Reponse::OK).texteContient("autre poste").icone(Icone::Critique);
    EXPECT_FALSE(Medecins::Nouveau(p));
    // The deletion asks its question before it finds the list held, so two dialogs are queued: the
    // confirmation, then the error.
    d.attendMessage(Reponse::Oui).texteContient("DR B");
    d.attendMessage(Reponse::OK).texteContient("autre poste").icone(Icone::Critique);
    EXPECT_FALSE(Medecins::Supprime(p));

    EXPECT_EQ(DossierTemporaire::lit(b.base + "/Medecin.ini"), avant);
    // The copy in memory must not run ahead of the file: no number is used up, and DR B is still
    // listed although the user said yes.
    EXPECT_EQ(p.CompteurMedecins, 2);
    EXPECT_EQ(p.ListesMedecins.noms(), QStringList({"DR A", "DR B"}));
    // A refused addition leaves no folder behind, and a refused deletion has not yet touched DR
    // B's.
    EXPECT_FALSE(QFileInfo::exists(b.base + "/DR NEUF"));
    EXPECT_TRUE(QFileInfo(b.base + "/DR B").isDir());

    // Once the other workstation is done, the same change goes through.
    autrePoste.libere();
    // The same Programme is used again, which shows that the refusals left it fit to go on.
    d.attendSaisie("dr neuf");
    EXPECT_TRUE(Medecins::Nouveau(p));
    EXPECT_TRUE(nomsListes(b.liste()).contains("DR NEUF"));
}

namespace {

// Runs `pendant` while the first question is on the screen, as another
// workstation would act while this user reads it.
class DialoguesPendant : public DialoguesScriptes
{
public:
    std::function<void()> pendant;
    Reponse message(const QString& texte, Icone icone, Boutons boutons, Reponse defaut) override
    {
        // Emptied before it runs, so the action happens once, even if it led to another question.
        // The scripted answer comes afterwards, and the caller therefore resumes on a list that
        // has already changed.
        if (pendant && icone == Icone::Question)
            std::exchange(pendant, nullptr)();
        return DialoguesScriptes::message(texte, icone, boutons, defaut);
    }
};

} // namespace

TEST(CourseMedecins, SuppressionDUnMedecinDejaRetireAilleursLaisseLeDossierDeSonHomonyme)
{
    BasePartagee b;
    b.inscrit(2, {{"DR A", 1}, {"DR X", 2}});
    DialoguesPendant d;
    Programme p{d};
    b.ouvre(p, "DR X");

    // While the user reads the question, DR X (2) is deleted elsewhere and a
    // new DR X (5) gets a folder of that name.
    d.pendant = [&] {
        // Same name, other number: 2 has become 5. The list loaded by ouvre still says 2, so a
        // deletion that matched by name alone would remove the newcomer.
        ASSERT_TRUE(FichierMedecins::ecrit(b.base + "/Medecin.ini", 5, {{"DR A", 1}, {"DR X", 5}}));
        b.t.ecrit("DataKelvora/DR X/Options.cfg", "le nouveau");
    };
    // The user agrees to delete the DR X he was shown; that consent must not reach the one who
    // took the name in the meantime.
    d.attendMessage(Reponse::Oui).texteContient("DR X");
    Medecins::Supprime(p);
    // The content is compared, not just the presence of the file, so a folder deleted and made
    // again would fail too.
    EXPECT_EQ(DossierTemporaire::lit(b.base + "/DR X/Options.cfg"), "le nouveau");
    EXPECT_TRUE(nomsListes(b.liste()).contains("DR X"));
}
