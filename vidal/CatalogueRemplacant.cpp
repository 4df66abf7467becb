/*
 * Answers the drug database queries from a read-only SQLite file. The static opener checks the
 * file and hands back an object that owns the connection; the query methods then take a prepared
 * statement from one shared cache, bind it, step through it and copy the rows into plain value
 * structs. Text leaves in Windows-1252, while the database and the file system side work in UTF-8.
 * A query that cannot be prepared gives an empty answer, not an error. The connection is opened
 * without SQLite's mutex and the cache has no lock, so one object must not be used by two threads
 * at once.
 */
#include "CatalogueRemplacant.h"

#include "TexteRemplacant.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// SQLite owns the column text and drops it at the next step or reset, so the text is copied here
// while the row is current. A NULL column becomes an empty string.
std::string colonne(sqlite3_stmt* r, int i)
{
    const unsigned char* t = sqlite3_column_text(r, i);
    return t ? versWindows1252(reinterpret_cast<const char*>(t)) : std::string();
}

// Reads columns by position, so the row must come from a SELECT that lists colonnesPaquet first
// and in that order.
ElementPaquet paquetDe(sqlite3_stmt* r)
{
    ElementPaquet p;
    p.id = sqlite3_column_int(r, 0);
    p.cip = colonne(r, 1);
    p.nom = colonne(r, 2);
    p.produit = sqlite3_column_int(r, 3);
    p.prix = static_cast<float>(sqlite3_column_double(r, 4)); // NULL reads 0
    return p;
}

// Builds the placeholders of an IN clause: 3 gives "?,?,?". Only the count goes into the SQL; the
// values are bound later.
std::string listeMarques(size_t n)
{
    std::string s;
    for (size_t i = 0; i < n; ++i)
        s += i ? ",?" : "?";
    return s;
}

// The order is a contract with paquetDe, which reads these columns as 0 to 4; change both
// together.
constexpr const char* colonnesPaquet = "id, cip, nom, produit, prix";

} // namespace

