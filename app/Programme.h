#pragma once

#include "app/Chemins.h"
#include "app/Reglages.h"
#include "platform/BaseDonnees.h"
#include "platform/Dossiers.h"
#include "platform/Dialogues.h"
#include "platform/RegistreFenetres.h"
#include "catalogue/OrdonnanceEnCours.h"
#include "prescription/DocumentCourant.h"
#include "prescription/PageOrdonnance.h"
#include "prescription/PatientCourant.h"
#include "render/StylePolice.h"

#include <QCoreApplication>
#include <QDate>
#include <QImage>

#include <functional>

// The program-wide state: settings records, working paths, current doctor,
// patient and prescription, and the registry of loaded windows. Tests make a
// fresh one for each case; nothing else is global.
class Programme
{
public:
    explicit Programme(Dialogues& dialogues);
    ~Programme();
    Programme(const Programme&) = delete;
    Programme& operator=(const Programme&) = delete;

    Dialogues& dialogues() { return m_dialogues; }

    // The window of type T, created and loaded on first touch.
    template <class T> T* fenetre() { return m_registre.fenetre<T>(*this); }
    RegistreFenetres& registre() { return m_registre; }

    // Settings records (qualified: each member bears its type's name).
    ::Options Options;
    ::Marges Marges;
    ::Dupli Dupli;
    ::BasePharmacie BasePharmacie;
    ::CheminBase CheminBase;
    // The first doctor was created earlier in this start-up: the default
    // settings files written now are copied into his folder.
    bool PremierMedecinCree = false;

    // --- Folders, working base and the start dialog's choice ---
    ::Chemins Chemins = [] {
        ::Chemins c;
        c.RepProgramme = Dossiers::dossierProgramme();
        return c;
    }();
    // The doctor chosen in the start dialog: his index in the doctor lists.
    int IndexMedecin = 0;
    // Seams of the commands that end the run or start another program. The
    // start-up fills in the closing sequence and the connections to close;
    // tests replace them all.
    std::function<void()> FermeProgramme = [] { QCoreApplication::quit(); };
    std::function<void()> FermeBases = [] {};
    std::function<bool(const QString&)> LanceProgramme = [](const QString& p) { return Dossiers::lanceDetache(p); };
    std::function<bool(const QString&)> EstRacineAmovible = [](const QString& c) {
        return Dossiers::estRacineAmovible(c);
    };

    // --- The current doctor's header ---
    // The connection to the current doctor's Ordo.mdb that the header drawing
    // and the header editor share.
    BaseDonnees BaseOrdo;
    // Header ink, &H00BBGGRR (table CouleurPET; black when it is empty).
    qint32 CouleurEntete = 0;
    // Trimmed text of header row 23.
    QString NomSignature;
    // The logo the header prints (the main window's hidden picture box).
    QImage PctLogo;

    // --- Patient, document and prescription ---
    ::PatientCourant PatientCourant;
    ::DocumentCourant DocumentCourant;
    ::OrdonnanceEnCours OrdonnanceEnCours;
    // The print fonts; the layout window loads the doctor's. Until then,
    // and for a doctor without any, the sample fonts.
    StylePolice PoliceTitre{QStringLiteral("Arial"), 9.75f, 1, 0, 0};
    StylePolice PolicePosologie{QStringLiteral("Arial"), 8.25f, 0, 0, 0};
    // Left by the body drawing: the page height (mm) and the journal line of
    // the last prescription drawn.
    float HauteurPage = 297;
    QString LigneJournal;
    // The age text settled for the current walk-in patient, for the run.
    QString AgeMemorise;
    // Today, for the age text and the journal line (tests fix it).
    std::function<QDate()> Aujourdhui = [] { return QDate::currentDate(); };
    // The prescription window's page, loading the window on first touch;
    // null while no window layer is wired in.
    std::function<PageOrdonnance*()> PageOrdo = [] { return static_cast<PageOrdonnance*>(nullptr); };

private:
    Dialogues& m_dialogues;
    RegistreFenetres m_registre;
};
