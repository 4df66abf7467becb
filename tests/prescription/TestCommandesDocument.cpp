/*
 * Runs the document commands (ask for the date, redraw the preview, clear everything, compute the
 * scroll range) without a real window. A fixture supplies a Programme already filled with a
 * patient and one prescription line, scripted dialogs, and a page that records what is drawn.
 * Commands reach that page through the PageOrdo hook, so each test arranges the state, calls one
 * command, then inspects the recorded texts and the Programme. Dialog answers must be queued
 * before the command that asks for them.
 */
#include "app/Programme.h"
#include "catalogue/ItemPrescription.h"
#include "platform/CibleEnregistrement.h"
#include "platform/Texte.h"
#include "prescription/CommandesDocument.h"
#include "render/ImprimeCertificat.h"
#include "tests/render/TestCorpsOutils.h"
#include "tests/support/DialoguesScriptes.h"
#include "tests/support/DossierTemporaire.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The page as the commands reach it, recording what is drawn on it.
struct PageTemoin : PageOrdonnance
{
    CibleEnregistrement page;
    int remontees = 0;
    // Starts visible so that a command hiding it leaves a detectable change.
    bool memo = true;
    CibleDessin& cible() override { return page; }
    void remonte() override { ++remontees; }
    void montreMemo(bool visible) override { memo = visible; }
};

struct Document
{
    DossierTemporaire dossier;
    DialoguesScriptes d;
    // Built from a reference to d, so d has to be declared above it: members are constructed in
    // declaration order and destroyed in reverse.
    Programme p{d};
    PageTemoin page;

    Document()
    {
        p.Chemins.RepDonnees = dossier.chemin();
        p.Chemins.RepMedecin = dossier.chemin();
        // A fixed today, different from the document's 01/01/2024, lets a test tell whether a
        // command put in today's date or left the old one.
        p.Aujourdhui = [] { return QDate(2024, 3, 15); };
        // The lambda captures this, so a Document must not be copied or moved: the hook would
        // still lead to the first object's page.
        p.PageOrdo = [this]() -> PageOrdonnance* { return &page; };
        p.PoliceTitre = {QStringLiteral("Arial"), 10, 1, 0, 0};
        p.PatientCourant.NomAffichePatient = QStringLiteral("Mme  MARTIN  Claire");
        p.PatientCourant.NomSeulPatient = QStringLiteral("MARTIN  Claire");
        p.PatientCourant.NaissancePatient = QStringLiteral("02/11/1950");
        p.PatientCourant.PoidsPatient = QStringLiteral("62");
        p.PatientCourant.AdressePatient = QStringLiteral("12 rue des Lilas");
        p.PatientCourant.ModePatient = 1;
        p.DocumentCourant.DateOrdonnance = QStringLiteral("01/01/2024");
        p.OrdonnanceEnCours.ajouteLigne(
            1, {QStringLiteral("PARACETAMOL 500 mg"), QStringLiteral("1 gélule")},
            ItemPrescription::compose(QStringLiteral("PARACETAMOL 500 mg"), ItemPrescription::EspacesAjout, "1"));
    }
    void ecritCertificat(const QString& texte)
    {
        dossier.ecrit(QStringLiteral("Certificats/Tmp.txt"), Texte::versWindows1252(texte));
    }
    QString vu() { return textesVus(page.page, false).join(QLatin1Char('|')); }
};

} // namespace

// What of the page lies below a client area of that height, to the nearest
// millimetre with halves to the even one; nothing to scroll once it fits.
TEST(MaximumDefilement, ArrondiAuPairEtRienQuandLaPageTient)
{
    // The result is 297 minus the height, rounded, and never below 0. A height of 197.5 leaves
    // 99.5, which goes up to 100, while 198.5 leaves 98.5, which goes down to 98. 310.2 would give
    // -13.2 and is held at 0.
    const struct
    {
        double hauteur;
        int maximum;
    } cas[] = {
        {196.5, 100}, // 100.5
        {197.5, 100}, // 99.5
        {198.5, 98},  // 98.5
        {196.4, 101}, {200, 97}, {296.6, 0}, {297, 0}, {310.2, 0}, {0, 297},
    };
    for (const auto& c : cas)
        EXPECT_EQ(MaximumDefilement(c.hauteur), c.maximum) << c.hauteur;
}

// "Date" accepts "0" and any ten characters, asks again for anything else,
// and takes today for an empty answer without redrawing.
TEST(CmdDate, ReponsesAccepteesRefuseesEtVide)
{
    // Only the length is checked, not the calendar: 31/02/2024 has ten characters and is accepted,
    // while 1/2/2024 has eight and is asked again. "0" stores an empty date.
    const struct
    {
        QStringList reponses;
        QString date;
        bool redessine;
    } cas[] = {
        {{""}, "15/03/2024", false},
        {{"0"}, "", true},
        {{"abcdefghij"}, "abcdefghij", true},
        {{"31/02/2024"}, "31/02/2024", true},
        {{"1/2/2024", "01/02/2024"}, "01/02/2024", true},
        {{"01/02/202", "0/", "0"}, "", true},
        {{"01/02/202", ""}, "15/03/2024", false},
    };
    for (const auto& c : cas) {
        Document f;
        // Queues the whole exchange in the order it must happen: every answer but the last is a
        // refused one and is followed by the reminder message. The box proposes today each time,
        // not the document's current date.
        for (int i = 0; i < c.reponses.size(); ++i) {
            f.d.attendSaisie(c.reponses[i])
                .texte(QStringLiteral("Date de l'ordonnance :\nformat : jj/mm/aaaa"))
                .titre(QStringLiteral("Kelvora"))
                .proposition(QStringLiteral("15/03/2024"));
            if (i + 1 < c.reponses.size())
                f.d.attendMessage(Dialogues::Reponse::OK)
                    .texte(QStringLiteral(
                        "Indiquez la date de l'ordonnance\nau format jj/mm/aaaa (ex.: 07/01/2010) !"))
                    .icone(Dialogues::Icone::Aucune)
                    .boutons(Dialogues::Boutons::OK);
        }
        EXPECT_EQ(DemandeDate(f.p), c.redessine) << c.reponses.join(',').toStdString();
        EXPECT_EQ(f.p.DocumentCourant.DateOrdonnance, c.date) << c.reponses.join(',').toStdString();
        f.d.verifieTermine();
    }
}

