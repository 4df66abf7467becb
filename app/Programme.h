#pragma once

#include "app/Chemins.h"
#include "app/ListesMedecins.h"
#include "app/Reglages.h"
#include "catalogue/ArbreMedicaments.h"
#include "catalogue/LiaisonVidal.h"
#include "catalogue/OrdonnanceEnCours.h"
#include "platform/BaseDonnees.h"
#include "platform/Dialogues.h"
#include "platform/Dossiers.h"
#include "platform/RegistreFenetres.h"
#include "platform/Systeme.h"
#include "prescription/DocumentCourant.h"
#include "prescription/Journal.h"
#include "prescription/OrdoMemorisee.h"
#include "prescription/PageOrdonnance.h"
#include "prescription/PatientCourant.h"
#include "render/AfficheLogo.h"
#include "render/CommandeImpression.h"
#include "render/StylePolice.h"
#include "settings/EtatCertificat.h"

#include <QCoreApplication>
#include <QDate>
#include <QImage>

#include <array>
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
    std::function<bool(const QString&)> LanceProgramme = [](const QString& p) {
        return Dossiers::lanceDetache(p);
    };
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
    // The blank counts of the 24 header rows, as the header editor loaded
    // or counted them.
    std::array<qint16, 24> Retraits{};
    // The logo the header prints (the main window's hidden picture box).
    QImage PctLogo;
    // The logo's sizes as the options window last showed it.
    ::EtatLogo EtatLogo;

    // --- Patient, document and prescription ---
    ::PatientCourant PatientCourant;
    ::DocumentCourant DocumentCourant;
    ::OrdonnanceEnCours OrdonnanceEnCours;
    // Whether the current lines are a memorised prescription, and which.
    ::OrdoMemorisee OrdoMemorisee;
    // The drug tree: its nodes, the node chosen, the pack last clicked. Its
    // page filter is FiltrePages below.
    ::ArbreMedicaments ArbreMedicaments;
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

    // --- Doctors and the doctor switch ---
    // The current doctor's number (0 when none), the highest number given
    // (line 1 of Medecin.ini) and the name his journal file bears.
    qint16 NumeroMedecin = 0;
    qint16 CompteurMedecins = 0;
    QString NomDocteur;
    // How long a change of the shared doctors list waits for another
    // workstation's change to end, in milliseconds.
    int AttenteListeMedecins = 10000;
    // The one model of the four doctor lists; each window registers its list.
    ::ListesMedecins ListesMedecins{*this};
    // The drug window's page filter: 64 ("Pages Vidal") when the doctor
    // works with his own drug list.
    qint32 FiltrePages = 0;
    // The certificate font; the layout window loads the doctor's.
    StylePolice PoliceCertificat{QStringLiteral("Arial"), 9, 0, 0, 0};
    // The certificate in progress: shift, ALD text, patient block.
    ::EtatCertificat EtatCertificat;
    // The text of the layout window's custom-gap box: the gap in millimetres
    // (decimal comma) while the custom gap is on, empty while it is off. The
    // line-gap menus and the layout window set it; the certificate drawing
    // reads it as its gap between lines and writes "0" over an empty one.
    QString TexteSautPersonnalise;
    // What the doctor switch asks of windows and services that come later.
    // Each is left empty until its window fills it in; an empty one does
    // nothing, except where said.
    // Sets no node chosen and empties the drug tree.
    std::function<void()> VideArbre;
    // Recreates the header window: BaseOrdo on the doctor's Ordo.mdb, the
    // header colour and the signature name. Empty: the switch does that itself.
    std::function<void()> RechargeEntete;
    // The VIDAL helper library is loaded; empty: it is not.
    std::function<bool()> HelperVidalCharge;
    // Shows the prescription window's tool bar for BarreMenu, hides the other.
    std::function<void(int)> MontreBarreMenu;
    // Enables the main window's "Journal des ordonnances".
    std::function<void(bool)> ActiveJournal;
    // Enables both "Saut de ligne normal" entries.
    std::function<void(bool)> ActiveSautNormal;
    // Draws the ruler (true) or clears its box (false).
    std::function<void(bool)> MontreRegle;
    // Recreates the layout window: the print fonts from the doctor's
    // database. Empty: the switch reads them itself.
    std::function<void()> RechargeMiseEnPage;
    // The prescription window is active and the VIDAL API has not started
    // in this run; empty: false.
    std::function<bool()> VidalAttendu;
    // Marks the prescription window activated and starts the VIDAL API.
    std::function<void()> InitPharmacieVidal;
    // The start-up window of the VIDAL API (FrmI), created on first touch;
    // empty or null: the start shows nothing.
    std::function<class AffichageDemarrageVidal*()> FenetreDemarrageVidal;
    // Puts a generic's pack name, picked in the generics window, in the drug
    // window's chosen-drug box, with the caret at its end.
    std::function<void(const QString&)> ChoisitGenerique;
    // Draws the certificate on the prescription window's page.
    std::function<void()> DessineCertificat;
    // Repaints the header area of the main window.
    std::function<void()> RepeintEntete;
    // Clears the main window for no doctor: its brown gradient and the
    // matching colours of its buttons.
    std::function<void()> PeintAccueilSansMedecin;
    // Shows (true) or hides the main window's title banner, which the left
    // logo's painting on that window must not be covered by.
    std::function<void(bool)> MontreBandeauTitre;
    // Refills the drug tree for the doctor's drug base.
    std::function<void()> RemplitArbre;
    // Marks the drug tree to be refilled at the drug window's next activation.
    std::function<void()> ArbreARemplir;
    // The drug base kind as it stood when the options window was loaded.
    QString TypeBaseAvantOptions;

    // --- Printing ---
    // The print command's state for the run: copies, printer choice.
    ::EtatImpression EtatImpression;

    // --- Start-up, main window, tray icon, help and the drug database libraries ---
    // main() sets it: the main window's load then runs the whole start-up.
    bool DemarrageAuChargement = false;
    ::LiaisonVidal LiaisonVidal;
    // The tray icon's record, built by the start-up.
    ::IconeNotification IconeNotification;
    // The platform's tray, shell, help and clock: an inert one until main()
    // or a test sets its own.
    ::Systeme SystemeInerte;
    ::Systeme* Systeme = &SystemeInerte;
    // The program's help file, set by the start-up.
    QString FichierAide;
    // Set once the closing sequence has begun: it runs once per run.
    bool FermetureEnCours = false;
    // What the start-up and the main window ask of later windows. Each is
    // left empty until its window fills it in; an empty one does nothing.
    // Upgrades the databases of a data folder and of its doctor folders, with
    // its own messages; on success it asks the start dialog for a restart and
    // removes the local data folder's "Copie de Medoc.mdb". False: it failed
    // and said so, the old files are as they were, and the run must end.
    std::function<bool(const QString&)> MetAJourBases;
    // Enables the prescription window's "Saut de ligne normal".
    std::function<void(bool)> ActiveSautNormalOrdo;
    // The layout window's custom-gap box and its height box (empty when off).
    std::function<void(bool, const QString&)> MontreSautPersonnalise;
    // Creates hidden, when they do not exist: the header window, the layout
    // window, the patient window, the posology window.
    std::function<void()> CreeFenetreEntete;
    std::function<void()> CreeFenetreConfOrdo;
    // Show the header editor and the page-layout editor modally (after their
    // CreeFenetre hook), from the options window's configuration page.
    std::function<void()> AfficheFenetreEntete;
    std::function<void()> AfficheFenetreConfOrdo;
    std::function<void()> CreeFenetrePatient;
    std::function<void()> CreeFenetrePoso;
    // Enables the prescription window's "Afficher civilité" box again.
    std::function<void(bool)> ActiveCiviliteOrdo;
    // Shows the patient list modally (after CreeFenetrePatient); choosing a
    // patient there opens the drug window next when OuvrirPharmacie is set.
    std::function<void()> AfficheFenetrePatient;
    // Shows the drug window modally, its chosen-drug boxes emptied and no
    // entry of its tree selected.
    std::function<void()> AfficheFenetreMedoc;
    // Empties the drug window for a new prescription: indicators stopped,
    // search, chosen-drug and posology boxes emptied, ALD unticked, line-move
    // buttons hidden. Nothing when the window is not loaded.
    std::function<void()> VideFenetreMedoc;
    // The certificate editor, shown modally.
    std::function<void()> AfficheFenetreCertificat;
    // "Certificats" over a certificate already shown: for the same patient
    // (true) the editor comes back as it was, with the ALD flag given; for
    // another one its ALD-by-code flag is cleared.
    std::function<void(bool, quint8)> ReprendCertificat;
    // Creates the drug window when needed and fits it to TypeBase.
    std::function<void()> PrepareFenetreMedoc;
    // Hides the drug window; closes the posology window.
    std::function<void()> MasqueFenetreMedoc;
    std::function<void()> FermeFenetrePoso;
    // The full path of the running program, for the session's autostart entry.
    QString ExecutableProgramme = QCoreApplication::applicationFilePath();
    // The options window on a tab counted from 1 (0: the tab it shows by
    // itself), shown modally.
    std::function<void(int)> OuvreOptions;
    // The about box and the journal viewer, modal.
    std::function<void()> AfficheAPropos;
    std::function<void()> AfficheJournal;

    // --- Memorised prescriptions ---
    // The drug window's connection to Medoc.mdb, open on the working base;
    // null, with the reason, when it cannot be opened.
    std::function<BaseDonnees*(QString*)> ConnexionMedoc;
    // The drug window's link "Ordonnances Mémorisées": the list window shown
    // and closed, then the offer to convert old keys. False when there was
    // nothing to list.
    std::function<bool()> ListeOrdonnancesMemorisees;

    // --- Journal viewer ---
    // The journal the viewer read last, until it reads another.
    ::JournalLu JournalLu;

private:
    Dialogues& m_dialogues;
    RegistreFenetres m_registre;
};
