#include "app/Reglages.h"

#include "platform/Dialogues.h"
#include "platform/Dossiers.h"
#include "platform/FichierValeurs.h"

#include <QFileInfo>

namespace {

// Shared frame of the readers. When the file cannot be opened, `lecture` is not called and the
// record stays untouched. It runs before this function returns, so the readers' lambdas can
// capture their record by reference.
bool litFichier(const QString& chemin, const std::function<void(LitValeurs&)>& lecture)
{
    auto lecteur = LitValeurs::ouvre(chemin);
    if (!lecteur)
        return false;
    lecture(*lecteur);
    // The callbacks mostly ignore the result of a single read; a failure among them is picked up
    // here, once, for the whole file. Nothing is rolled back, so false can go with a partly filled
    // record.
    return !lecteur->enEchec();
}

// The doctor's copy replaces his file atomically too (a whole-file copy):
// his settings are never left half written.
bool copieVersMedecin(const QString& source, const QString& repMedecin, QString* erreur)
{
    // The copy keeps the source's file name, so Options.cfg of the data folder becomes Options.cfg
    // in the doctor's folder.
    return Dossiers::copieFichier(source, Dossiers::joint(repMedecin, QFileInfo(source).fileName()), erreur);
}

} // namespace

namespace Reglages {

// --- CheminBase.cfg ---

bool ecrit(const CheminBase& r, const QString& chemin, QString* erreur,
           const AvantRemplacement& avantRemplacement)
{
    // The calls only gather values; the path is first given to enregistre, so the file is not
    // touched before the record is complete. The call follows the member's type: octet for quint8,
    // entier for qint16, entierLong for qint32.
    return EcritValeurs()
        .octet(r.IndexChoixBase)
        .texte(r.RepServeur)
        .entier(r.MedecinDefaut)
        .enregistre(chemin, erreur, avantRemplacement);
}

bool lit(CheminBase& r, const QString& chemin)
{
    return litFichier(chemin, [&r](LitValeurs& l) {
        l.octet(r.IndexChoixBase);
        l.texte(r.RepServeur);
        l.entier(r.MedecinDefaut);
    });
}

// --- CheminData.cfg ---

bool ecrit(const CheminData& r, const QString& chemin, QString* erreur,
           const AvantRemplacement& avantRemplacement)
{
    return EcritValeurs().texte(r.RepDonnees).enregistre(chemin, erreur, avantRemplacement);
}

bool lit(CheminData& r, const QString& chemin)
{
    return litFichier(chemin, [&r](LitValeurs& l) { l.texte(r.RepDonnees); });
}

// --- Options.cfg ---

} // namespace Reglages

namespace {

EcritValeurs valeurs(const Options& r)
{
    EcritValeurs e;
    e.octet(r.DemarrageWindows)
        .octet(r.PoidsSurOrdo)
        .octet(r.AgeSurOrdo)
        .octet(r.NomSouligne)
        .octet(r.ReduitAuLancement)
        .octet(r.MinimiseApresImpression)
        .octet(r.IconeHorloge)
        .octet(r.SautsEntrePrescriptions)
        .octet(r.CoteLogo)
        .octet(r.SautTitrePosologie)
        .octet(r.BarreMenu)
        .octet(r.OrdreEntete)
        .octet(r.RegleVisible)
        .texte(r.NomImprimante)
        .octet(r.MedicamentsNumerotes)
        .octet(r.TotalMedicaments)
        .texte(r.CheminLogo)
        .octet(r.LogoActif)
        .entier(r.HauteurLogo)
        .entier(r.LargeurLogo)
        .entier(r.DecalageXLogo)
        .entier(r.DecalageYLogo)
        .octet(r.SautPersonnalise)
        .octet(r.ReliefUtilises)
        .octet(r.JournalActif)
        .octet(r.NaissanceSurOrdo)
        .octet(r.DateSurOrdo)
        .octet(r.MonographiesVisibles)
        .octet(r.FormatA4);
    return e;
}

} // namespace