// Each document state has its own drawing: the prescription, the certificate
// while its file exists, nothing at all after a cancelled certificate.
TEST(RedessineApercu, SelonLEtatDuDocument)
{
    const QString ancien = QStringLiteral("ANCIEN DESSIN");
    // In state 1 without its file the old drawing must still be wiped, whereas state 2 leaves it
    // in place even though a file exists.
    const struct
    {
        int etat;
        bool fichier;
        QString contient;
        bool ancienReste;
    } cas[] = {
        {0, true, "Mme  MARTIN  Claire", false},
        {1, true, "Certificat@", false},
        {1, false, "", false},
        {2, true, ancien, true},
    };
    for (const auto& c : cas) {
        Document f;
        if (c.fichier)
            f.ecritCertificat(QStringLiteral("Certificat de test\r\n"));
        f.p.DocumentCourant.EtatDocument = c.etat;
        // Something already on the page makes it possible to tell a cleared page from one that was
        // left alone.
        f.page.page.Print(ancien);
        RedessineApercu(f.p);
        const QString vu = f.vu();
        SCOPED_TRACE(c.etat);
        EXPECT_EQ(vu.contains(ancien), c.ancienReste) << vu.toStdString();
        // An empty expectation stands for a blank page and needs its own branch, because
        // contains("") is true for any text.
        if (c.contient.isEmpty())
            EXPECT_TRUE(vu.isEmpty()) << vu.toStdString();
        else
            EXPECT_TRUE(vu.contains(c.contient)) << vu.toStdString();
        // The certificate file exists in this case too, so the state, not the file, must decide
        // what is drawn.
        if (c.etat == 0) {
            EXPECT_TRUE(vu.contains("PARACETAMOL 500 mg")) << vu.toStdString();
            EXPECT_FALSE(vu.contains("Certificat@"));
        }
    }
}

// "Nouvelle" leaves no trace of the last document: no certificate file, no
// patient (his mode stays), no lines, today's date, a clear page at its top.
TEST(VideDocument, RienNeResteDuDocumentPrecedent)
{
    Document f;
    f.ecritCertificat(QStringLiteral("Certificat de test\r\n"));
    // These fields are not set by the fixture; without a value here, the checks that they are
    // reset would pass even if nothing cleared them.
    f.p.AgeMemorise = QStringLiteral("40 ans");
    f.p.LiaisonVidal.NbProduitsInteraction = 3;
    f.p.OrdoMemorisee.OrdoMemChargee = true;
    f.p.OrdoMemorisee.DrapeauxOrdoMem = QStringLiteral("*0*1");
    f.page.page.Print(QStringLiteral("ANCIEN DESSIN"));

    VideDocument(f.p);

    EXPECT_FALSE(QFile::exists(FichierCertificat(f.p.Chemins)));
    const PatientCourant& patient = f.p.PatientCourant;
    // The cast gives every element of the braced list the same type: patient is a const reference,
    // but AgeMemorise is reached through a non-const object.
    for (const QString* champ : {&patient.NomAffichePatient, &patient.NomSeulPatient, &patient.NaissancePatient,
                                 &patient.PoidsPatient, &patient.AdressePatient, static_cast<const QString*>(&f.p.AgeMemorise)})
        EXPECT_TRUE(champ->isEmpty()) << champ->toStdString();
    EXPECT_EQ(patient.ModePatient, 1);
    EXPECT_EQ(f.p.DocumentCourant.DateOrdonnance, QStringLiteral("15/03/2024"));
    EXPECT_EQ(f.p.OrdonnanceEnCours.NbLignesZone1, 0);
    EXPECT_EQ(f.p.OrdonnanceEnCours.LstChoix1.nombre(), 0);
    EXPECT_FALSE(f.p.OrdoMemorisee.OrdoMemChargee);
    EXPECT_TRUE(f.p.OrdoMemorisee.DrapeauxOrdoMem.isEmpty());
    EXPECT_EQ(f.p.LiaisonVidal.NbProduitsInteraction, 0);
    EXPECT_FALSE(f.page.memo);
    EXPECT_GE(f.page.remontees, 1);
    EXPECT_TRUE(f.vu().isEmpty());

    // Drawn now, the page shows neither a name nor a date nor a line.
    f.p.DocumentCourant.DateOrdonnance.clear();
    // VideDocument has just set today's date, which would be drawn; with it emptied first, any
    // text left on the page would come from the previous document.
    RedessineApercu(f.p);
    EXPECT_TRUE(f.vu().isEmpty()) << f.vu().toStdString();
}
