/*
 * Starts the drug API once per run and leaves the outcome in LiaisonVidal. InitPharmacieVidal has
 * ChargeApiVidal unload and reload the library and call its start entry, polls ResultatInitAsync
 * while the start is still running, then reads the version and the expiry date or gives the API
 * up. The binding carries the module, the message, the status and the API number from one step to
 * the next. The window is optional, and its activation runs EtapesProgression, which looks at
 * CopieModuleApi to decide whether the bar moves.
 */
#include "catalogue/DemarrageVidal.h"

#include "app/ChargeVidal.h"
#include "app/Programme.h"
#include "catalogue/EnveloppesVidal.h"
#include "catalogue/LiaisonVidal.h"
#include "platform/LaisseAfficher.h"
#include "platform/Texte.h"
#include "vidal/ApiVidal.h"

#include <QLibrary>

namespace DemarrageVidal {

namespace {

constexpr qint32 statutSansHelper = 15;
constexpr qint32 statutSansApi = 16;
constexpr qint32 statutNonInstallee = 21;
constexpr int etapesBarre = 8;
// A start still running is asked again every 100 ms, for a minute at most.
constexpr int pauseSondage = 100;
constexpr int sondagesMax = 600;

const QString crlf = QStringLiteral("\r\n");

// The window shows what the start asks, when there is one.
struct Fenetre
{
    // Null when the programme has no window to give; each method then does nothing, so the start
    // runs the same without a display.
    AffichageDemarrageVidal* f;
    explicit Fenetre(Programme& p) : f(p.FenetreDemarrageVidal ? p.FenetreDemarrageVidal() : nullptr) {}
    void texte(const QString& t) const
    {
        if (f)
            f->montreTexte(t);
    }
    void barre(bool visible) const
    {
        if (f)
            f->montreBarre(visible);
    }
    void affiche() const
    {
        if (f)
            f->affiche();
    }
    void repeint() const
    {
        if (f)
            f->repeint();
    }
    void ferme() const
    {
        if (f)
            f->ferme();
    }
};

// Out shows the binding's message, the bar shown or not, the window shown,
// repainted, and the events that wait are let through.
void montre(Programme& p, bool barre)
{
    const Fenetre f(p);
    f.texte(p.LiaisonVidal.MessageVidal);
    f.barre(barre);
    f.affiche();
    f.repeint();
    laisseAfficher();
}

} // namespace

QString texteAttente()
{
    return crlf + QStringLiteral(" Initialisation de la pharmacie Vidal en cours ... veuillez patienter");
}

qint32 ChargeApiVidal(Programme& p, qint32& api, qint32 produit)
{
    LiaisonVidal& l = p.LiaisonVidal;
    // The start loads the API library afresh from the helper's path.
    ChargeVidal::dechargeApi(l);
    if (!l.ModuleHelperVidal)
        return statutSansHelper;
    if (!ChargeVidal::demandeCheminApi(l, produit)) {
        // Cleared before the window is shown: its activation would otherwise advance the bar for a
        // library that is not there.
        l.CopieModuleApi = nullptr;
        l.MessageVidal = crlf + crlf + QStringLiteral("Pharmacie non installée");
        montre(p, false);
        p.Systeme->attend(2000);
        return statutNonInstallee;
    }
    ChargeVidal::chargeApi(l);
    // A plain copy of the pointer, owned by ModuleApiVidal. It is null after a failed load, which
    // also keeps the bar still.
    l.CopieModuleApi = l.ModuleApiVidal.get();
    if (!l.ModuleApiVidal) {
        l.MessageVidal = crlf + crlf + QStringLiteral("vidalapi dll ne peut être chargée !");
        montre(p, false);
        return statutSansApi;
    }
    // The asynchronous entry is preferred. The window is not shown here on this path;
    // InitPharmacieVidal shows it once the call has returned.
    if (const auto asynchrone = reinterpret_cast<FonctionVidalInit>(l.fonctionApi("VidalAPI_asyncInit")))
        return asynchrone(&api, produit);
    // The synchronous start returns only when it is finished, so the window has to be on screen
    // before the call.
    montre(p, true);
    const auto init = reinterpret_cast<FonctionVidalInit>(l.fonctionApi("VidalAPI_init"));
    return init ? init(&api, produit) : statutSansApi;
}

qint32 ResultatInitAsync(Programme& p, qint32 api, qint32 option)
{
    LiaisonVidal& l = p.LiaisonVidal;
    if (!l.ModuleApiVidal)
        return statutSansApi;
    const auto resultat =
        reinterpret_cast<FonctionVidalAsyncStartResult>(l.fonctionApi("VidalAPI_asyncStartResult"));
    return resultat ? resultat(api, option) : 0;
}

void EtapesProgression(Programme& p, AffichageDemarrageVidal& fenetre, int& valeur)
{
    laisseAfficher();
    if (p.LiaisonVidal.CopieModuleApi) {
        // The value belongs to the caller and survives the call: from 5 the loop makes three steps
        // in three seconds, and at 8 it makes none.
        while (valeur < etapesBarre) {
            fenetre.montreValeur(++valeur);
            p.Systeme->attend(1000);
            fenetre.montreTexte(texteAttente());
            fenetre.repeint();
        }
    }
    laisseAfficher();
}

void InitPharmacieVidal(Programme& p)
{
    LiaisonVidal& l = p.LiaisonVidal;
    if (l.VidalDemarre != 0)
        return;
    l.MessageVidal = texteAttente();
    laisseAfficher();
    l.StatutVidal = ChargeApiVidal(p, l.ApiVidal, p.BasePharmacie.ProduitVidal);
    // Only the asynchronous path shows the window here; the synchronous one has already done so.
    if (l.CopieModuleApi && l.fonctionApi("VidalAPI_asyncInit"))
        montre(p, true);
    // A start that never ends counts as failed after a minute.
    if (l.StatutVidal == VIDAL_STATUT_EN_COURS) {
        // Asked once without waiting, so a start that is already finished costs no pause.
        l.StatutVidal = ResultatInitAsync(p, l.ApiVidal, 1);
        for (int n = 0; l.StatutVidal == VIDAL_STATUT_EN_COURS && n < sondagesMax; ++n) {
            p.Systeme->attend(pauseSondage);
            l.StatutVidal = ResultatInitAsync(p, l.ApiVidal, 1);
        }
    }
    // The version is asked only of an API that did start.
    if (l.StatutVidal == VIDAL_STATUT_PRET && l.ModuleApiVidal) {
        // The text ends at the first NUL; when the library fills all 64 bytes, the whole buffer is
        // taken.
        QByteArray version(64, '\0');
        const auto getVersion =
            reinterpret_cast<FonctionVidalGetVersion>(l.fonctionApi("VidalAPI_getVersion"));
        // This result replaces the start status, so an API that started but cannot give its
        // version goes through the failure branch below.
        l.StatutVidal = getVersion ? getVersion(version.data(), 64) : statutSansApi;
        const int fin = version.indexOf('\0');
        l.VersionApiVidal = Texte::depuisWindows1252(fin < 0 ? version : version.left(fin));
    }
    const Fenetre f(p);
    // A start still running after the last poll arrives here too, with that status in the message.
    if (l.StatutVidal != VIDAL_STATUT_PRET) {
        l.MessageVidal = crlf + crlf + QStringLiteral("Retour init = ") + QString::number(l.StatutVidal) +
                         QStringLiteral("   =>  Echec initialisation");
        f.texte(l.MessageVidal);
        f.barre(false);
        f.repeint();
        laisseAfficher();
        p.Systeme->attend(3000);
        f.ferme();
        ChargeVidal::LibereApiVidal(l);
        // Without a started API the doctor works on his own list this run.
        p.BasePharmacie.TypeBase = QStringLiteral("BIP");
    } else {
        l.DateFinBase =
            Texte::Left(Texte::dateCourte(EnveloppesVidal::DateExpirationBase(l, l.ApiVidal).date()), 10);
        l.MessageVidal = QStringLiteral("Pharmacie initialisée") + crlf +
                         QStringLiteral("Date d'expiration = ") + l.DateFinBase;
        f.texte(l.MessageVidal);
        laisseAfficher();
        p.Systeme->attend(3000);
        f.ferme();
        laisseAfficher();
    }
    // Set on failure as well, so a later call returns at once instead of repeating the waits.
    l.VidalDemarre = 1;
}

} // namespace DemarrageVidal
