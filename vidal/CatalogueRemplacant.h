#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// What the library hands out, read from the catalogue; texts already in the
// Western code page.
struct ElementPaquet
{
    int32_t id = 0;
    int32_t produit = 0;
    std::string cip;
    std::string nom;
    float prix = 0; // 0: no public price
};

struct ElementDocument
{
    int32_t type = 0;
    std::string page; // the page's name in the catalogue
    std::string url;  // its local address, once written out
};

struct ElementProduit
{
    int32_t id = 0;
    std::string nom;
};

struct ElementCouple
{
    int32_t severite = 0;
    std::string risque;
    std::string precaution;
    ElementProduit produitA;
    ElementProduit produitB;
    std::string classeA;
    std::string classeB;
};

// The sample catalogue, opened read-only by each started API.
class CatalogueRemplacant
{
public:
    // Null when the file is missing or is not a catalogue.
    static std::unique_ptr<CatalogueRemplacant> ouvre(const std::string& fichier);
    ~CatalogueRemplacant();
    CatalogueRemplacant(const CatalogueRemplacant&) = delete;
    CatalogueRemplacant& operator=(const CatalogueRemplacant&) = delete;

    int64_t expiration();
    // `prefixe` in UTF-8. Empty code lists filter nothing.
    std::vector<ElementPaquet> cherchePaquets(const std::string& prefixe, const std::vector<int32_t>& pages,
                                              const std::vector<int32_t>& marches, int32_t page,
                                              int32_t taillePage, int32_t& total);
    // A 13-digit code, or a 7-digit one; leading zeros and blanks aside.
    std::optional<ElementPaquet> paquetParCip(const char* cip);
    std::vector<ElementPaquet> paquetsDuProduit(int32_t produit);
    std::vector<ElementDocument> documentsDuPaquet(int32_t paquet);
    std::optional<ElementDocument> monographieDuPaquet(int32_t paquet);
    std::vector<int32_t> groupesDuProduit(int32_t produit);
    std::vector<ElementProduit> produitsDuGroupe(int32_t groupe);
    // Couples between every two different products of `produits`, in the
    // order the products come; `inconnus` receives the products that have no
    // substance the check knows.
    std::vector<ElementCouple> interactions(const std::vector<int32_t>& produits, int32_t niveau,
                                            std::vector<ElementProduit>& inconnus);
    std::optional<std::string> dciDuProduit(int32_t produit);
    // The "file://" address of a page of the catalogue, written out beside it
    // (or in the temporary folder when that folder is read-only).
    std::string adressePage(const std::string& page);

private:
    CatalogueRemplacant(sqlite3* base, std::string dossier);
    // A prepared statement of the cache, reset and ready to bind.
    sqlite3_stmt* requete(const std::string& sql);
    std::optional<ElementProduit> produit(int32_t id);
    std::vector<int32_t> substances(int32_t produit);

    sqlite3* m_base;
    std::string m_dossier;
    std::map<std::string, sqlite3_stmt*> m_requetes;
};
