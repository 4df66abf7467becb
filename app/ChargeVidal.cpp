/*
 * Loads two libraries in a chain: the helper is asked for the path of the API library, which is
 * then loaded from there. LiaisonVidal holds both modules, the path buffer and the API handle, and
 * is the only state passed between the steps. Release runs the other way, handle first, then API
 * library, then helper.
 */
#include "app/ChargeVidal.h"

#include "app/Programme.h"
#include "catalogue/LiaisonVidal.h"
#include "platform/Dossiers.h"
#include "platform/Texte.h"
#include "vidal/ApiVidal.h"

#include <QFileInfo>
#include <QLibrary>

namespace ChargeVidal {

QString fichierHelper(const QString& repProgramme)
{
    return Dossiers::joint(repProgramme, QStringLiteral("libvidalhelper.so"));
}

std::unique_ptr<QLibrary> chargeHelper(const QString& repProgramme)
{
    const QString local = fichierHelper(repProgramme);
    // The bare name leaves prefix, suffix and search path to QLibrary.
    auto bibliotheque =
        std::make_unique<QLibrary>(QFileInfo(local).isFile() ? local : QStringLiteral("vidalhelper"));
    if (!bibliotheque->load())
        return nullptr;
    return bibliotheque;
}

bool demandeCheminApi(LiaisonVidal& l, qint32 produit)
{
    const auto chemin = l.ModuleHelperVidal ? reinterpret_cast<FonctionGetVidalAPIPath>(
                                                  l.ModuleHelperVidal->resolve("VidalHelper_getVidalAPIPath"))
                                            : nullptr;
    // A fresh zeroed buffer for each request, so that a failed call does not leave the path of an
    // earlier product. The helper returns 0 on success.
    l.CheminApiVidal = QByteArray(LiaisonVidal::TailleCheminApi, '\0');
    return chemin && chemin(produit, l.CheminApiVidal.data(), LiaisonVidal::TailleCheminApi) == 0;
}

bool chargeApi(LiaisonVidal& l)
{
    dechargeApi(l);
    // The path ends at its first NUL, and never runs past the buffer.
    const int fin = l.CheminApiVidal.indexOf('\0');
    // An untouched buffer has its first NUL at 0, which gives an empty path and false below.
    const QString fichierApi =
        Texte::depuisWindows1252(fin < 0 ? l.CheminApiVidal : l.CheminApiVidal.left(fin));
    if (fichierApi.isEmpty())
        return false;
    auto api = std::make_unique<QLibrary>(fichierApi);
    if (!api->load())
        return false;
    l.ModuleApiVidal = std::move(api);
    return true;
}

void dechargeApi(LiaisonVidal& l)
{
    l.oublieFonctions();
    if (l.ModuleApiVidal) {
        // The copy is a bare pointer to the same module and would dangle after the reset.
        if (l.CopieModuleApi == l.ModuleApiVidal.get())
            l.CopieModuleApi = nullptr;
        // Destroying a QLibrary does not unload it, hence the explicit call.
        l.ModuleApiVidal->unload();
        l.ModuleApiVidal.reset();
    }
}

void ChargeBibliothequesVidal(Programme& programme)
{
    LiaisonVidal& l = programme.LiaisonVidal;
    l.ModuleHelperVidal = chargeHelper(programme.Chemins.RepProgramme);
    if (!l.ModuleHelperVidal) {
        programme.BasePharmacie.TypeBase = QStringLiteral("BIP");
        return;
    }
    if (programme.BasePharmacie.ProduitVidal == -1)
        return;
    if (demandeCheminApi(l, programme.BasePharmacie.ProduitVidal))
        chargeApi(l);
}

void LibereApiVidal(LiaisonVidal& l)
{
    // The release function lives in the API library, so it must be called before that library is
    // unloaded.
    if (l.ApiVidal != 0 && l.ModuleApiVidal) {
        if (const auto libere =
                reinterpret_cast<FonctionVidalRelease>(l.ModuleApiVidal->resolve("VidalAPI_release")))
            libere(l.ApiVidal);
    }
    l.ApiVidal = 0;
    dechargeApi(l);
    if (l.ModuleHelperVidal) {
        l.ModuleHelperVidal->unload();
        l.ModuleHelperVidal.reset();
    }
}

bool estBaseVidal(const QString& typeBase)
{
    return typeBase == QStringLiteral("TVS") || typeBase == QStringLiteral("VCD") ||
           typeBase == QStringLiteral("VDE");
}

} // namespace ChargeVidal