namespace Reglages {

bool ecrit(const Options& r, const QString& chemin, QString* erreur,
           const AvantRemplacement& avantRemplacement)
{
    return valeurs(r).enregistre(chemin, erreur, avantRemplacement);
}

bool lit(Options& r, const QString& chemin)
{
    return litFichier(chemin, [&r](LitValeurs& l) {
        l.octet(r.DemarrageWindows);
        l.octet(r.PoidsSurOrdo);
        l.octet(r.AgeSurOrdo);
        l.octet(r.NomSouligne);
        l.octet(r.ReduitAuLancement);
        l.octet(r.MinimiseApresImpression);
        l.octet(r.IconeHorloge);
        l.octet(r.SautsEntrePrescriptions);
        l.octet(r.CoteLogo);
        l.octet(r.SautTitrePosologie);
        l.octet(r.BarreMenu);
        l.octet(r.OrdreEntete);
        l.octet(r.RegleVisible);
        l.texte(r.NomImprimante);
        l.octet(r.MedicamentsNumerotes);
        l.octet(r.TotalMedicaments);
        l.texte(r.CheminLogo);
        l.octet(r.LogoActif);
        l.entier(r.HauteurLogo);
        l.entier(r.LargeurLogo);
        l.entier(r.DecalageXLogo);
        l.entier(r.DecalageYLogo);
        l.octet(r.SautPersonnalise);
        l.octet(r.ReliefUtilises);
        l.octet(r.JournalActif);
        l.octet(r.NaissanceSurOrdo);
        l.octet(r.DateSurOrdo);
        l.octet(r.MonographiesVisibles);
        l.octet(r.FormatA4);
    });
}

// --- Marges.cfg ---

bool ecrit(const Marges& r, const QString& chemin, QString* erreur,
           const AvantRemplacement& avantRemplacement)
{
    EcritValeurs e;
    // HauteurSaut is a decimal standing between whole-number fields; grouping the calls by type
    // would break the order that lit expects.
    e.decimal(r.MargeGaucheEntete)
        .decimal(r.MargeHaute)
        .decimal(r.MargeBasse)
        .decimal(r.MargeGauchePrescriptions)
        .decimal(r.MargeHautePrescriptions)
        .decimal(r.LongueurLigne)
        .entier(r.MargeHautePatient)
        .entier(r.MargeGauchePatient)
        .decimal(r.HauteurSaut)
        .entier(r.MargeHauteDate)
        .entier(r.MargeGaucheDate)
        .entier(r.MargeHauteNaissance)
        .entier(r.MargeGaucheNaissance);
    return e.enregistre(chemin, erreur, avantRemplacement);
}

bool lit(Marges& r, const QString& chemin)
{
    return litFichier(chemin, [&r](LitValeurs& l) {
        l.decimal(r.MargeGaucheEntete);
        l.decimal(r.MargeHaute);
        l.decimal(r.MargeBasse);
        l.decimal(r.MargeGauchePrescriptions);
        l.decimal(r.MargeHautePrescriptions);
        l.decimal(r.LongueurLigne);
        l.entier(r.MargeHautePatient);
        l.entier(r.MargeGauchePatient);
        l.decimal(r.HauteurSaut);
        l.entier(r.MargeHauteDate);
        l.entier(r.MargeGaucheDate);
        l.entier(r.MargeHauteNaissance);
        l.entier(r.MargeGaucheNaissance);
    });
}

// --- Dupli.cfg ---

bool ecrit(const Dupli& r, const QString& chemin, QString* erreur, const AvantRemplacement& avantRemplacement)
{
    EcritValeurs e;
    e.texte(r.PoliceDupli)
        .entier(r.TailleDupli)
        .octet(r.ItaliqueDupli ? 255 : 0)
        .octet(r.GrasDupli ? 255 : 0)
        .entierLong(r.CouleurDupli)
        .entier(r.XDupli)
        .entier(r.YDupli)
        .octet(r.DupliActif)
        .texte(r.TexteDupli);
    return e.enregistre(chemin, erreur, avantRemplacement);
}

bool lit(Dupli& r, const QString& chemin)
{
    return litFichier(chemin, [&r](LitValeurs& l) {
        l.texte(r.PoliceDupli);
        l.entier(r.TailleDupli);
        // The members are bool and the reader fills a quint8, hence the go-between. It is assigned
        // only after a successful read: otherwise a file ending after the italic flag could pass
        // that flag's value on to GrasDupli. Any nonzero byte counts as true, so a 1 is read as
        // true and written back as 255.
        quint8 drapeau = 0;
        if (l.octet(drapeau))
            r.ItaliqueDupli = drapeau != 0;
        if (l.octet(drapeau))
            r.GrasDupli = drapeau != 0;
        l.entierLong(r.CouleurDupli);
        l.entier(r.XDupli);
        l.entier(r.YDupli);
        l.octet(r.DupliActif);
        l.texte(r.TexteDupli);
    });
}

// --- Base.cfg ---

bool ecrit(const BasePharmacie& r, const QString& chemin, QString* erreur,
           const AvantRemplacement& avantRemplacement)
{
    return EcritValeurs()
        .texte(r.TypeBase)
        .entierLong(r.NiveauInteractions)
        .entierLong(r.ProduitVidal)
        .enregistre(chemin, erreur, avantRemplacement);
}

bool lit(BasePharmacie& r, const QString& chemin)
{
    return litFichier(chemin, [&r](LitValeurs& l) {
        l.texte(r.TypeBase);
        l.entierLong(r.NiveauInteractions);
        // Read as a signed number, since -1 is a valid value here.
        l.entierLong(r.ProduitVidal);
    });
}

// --- Start-up procedures ---

void OptionsParDefaut(Options& options)
{
    // A fresh record brings back the member initialisers of the header, so texts such as
    // NomImprimante and CheminLogo are emptied too.
    options = Options{};
}

void MargesParDefaut(Marges& marges)
{
    marges = Marges{};
}

void DupliParDefaut(Dupli& dupli)
{
    dupli = Dupli{};
}

QString messagePremiereUtilisation()
{
    return QStringLiteral(
        "Vous utilisez ce programme pour la première fois.\n\n"
        "o   Cliquez sur le bouton 'Options' pour\n\n"
        "        - Configurer votre entête d'ordonnance\n"
        "        - Configuer la mise en page\n"
        "        - Choisir les différentes options\n\n"
        "o   Faites le choix entre un usage mono-utilisateur ou multi-utilisateurs (Options)\n\n"
        "o   Lisez attentivement le fichier d'aide\n\n"
        "o   Ce programme ne remplace pas la vigilance du prescripteur : vérifiez chaque "
        "ordonnance avant de la signer.");
}

bool RepareOptions(Options& options, const QString& repDonnees, const QString& repMedecinCree,
                   Dialogues& dialogues, QString* erreur)
{
    const QString chemin = Dossiers::joint(repDonnees, NomOptions);
    if (QFileInfo::exists(chemin)) {
        // An older, shorter file or a value too large stops the reading; the
        // rewrite then completes the file from the defaults still in memory.
        lit(options, chemin);
        // A file that holds these very bytes already stays as it is: most
        // starts change nothing, and need not wait for the disk.
        const bool reecrit = valeurs(options).enregistreSiChange(chemin, erreur);
        if (options.CoteLogo != 2)
            options.CoteLogo = 1;
        return reecrit;
    }

    bool reussi = ecrit(options, chemin, erreur);
    dialogues.message(messagePremiereUtilisation(), Dialogues::Icone::Information);
    if (reussi && !repMedecinCree.isEmpty())
        reussi = copieVersMedecin(chemin, repMedecinCree, erreur);
    return reussi;
}

namespace {

// Common body of the two CreeCopieDefaut; the type of `record` selects the ecrit overload. The
// record is only read, so values already in an existing file are not loaded into it here.
template <class Record>
bool creeCopie(const Record& record, const QString& nom, const QString& repDonnees,
               const QString& repMedecinCree, QString* erreur)
{
    const QString chemin = Dossiers::joint(repDonnees, nom);
    // An existing file ends the work with success, without a copy to the doctor's folder.
    if (QFileInfo::exists(chemin))
        return true;
    if (!ecrit(record, chemin, erreur))
        return false;
    // With no new doctor the written default file is enough for success; otherwise the result is
    // that of the copy.
    return repMedecinCree.isEmpty() || copieVersMedecin(chemin, repMedecinCree, erreur);
}

} // namespace

bool CreeCopieDefaut(const Marges& marges, const QString& repDonnees, const QString& repMedecinCree,
                     QString* erreur)
{
    // The overloads tie a record type to its file name, so callers cannot pair margins with
    // Dupli.cfg.
    return creeCopie(marges, NomMarges, repDonnees, repMedecinCree, erreur);
}

bool CreeCopieDefaut(const Dupli& dupli, const QString& repDonnees, const QString& repMedecinCree,
                     QString* erreur)
{
    return creeCopie(dupli, NomDupli, repDonnees, repMedecinCree, erreur);
}

int PrepareCheminBase(CheminBase& cheminBase, const QString& dossierProgramme, QString* erreur)
{
    const QString chemin = Dossiers::joint(dossierProgramme, NomCheminBase);
    if (QFileInfo::exists(chemin)) {
        // A failed read is not reported: the fields it did not reach keep the caller's values, and
        // the index is then judged as it stands.
        lit(cheminBase, chemin);
        // The start dialog lists three bases; any other index selects none.
        return cheminBase.IndexChoixBase <= 2 ? cheminBase.IndexChoixBase : -1;
    }
    // The record's own default is 0, so 1 is set here, both for the new file and for the caller's
    // use in this start.
    cheminBase.MedecinDefaut = 1;
    // A failed write shows only in `erreur`; the answer is -1 either way, which leaves the choice
    // of base to the user.
    ecrit(cheminBase, chemin, erreur);
    return -1;
}

} // namespace Reglages