// Returns null when the file cannot be opened or lacks the expected tables. Opening alone proves
// little, as SQLite reads the content only when a statement needs it.
std::unique_ptr<CatalogueRemplacant> CatalogueRemplacant::ouvre(const std::string& fichier)
{
    sqlite3* base = nullptr;
    if (sqlite3_open_v2(fichier.c_str(), &base, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands out a connection even when the open fails, and it must still be
        // closed; closing a null one does nothing.
        sqlite3_close(base);
        return nullptr;
    }
    // The folder is kept for adressePage: "/data/base.db" gives "/data", and a bare "base.db"
    // gives ".".
    const auto barre = fichier.rfind('/');
    std::unique_ptr<CatalogueRemplacant> c(
        new CatalogueRemplacant(base, barre == std::string::npos ? "." : fichier.substr(0, barre)));
    // A damaged file, or one of another kind, fails here rather than at the
    // first query.
    sqlite3_stmt* r = c->requete("SELECT COUNT(*) FROM paquets, meta WHERE meta.cle = 'expiration' LIMIT 1");
    // A COUNT without GROUP BY yields one row even over empty tables, so an empty catalogue passes
    // and only a failing query is refused. On refusal the unique_ptr destroys the object, which
    // closes the connection.
    if (!r || sqlite3_step(r) != SQLITE_ROW)
        return nullptr;
    return c;
}

// Takes ownership of the open connection; the destructor closes it.
CatalogueRemplacant::CatalogueRemplacant(sqlite3* base, std::string dossier)
    : m_base(base), m_dossier(std::move(dossier))
{}

// Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
// ones.
CatalogueRemplacant::~CatalogueRemplacant()
{
    for (auto& [sql, r] : m_requetes)
        sqlite3_finalize(r);
    sqlite3_close(m_base);
}

// Returns a statement ready to bind, prepared once per SQL text and kept until destruction, so
// callers must not finalize it. Asking again for the same text returns the same statement and
// rewinds it, so a caller must finish reading its rows before that happens. Null means the SQL
// could not be prepared, and nothing is cached then.
sqlite3_stmt* CatalogueRemplacant::requete(const std::string& sql)
{
    auto it = m_requetes.find(sql);
    if (it == m_requetes.end()) {
        sqlite3_stmt* r = nullptr;
        if (sqlite3_prepare_v2(m_base, sql.c_str(), -1, &r, nullptr) != SQLITE_OK) {
            sqlite3_finalize(r);
            return nullptr;
        }
        it = m_requetes.emplace(sql, r).first;
    }
    // A reset rewinds the statement but keeps the old bindings, so these are cleared separately; a
    // parameter left unbound then reads as NULL instead of a value from the previous call.
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
}

// Gives 0 when the entry is missing or cannot be read.
int64_t CatalogueRemplacant::expiration()
{
    sqlite3_stmt* r = requete("SELECT valeur FROM meta WHERE cle = 'expiration'");
    return r && sqlite3_step(r) == SQLITE_ROW ? sqlite3_column_int64(r, 0) : 0;
}

// Runs two queries over one filter: the first counts every match into total, the second fetches
// the requested page. The prefix is compared as UTF-8, and only a to z are raised to capitals;
// accented letters pass unchanged.
std::vector<ElementPaquet> CatalogueRemplacant::cherchePaquets(const std::string& prefixe,
                                                               const std::vector<int32_t>& pages,
                                                               const std::vector<int32_t>& marches,
                                                               int32_t page, int32_t taillePage,
                                                               int32_t& total)
{
    total = 0;
    std::string cle;
    for (const char c : prefixe)
        cle += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    // Every key that begins with the prefix sorts below the prefix followed
    // by the highest character.
    const std::string fin = cle + "\xF4\x8F\xBF\xBF";
    // A half-open key range does the prefix match: "doli" asks for keys from "DOLI" up to, but not
    // including, "DOLI" plus the highest character. An empty prefix matches from the start.
    std::string filtre = " WHERE cle >= ? AND cle < ?";
    if (!pages.empty())
        filtre += " AND page IN (" + listeMarques(pages.size()) + ")";
    if (!marches.empty())
        filtre += " AND marche IN (" + listeMarques(marches.size()) + ")";
    // Binds in the order the placeholders were appended and returns the next free index. With two
    // page codes and one market code, the keys take 1 and 2, the codes 3 to 5, and the result is
    // 6, where LIMIT goes.
    auto lie = [&](sqlite3_stmt* r) {
        int n = 1;
        sqlite3_bind_text(r, n++, cle.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(r, n++, fin.c_str(), -1, SQLITE_TRANSIENT);
        for (const int32_t code : pages)
            sqlite3_bind_int(r, n++, code);
        for (const int32_t code : marches)
            sqlite3_bind_int(r, n++, code);
        return n;
    };
    sqlite3_stmt* r = requete("SELECT COUNT(*) FROM paquets" + filtre);
    if (!r)
        return {};
    lie(r);
    if (sqlite3_step(r) == SQLITE_ROW)
        total = sqlite3_column_int(r, 0);
    std::vector<ElementPaquet> paquets;
    // An impossible page still reports the total, which is already set here.
    if (page < 1 || taillePage < 1)
        return paquets;
    // The id breaks ties between equal keys, so that a pack does not shift between pages from one
    // call to the next.
    r = requete(std::string("SELECT ") + colonnesPaquet + " FROM paquets" + filtre +
                " ORDER BY cle, id LIMIT ? OFFSET ?");
    if (!r)
        return paquets;
    const int n = lie(r);
    sqlite3_bind_int(r, n, taillePage);
    // Page 3 of 20 skips 40 rows. The product is computed in 64 bits so that large page numbers do
    // not overflow.
    sqlite3_bind_int64(r, n + 1, static_cast<int64_t>(page - 1) * taillePage);
    while (sqlite3_step(r) == SQLITE_ROW)
        paquets.push_back(paquetDe(r));
    return paquets;
}

// Accepts 1 to 13 digits, with spaces ignored; anything else finds nothing. The pointer must not
// be null, since a string is built from it.
std::optional<ElementPaquet> CatalogueRemplacant::paquetParCip(const char* cip)
{
    std::string chiffres(cip);
    chiffres.erase(std::remove(chiffres.begin(), chiffres.end(), ' '), chiffres.end());
    if (chiffres.empty() || chiffres.size() > 13 ||
        !std::all_of(chiffres.begin(), chiffres.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // Thirteen digits fit easily in 64 bits. Leading zeros vanish, so "0012345" is looked up as
    // 12345.
    const long long nombre = std::atoll(chiffres.c_str());
    // A number below 10000000, that is of at most seven digits, may also match a pack's id. When
    // several packs match, the lowest id wins.
    sqlite3_stmt* r =
        requete(std::string("SELECT ") + colonnesPaquet +
                " FROM paquets WHERE cip_nombre = ?1 OR (?1 < 10000000 AND id = ?1) ORDER BY id LIMIT 1");
    if (!r)
        return std::nullopt;
    sqlite3_bind_int64(r, 1, nombre);
    if (nombre == 0 || sqlite3_step(r) != SQLITE_ROW)
        return std::nullopt;
    return paquetDe(r);
}

std::vector<ElementPaquet> CatalogueRemplacant::paquetsDuProduit(int32_t produit)
{
    std::vector<ElementPaquet> paquets;
    sqlite3_stmt* r =
        requete(std::string("SELECT ") + colonnesPaquet + " FROM paquets WHERE produit = ? ORDER BY id");
    if (!r)
        return paquets;
    sqlite3_bind_int(r, 1, produit);
    while (sqlite3_step(r) == SQLITE_ROW)
        paquets.push_back(paquetDe(r));
    return paquets;
}

std::vector<ElementDocument> CatalogueRemplacant::documentsDuPaquet(int32_t paquet)
{
    std::vector<ElementDocument> documents;
    sqlite3_stmt* r = requete("SELECT type, url FROM documents WHERE paquet = ? ORDER BY rang");
    if (!r)
        return documents;
    sqlite3_bind_int(r, 1, paquet);
    while (sqlite3_step(r) == SQLITE_ROW)
        documents.push_back({sqlite3_column_int(r, 0), colonne(r, 1), {}});
    return documents;
}

// Type 0 is preferred whatever its rank, because "type <> 0" sorts as 0 for it and 1 for the
// others. A type 4 at rank 1 thus loses to a type 0 at rank 5; among types 2, 4 and 5 the lowest
// rank wins.
std::optional<ElementDocument> CatalogueRemplacant::monographieDuPaquet(int32_t paquet)
{
    sqlite3_stmt* r = requete("SELECT type, url FROM documents WHERE paquet = ? AND type IN (0, 2, 4, 5) "
                              "ORDER BY type <> 0, rang LIMIT 1");
    if (!r)
        return std::nullopt;
    sqlite3_bind_int(r, 1, paquet);
    if (sqlite3_step(r) != SQLITE_ROW)
        return std::nullopt;
    return ElementDocument{sqlite3_column_int(r, 0), colonne(r, 1), {}};
}

std::vector<int32_t> CatalogueRemplacant::groupesDuProduit(int32_t produit)
{
    std::vector<int32_t> groupes;
    sqlite3_stmt* r = requete("SELECT groupe FROM groupe_produits WHERE produit = ? ORDER BY groupe");
    if (!r)
        return groupes;
    sqlite3_bind_int(r, 1, produit);
    while (sqlite3_step(r) == SQLITE_ROW)
        groupes.push_back(sqlite3_column_int(r, 0));
    return groupes;
}

// The join drops group members that have no row in produits, as they have no name to return.
std::vector<ElementProduit> CatalogueRemplacant::produitsDuGroupe(int32_t groupe)
{
    std::vector<ElementProduit> produits;
    sqlite3_stmt* r = requete("SELECT p.id, p.nom FROM groupe_produits g JOIN produits p ON p.id = g.produit "
                              "WHERE g.groupe = ? ORDER BY g.rang, p.id");
    if (!r)
        return produits;
    sqlite3_bind_int(r, 1, groupe);
    while (sqlite3_step(r) == SQLITE_ROW)
        produits.push_back({sqlite3_column_int(r, 0), colonne(r, 1)});
    return produits;
}

std::optional<ElementProduit> CatalogueRemplacant::produit(int32_t id)
{
    sqlite3_stmt* r = requete("SELECT id, nom FROM produits WHERE id = ?");
    if (!r)
        return std::nullopt;
    sqlite3_bind_int(r, 1, id);
    if (sqlite3_step(r) != SQLITE_ROW)
        return std::nullopt;
    return ElementProduit{sqlite3_column_int(r, 0), colonne(r, 1)};
}

// An empty result matters to interactions, which reports such a product as unknown to the check.
std::vector<int32_t> CatalogueRemplacant::substances(int32_t produit)
{
    std::vector<int32_t> s;
    sqlite3_stmt* r =
        requete("SELECT substance FROM produit_substances WHERE produit = ? ORDER BY substance");
    if (!r)
        return s;
    sqlite3_bind_int(r, 1, produit);
    while (sqlite3_step(r) == SQLITE_ROW)
        s.push_back(sqlite3_column_int(r, 0));
    return s;
}

// Sorts the products into those with substances and those without, the latter appended to
// inconnus, then looks up each cross pair of substances between two different products. Two
// products can therefore yield several couples, one per interacting pair of substances. Products
// already in inconnus on entry count as seen and are skipped.
std::vector<ElementCouple> CatalogueRemplacant::interactions(const std::vector<int32_t>& produits,
                                                             int32_t niveau,
                                                             std::vector<ElementProduit>& inconnus)
{
    struct Connu
    {
        ElementProduit produit;
        std::vector<int32_t> substances;
    };
    // Each product once, in the order it first comes; products the catalogue
    // does not hold at all are left out (there is no name to give).
    std::vector<Connu> connus;
    for (const int32_t id : produits) {
        if (std::any_of(connus.begin(), connus.end(), [id](const Connu& c) { return c.produit.id == id; }) ||
            std::any_of(inconnus.begin(), inconnus.end(),
                        [id](const ElementProduit& p) { return p.id == id; }))
            continue;
        auto p = produit(id);
        if (!p)
            continue;
        auto s = substances(id);
        if (s.empty())
            inconnus.push_back(*p);
        else
            connus.push_back({*p, std::move(s)});
    }
    std::vector<ElementCouple> couples;
    // The numbered parameters find a pair stored in either order, while the two names follow the
    // binding order. The fourth column thus names the first product's substance even if the table
    // holds the pair reversed.
    const std::string sql =
        "SELECT severite, risque, precaution, (SELECT nom FROM substances WHERE id = ?1), "
        "(SELECT nom FROM substances WHERE id = ?2) FROM interactions "
        "WHERE (substance_a = ?1 AND substance_b = ?2) OR (substance_a = ?2 AND substance_b = ?1)";
    // Starting j after i visits each pair of products once: A, B, C give AB, AC and BC.
    for (size_t i = 0; i < connus.size(); ++i)
        for (size_t j = i + 1; j < connus.size(); ++j)
            for (const int32_t a : connus[i].substances)
                for (const int32_t b : connus[j].substances) {
                    // A substance shared by both products is not looked up against itself.
                    if (a == b)
                        continue;
                    sqlite3_stmt* r = requete(sql);
                    if (!r)
                        return couples;
                    sqlite3_bind_int(r, 1, a);
                    sqlite3_bind_int(r, 2, b);
                    if (sqlite3_step(r) != SQLITE_ROW)
                        continue;
                    const int32_t severite = sqlite3_column_int(r, 0);
                    // The threshold applies only to severities 0 to 3: with niveau 2, 0 and 1 are
                    // dropped, 2 and 3 kept, and a 7 is kept too.
                    if (severite >= 0 && severite <= 3 && severite < niveau)
                        continue;
                    couples.push_back({severite, colonne(r, 1), colonne(r, 2), connus[i].produit,
                                       connus[j].produit, colonne(r, 3), colonne(r, 4)});
                }
    return couples;
}

// Empty when the product is unknown or its dci matches no row, as the join then yields nothing.
std::optional<std::string> CatalogueRemplacant::dciDuProduit(int32_t produit)
{
    sqlite3_stmt* r = requete("SELECT d.nom FROM produits p JOIN dci d ON d.id = p.dci WHERE p.id = ?");
    if (!r)
        return std::nullopt;
    sqlite3_bind_int(r, 1, produit);
    if (sqlite3_step(r) != SQLITE_ROW)
        return std::nullopt;
    return colonne(r, 0);
}

std::string CatalogueRemplacant::adressePage(const std::string& page)
{
    namespace fs = std::filesystem;
    const std::string nomUtf8 = depuisWindows1252(page);
    // Only a page name of the catalogue's own, never a path that climbs out.
    if (nomUtf8.empty() || nomUtf8.find("..") != std::string::npos || nomUtf8.front() == '/')
        return {};
    sqlite3_stmt* r = requete("SELECT page FROM monographies WHERE url = ?");
    if (!r)
        return {};
    sqlite3_bind_text(r, 1, nomUtf8.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(r) != SQLITE_ROW)
        return {};
    const unsigned char* texte = sqlite3_column_text(r, 0);
    const std::string contenu = texte ? reinterpret_cast<const char*>(texte) : "";
    std::error_code erreur;
    for (const fs::path& dossier : {fs::path(m_dossier), fs::temp_directory_path(erreur) /
                                                             ("kelvora-pages-" + std::to_string(getuid()))}) {
        // Written afresh each time: a catalogue made again may change a page.
        const fs::path fichier = dossier / nomUtf8;
        // A page name may contain subfolders. An error here is not tested, since opening the file
        // below then fails and moves on to the next folder.
        fs::create_directories(fichier.parent_path(), erreur);
        // The page is written under a name carrying the process id, then renamed over the final
        // one, so a reader does not meet a half-written page and two processes do not share a
        // temporary file.
        const fs::path temporaire = fichier.string() + ".tmp" + std::to_string(getpid());
        {
            std::ofstream sortie(temporaire, std::ios::binary);
            sortie << contenu;
            if (!sortie.good())
                continue;
        }
        fs::rename(temporaire, fichier, erreur);
        if (erreur) {
            fs::remove(temporaire, erreur);
            continue;
        }
        // The address needs an absolute path; normalizing removes the "./" left when the catalogue
        // folder is ".".
        return versWindows1252("file://" + fs::absolute(fichier, erreur).lexically_normal().string());
    }
    return {};
}
