#pragma once

#include <istream>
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
    long long expiration = 1924905600; // 2030-12-31 00:00

    // The settings of the library that holds `adresse` (any function of it).
    static ReglagesRemplacant lit(const void* adresse);
    // The settings of a text in that form; unknown keys and lines are ignored.
    static ReglagesRemplacant depuis(std::istream& texte);
    // The folder of that library, without a trailing "/".
    static std::string dossierDe(const void* adresse);

    bool installe(int produit) const;
};
