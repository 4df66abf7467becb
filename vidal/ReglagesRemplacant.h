#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

// The stand-in's settings: "Vidal.ini" beside the library, lines "key = value",
// "#" starting a comment. Read afresh on every call, so that a test can change
// them between two starts. Without the file, every product is installed and
// the API starts at once.
struct ReglagesRemplacant
{
    enum class Demarrage { Pret, Bloque, Echec };

    std::vector<int> produitsInstalles{1, 2};
    // The path the helper hands back; empty: the API library beside it.
    std::string cheminApi;
    Demarrage demarrage = Demarrage::Pret;
    std::string version = "2024.1 (remplacement)";
    // The version query fails.
    bool echecVersion = false;
    // The database's expiry (seconds since 1970-01-01 00:00); none: the
    // catalogue's own.
    std::optional<long long> expiration;
    // The catalogue file; empty: "CatalogueVidal.sqlite" beside the library.
    // A relative path is taken from the library's folder.
    std::string catalogue;

    // The settings of the library that holds `adresse` (any function of it).
    static ReglagesRemplacant lit(const void* adresse);
    // The settings of a text in that form; unknown keys and lines are ignored.
    static ReglagesRemplacant depuis(std::istream& texte);
    // The folder of that library, without a trailing "/".
    static std::string dossierDe(const void* adresse);

    bool installe(int produit) const;
    std::string fichierCatalogue(const std::string& dossierBibliotheque) const;
};
