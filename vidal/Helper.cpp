// The stand-in helper library: says where the API library of an installed
// product lies.
#include "ApiVidal.h"
#include "ReglagesRemplacant.h"

#include <cstring>

extern "C" int32_t VidalHelper_getVidalAPIPath(int32_t produit, char* tampon, int32_t taille)
{
    const void* ici = reinterpret_cast<const void*>(&VidalHelper_getVidalAPIPath);
    const ReglagesRemplacant r = ReglagesRemplacant::lit(ici);
    if (!r.installe(produit))
        return 1;
    const std::string chemin =
        r.cheminApi.empty() ? ReglagesRemplacant::dossierDe(ici) + "/libvidalapi.so" : r.cheminApi;
    // A path the buffer cannot hold whole would name another file.
    if (!tampon || taille <= 0 || chemin.size() + 1 > static_cast<size_t>(taille))
        return 2;
    std::memcpy(tampon, chemin.c_str(), chemin.size() + 1);
    return 0;
}
