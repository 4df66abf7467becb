/*
 * Finds the folder of the loaded library that holds a given address, reads the settings text there
 * and turns it into a struct of values. lit opens the file and leaves the parsing to depuis, which
 * starts from the defaults and overwrites them key by key. When a key comes twice, the later line
 * wins.
 */
#include "ReglagesRemplacant.h"

#include <dlfcn.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string sansBlancs(const std::string& s)
{
    const auto debut = s.find_first_not_of(" \t\r\n");
    // A blank text must leave here, since substr would throw with npos as its start.
    if (debut == std::string::npos)
        return {};
    const auto fin = s.find_last_not_of(" \t\r\n");
    return s.substr(debut, fin - debut + 1);
}

// The leading whole number of a text, 0 when none; a number too large for
// 64 bits gives the nearest end (atoi's overflow is undefined).
long long entier(const std::string& s)
{
    return std::strtoll(s.c_str(), nullptr, 10);
}

} // namespace

std::string ReglagesRemplacant::dossierDe(const void* adresse)
{
    Dl_info info{};
    // dladdr returns 0 on failure, unlike most C calls; "." then makes the paths relative to the
    // working directory.
    if (dladdr(adresse, &info) == 0 || !info.dli_fname)
        return ".";
    const std::string chemin = info.dli_fname;
    const auto barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return ".";
    // For "/libx.so" the slash is at 0, and substr would give an empty folder.
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

ReglagesRemplacant ReglagesRemplacant::lit(const void* adresse)
{
    // If the file does not open, the loop in depuis ends at once and the defaults come back.
    std::ifstream fichier(dossierDe(adresse) + "/Vidal.ini");
    return depuis(fichier);
}

ReglagesRemplacant ReglagesRemplacant::depuis(std::istream& texte)
{
    ReglagesRemplacant r;
    std::string ligne;
    while (std::getline(texte, ligne)) {
        // Cut before the split at the first "=": no value can hold a "#", but it can hold further
        // "=" signs.
        const auto diese = ligne.find('#');
        if (diese != std::string::npos)
            ligne.erase(diese);
        const auto egal = ligne.find('=');
        if (egal == std::string::npos)
            continue;
        const std::string cle = sansBlancs(ligne.substr(0, egal));
        const std::string valeur = sansBlancs(ligne.substr(egal + 1));
        if (cle == "installes") {
            // The list replaces the default, so an empty value leaves no product installed. "4,
            // x,,5" gives 4, 0, 5: a blank piece is dropped, one without digits counts as 0.
            r.produitsInstalles.clear();
            std::stringstream flux(valeur);
            std::string morceau;
            while (std::getline(flux, morceau, ','))
                if (!sansBlancs(morceau).empty())
                    r.produitsInstalles.push_back(
                        static_cast<int>(std::clamp<long long>(entier(morceau), INT_MIN, INT_MAX)));
        } else if (cle == "chemin_api") {
            r.cheminApi = valeur;
        } else if (cle == "demarrage") {
            r.demarrage = valeur == "bloque"  ? Demarrage::Bloque
                          : valeur == "echec" ? Demarrage::Echec
                                              : Demarrage::Pret;
        } else if (cle == "version") {
            r.version = valeur;
        } else if (cle == "expiration") {
            r.expiration = entier(valeur);
            if (!valeur.empty())
                r.expiration = std::atoll(valeur.c_str());
        } else if (cle == "echec_version") {
            r.echecVersion = valeur == "oui" || valeur == "1";
        } else if (cle == "catalogue") {
            r.catalogue = valeur;
        }
    }
    return r;
}

bool ReglagesRemplacant::installe(int produit) const
{
    return std::find(produitsInstalles.begin(), produitsInstalles.end(), produit) != produitsInstalles.end();
}

std::string ReglagesRemplacant::fichierCatalogue(const std::string& dossierBibliotheque) const
{
    if (catalogue.empty())
        return dossierBibliotheque + "/CatalogueVidal.sqlite";
    return catalogue.front() == '/' ? catalogue : dossierBibliotheque + "/" + catalogue;
}
