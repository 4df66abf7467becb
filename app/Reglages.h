#pragma once

#include "platform/FichierLignes.h"

#include <QString>

class Dialogues;

// The settings records of the program and their value files. Each record's
// members start at the defaults of its file, so a fresh record is what the
// start-up writes when a file is missing.

// CheminBase.cfg, in the program folder.
struct CheminBase
{
    quint8 IndexChoixBase = 0; // entry of the start dialog's base list: 0 disk, 1 removable, 2 server
    QString RepServeur;        // server data folder, or empty
    qint16 MedecinDefaut = 0;  // number of the doctor preselected at start (1 when the file is created)

    friend bool operator==(const CheminBase&, const CheminBase&) = default;
};

// CheminData.cfg, in the program folder.
struct CheminData
{
    QString RepDonnees;

    friend bool operator==(const CheminData&, const CheminData&) = default;
};

// Options.cfg; flags are 0 or 1.
struct Options
{
    quint8 DemarrageWindows = 0;
    quint8 PoidsSurOrdo = 1;
    quint8 AgeSurOrdo = 1;
    quint8 NomSouligne = 1;
    quint8 ReduitAuLancement = 0;
    quint8 MinimiseApresImpression = 0;
    quint8 IconeHorloge = 1;
    quint8 SautsEntrePrescriptions = 2;
    quint8 CoteLogo = 1; // 1 left, 2 right
    quint8 SautTitrePosologie = 0;
    quint8 BarreMenu = 0;
    quint8 OrdreEntete = 0;
    quint8 RegleVisible = 0;
    QString NomImprimante;
    quint8 MedicamentsNumerotes = 0;
    quint8 TotalMedicaments = 0;
    QString CheminLogo;
    quint8 LogoActif = 0;
    qint16 HauteurLogo = 0;
    qint16 LargeurLogo = 0;
    qint16 DecalageXLogo = 0;
    qint16 DecalageYLogo = 0;
    quint8 SautPersonnalise = 0;
    quint8 ReliefUtilises = 0;
    quint8 JournalActif = 0;
    quint8 NaissanceSurOrdo = 1;
    quint8 DateSurOrdo = 1;
    quint8 MonographiesVisibles = 1;
    quint8 FormatA4 = 1; // 1 A4, 0 A5

    friend bool operator==(const Options&, const Options&) = default;
};

// Marges.cfg; millimetres on the page.
struct Marges
{
    float MargeGaucheEntete = 10;
    float MargeHaute = 4;
    float MargeBasse = 10;
    float MargeGauchePrescriptions = 20;
    float MargeHautePrescriptions = 100;
    float LongueurLigne = 170;
    qint16 MargeHautePatient = 70;
    qint16 MargeGauchePatient = 100;
    float HauteurSaut = 0;
    qint16 MargeHauteDate = 0;
    qint16 MargeGaucheDate = 0;
    qint16 MargeHauteNaissance = 0;
    qint16 MargeGaucheNaissance = 0;

    friend bool operator==(const Marges&, const Marges&) = default;
};

// Dupli.cfg: the mark printed on the copies after the first one.
struct Dupli
{
    QString PoliceDupli = QStringLiteral("MS Sans Serif");
    qint16 TailleDupli = 48;
    bool ItaliqueDupli = false; // 255 in the file when true
    bool GrasDupli = false;     // 255 in the file when true
    qint32 CouleurDupli = 0;    // RGB
    qint16 XDupli = 35;
    qint16 YDupli = 140;
    quint8 DupliActif = 1;
    QString TexteDupli = QStringLiteral("DUPLICATA"); // may hold a line break

    friend bool operator==(const Dupli&, const Dupli&) = default;
};

// Base.cfg, in each doctor folder.
struct BasePharmacie
{
    QString TypeBase; // "BIP", "TVS" or "VDE"
    qint32 NiveauInteractions = 0;
    qint32 ProduitVidal = 2; // 2 VIDAL Expert, 1 VIDAL Dentaire, -1 own list

    friend bool operator==(const BasePharmacie&, const BasePharmacie&) = default;
};

namespace Reglages {

inline const QString NomCheminData = QStringLiteral("CheminData.cfg");
inline const QString NomCheminBase = QStringLiteral("CheminBase.cfg");
inline const QString NomOptions = QStringLiteral("Options.cfg");
inline const QString NomMarges = QStringLiteral("Marges.cfg");
inline const QString NomDupli = QStringLiteral("Dupli.cfg");
inline const QString NomBasePharmacie = QStringLiteral("Base.cfg");

// Writers: every item of the record, the whole file replaced atomically.
bool ecrit(const CheminBase& r, const QString& chemin, QString* erreur = nullptr,
           const AvantRemplacement& avantRemplacement = {});
bool ecrit(const CheminData& r, const QString& chemin, QString* erreur = nullptr,
           const AvantRemplacement& avantRemplacement = {});
bool ecrit(const Options& r, const QString& chemin, QString* erreur = nullptr,
           const AvantRemplacement& avantRemplacement = {});
bool ecrit(const Marges& r, const QString& chemin, QString* erreur = nullptr,
           const AvantRemplacement& avantRemplacement = {});
bool ecrit(const Dupli& r, const QString& chemin, QString* erreur = nullptr,
           const AvantRemplacement& avantRemplacement = {});
bool ecrit(const BasePharmacie& r, const QString& chemin, QString* erreur = nullptr,
           const AvantRemplacement& avantRemplacement = {});

// Readers: false when the file is missing or a read fails; the fields read
// before a failure keep the file's values, the others the values they had.
bool lit(CheminBase& r, const QString& chemin);
bool lit(CheminData& r, const QString& chemin);
bool lit(Options& r, const QString& chemin);
bool lit(Marges& r, const QString& chemin);
bool lit(Dupli& r, const QString& chemin);
bool lit(BasePharmacie& r, const QString& chemin);

// --- Start-up procedures. `repMedecinCree` is the folder of the first doctor
// when he was created earlier in this start-up, empty otherwise. ---

void OptionsParDefaut(Options& options);
void MargesParDefaut(Marges& marges);
void DupliParDefaut(Dupli& dupli);

// Reads the local default Options.cfg of `repDonnees` over `options` (which
// holds the defaults) and rewrites it whole, completing an older file; a
// CoteLogo other than 2 then becomes 1 in memory only. A missing file is
// written from `options`, announced by the first-use message and copied to
// the first doctor's folder. False (with the error) when a write failed; the
// start-up goes on either way.
bool RepareOptions(Options& options, const QString& repDonnees, const QString& repMedecinCree,
                   Dialogues& dialogues, QString* erreur = nullptr);

// The first-use message of a start without Options.cfg.
QString messagePremiereUtilisation();

// Writes Marges.cfg or Dupli.cfg of `repDonnees` from the record when it is
// missing, and copies it to the first doctor's folder; an existing file is
// left as it is. False (with the error) when a write failed.
bool CreeCopieDefaut(const Marges& marges, const QString& repDonnees, const QString& repMedecinCree,
                     QString* erreur = nullptr);
bool CreeCopieDefaut(const Dupli& dupli, const QString& repDonnees, const QString& repMedecinCree,
                     QString* erreur = nullptr);

// Reads CheminBase.cfg of the program folder into `cheminBase`, or creates it
// (MedecinDefaut 1) when missing. Returns the entry of the start dialog's base
// list to preselect, -1 for none (a new file, or an index the list lacks).
int PrepareCheminBase(CheminBase& cheminBase, const QString& dossierProgramme, QString* erreur = nullptr);

} // namespace Reglages
