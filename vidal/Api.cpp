// The stand-in API library: for now the start-up entry points, with a handle
// table so that every handle is released once.
#include "ApiVidal.h"
#include "ReglagesRemplacant.h"

#include <cstring>
#include <mutex>
#include <set>

namespace {

struct Etat
{
    std::mutex verrou;
    std::set<int32_t> handles;
    int32_t prochain = 1;
    int32_t liberationsInconnues = 0;
};

Etat& etat()
{
    static Etat e;
    return e;
}

ReglagesRemplacant reglages()
{
    return ReglagesRemplacant::lit(reinterpret_cast<const void*>(&VidalAPI_init));
}

int32_t nouveauHandle()
{
    Etat& e = etat();
    std::lock_guard<std::mutex> garde(e.verrou);
    const int32_t h = e.prochain++;
    e.handles.insert(h);
    return h;
}

bool estVivant(int32_t api)
{
    Etat& e = etat();
    std::lock_guard<std::mutex> garde(e.verrou);
    return e.handles.count(api) != 0;
}

int32_t demarre(int32_t* api, int32_t produit, bool asynchrone)
{
    if (!api)
        return VIDAL_STATUT_ECHEC;
    const ReglagesRemplacant r = reglages();
    if (!r.installe(produit) || r.demarrage == ReglagesRemplacant::Demarrage::Echec) {
        *api = 0;
        return VIDAL_STATUT_ECHEC;
    }
    *api = nouveauHandle();
    // A start that never ends: still starting, at every poll.
    if (r.demarrage == ReglagesRemplacant::Demarrage::Bloque)
        return VIDAL_STATUT_EN_COURS;
    return asynchrone ? VIDAL_STATUT_EN_COURS : VIDAL_STATUT_PRET;
}

} // namespace

extern "C" {

int32_t VidalAPI_init(int32_t* api, int32_t produit)
{
    return demarre(api, produit, false);
}

int32_t VidalAPI_asyncInit(int32_t* api, int32_t produit)
{
    return demarre(api, produit, true);
}

int32_t VidalAPI_asyncStartResult(int32_t api, int32_t option)
{
    if (!estVivant(api))
        return VIDAL_STATUT_ECHEC;
    return reglages().demarrage == ReglagesRemplacant::Demarrage::Bloque ? VIDAL_STATUT_EN_COURS
                                                                         : VIDAL_STATUT_PRET;
}

int32_t VidalAPI_getVersion(char* tampon, int32_t taille)
{
    const std::string version = reglages().version;
    if (!tampon || taille <= 0 || version.size() + 1 > static_cast<size_t>(taille))
        return VIDAL_STATUT_ECHEC;
    std::memcpy(tampon, version.c_str(), version.size() + 1);
    return VIDAL_STATUT_PRET;
}

void VidalAPI_release(int32_t api)
{
    Etat& e = etat();
    std::lock_guard<std::mutex> garde(e.verrou);
    // A handle released twice, or never given, is a fault of the caller.
    if (api != 0 && e.handles.erase(api) == 0)
        ++e.liberationsInconnues;
}

int64_t DatabaseInfoService_getExpiryDate(int32_t api)
{
    return reglages().expiration;
}

int32_t Remplacant_nombreHandles(void)
{
    Etat& e = etat();
    std::lock_guard<std::mutex> garde(e.verrou);
    return static_cast<int32_t>(e.handles.size());
}

int32_t Remplacant_liberationsInconnues(void)
{
    Etat& e = etat();
    std::lock_guard<std::mutex> garde(e.verrou);
    return e.liberationsInconnues;
}

} // extern "C"
