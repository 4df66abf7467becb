// The stand-in API library: the start of the API and every query, answered
// from the sample catalogue (a SQLite file). Every object a call hands out is
// read whole at once and kept in the handle table until its release, so that
// a getter never touches the catalogue and a text stays valid as long as its
// object lives.
#include "ApiVidal.h"
#include "CatalogueRemplacant.h"
#include "ReglagesRemplacant.h"
#include "TexteRemplacant.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The kind stored with each object. Every access names the kind it expects, so a pack handle given
// to a product getter finds nothing instead of reading the wrong fields.
enum class Genre {
    Api,
    Paquet,
    ListePaquets,
    ResultatPagine,
    Document,
    ListeDocuments,
    Produit,
    ListeProduits,
    LienGroupe,
    ListeLiensGroupes,
    GroupeGenerique,
    ResultatInteractions,
    Couple,
    ListeCouples,
    ClasseInteraction,
    GroupeDci
};

// One object of the handle table. Only the fields of its kind are used; texts
// are kept in the Western code page, as handed out.
struct Objet
{
    Genre genre = Genre::Api;
    // A number, not a pointer: the object does not keep its API alive. After the API is released
    // the object can still be read, but a lookup of the catalogue through this handle gives null.
    // It is 0 for the API object itself.
    int32_t api = 0;                                // the API handle the object came from
    std::unique_ptr<CatalogueRemplacant> catalogue; // Api
    ElementPaquet paquet;                           // Paquet
    std::vector<ElementPaquet> paquets;             // ListePaquets, ResultatPagine (the page)
    int32_t total = 0;                              // ResultatPagine: every page together
    ElementDocument document;                       // Document
    std::vector<ElementDocument> documents;         // ListeDocuments
    ElementProduit produit;                         // Produit
    std::vector<ElementProduit> produits;           // ListeProduits; ResultatInteractions: unknown products
    int32_t identifiant = 0;                        // LienGroupe, GroupeGenerique: the group
    std::vector<int32_t> identifiants;              // ListeLiensGroupes: the groups
    ElementCouple couple;                           // Couple
    std::vector<ElementCouple> couples;             // ListeCouples, ResultatInteractions
    std::string texte;                              // ClasseInteraction, GroupeDci: the name
};

// The state shared by all calls. The helpers ajoute, trouve, libere, catalogueDe and nouvelObjet
// do not take the lock themselves: their callers must hold it, and keep it for as long as they use
// a pointer from the table.
struct Etat
{
    std::recursive_mutex verrou;
    // The table owns the objects. Each sits in its own allocation, so its address stays the same
    // while other handles come and go.
    std::map<int32_t, std::unique_ptr<Objet>> objets;
    int32_t prochain = 1;
    int32_t liberationsInconnues = 0;
};

// Built at the first call, so it does not depend on the order in which other static objects are
// set up.
Etat& etat()
{
    static Etat e;
    return e;
}

using Garde = std::lock_guard<std::recursive_mutex>;

// An address inside this library, from which the settings class works out a folder and finds its
// settings.
const void* ici()
{
    return reinterpret_cast<const void*>(&VidalAPI_init);
}

ReglagesRemplacant reglages()
{
    return ReglagesRemplacant::lit(ici());
}

int32_t ajoute(std::unique_ptr<Objet> objet)
{
    Etat& e = etat();
    // Handles are never 0 nor negative, and never reused while alive; past
    // the largest they start again from 1.
    const auto suivant = [](int32_t h) { return h <= 0 || h == INT32_MAX ? 1 : h + 1; };
    if (e.prochain <= 0)
        e.prochain = 1;
    // Steps over handles still alive: with 1 and 2 in use and the counter back at 1, the new
    // handle is 3 and the counter moves on to 4.
    while (e.objets.count(e.prochain) != 0)
        e.prochain = suivant(e.prochain);
    const int32_t h = e.prochain;
    e.prochain = suivant(h);
    e.objets.emplace(h, std::move(objet));
    return h;
}

// An unknown handle and one of another kind give the same null. The pointer is good until the
// handle is released.
Objet* trouve(int32_t h, Genre genre)
{
    Etat& e = etat();
    const auto it = e.objets.find(h);
    if (it == e.objets.end() || it->second->genre != genre)
        return nullptr;
    return it->second.get();
}

void libere(int32_t h, Genre genre)
{
    // 0 is what the failing calls return, so a caller may release it without a test, and it is not
    // counted as a fault.
    if (h == 0)
        return;
    Etat& e = etat();
    const auto it = e.objets.find(h);
    // A handle released twice, never given, or of another kind is a fault of
    // the caller: counted, never acted on.
    if (it == e.objets.end() || it->second->genre != genre) {
        ++e.liberationsInconnues;
        return;
    }
    // Destroys the object, and with it every text pointer handed out from it.
    e.objets.erase(it);
}

// Null for an API handle that is unknown or already released; the services turn that into their
// own 0.
CatalogueRemplacant* catalogueDe(int32_t api)
{
    Objet* o = trouve(api, Genre::Api);
    return o ? o->catalogue.get() : nullptr;
}

// Fills the object before it enters the table, so no handle ever leads to a half-filled one. The
// filler may read from another object of the table, as the list and result functions do.
template <class Remplit> int32_t nouvelObjet(Genre genre, int32_t api, Remplit remplit)
{
    auto objet = std::make_unique<Objet>();
    objet->genre = genre;
    objet->api = api;
    remplit(*objet);
    return ajoute(std::move(objet));
}

// The common start behind both entry points. The handle is set to 0 first, so every failure after
// that leaves the caller with a handle that is harmless to release. The settings are checked
// before the catalogue is opened, and the lock is taken only for the entry in the table.
int32_t demarre(int32_t* api, int32_t produit, bool asynchrone)
{
    if (!api)
        return VIDAL_STATUT_ECHEC;
    *api = 0;
    const ReglagesRemplacant r = reglages();
    if (!r.installe(produit) || r.demarrage == ReglagesRemplacant::Demarrage::Echec)
        return VIDAL_STATUT_ECHEC;
    auto catalogue = CatalogueRemplacant::ouvre(r.fichierCatalogue(ReglagesRemplacant::dossierDe(ici())));
    if (!catalogue)
        return VIDAL_STATUT_CATALOGUE;
    Garde garde(etat().verrou);
    *api = nouvelObjet(Genre::Api, 0, [&](Objet& o) { o.catalogue = std::move(catalogue); });
    // A start that never ends: still starting, at every poll.
    if (r.demarrage == ReglagesRemplacant::Demarrage::Bloque)
        return VIDAL_STATUT_EN_COURS;
    // The work is finished in both cases. An asynchronous start merely reports that it is under
    // way, and the caller learns of the end from VidalAPI_asyncStartResult.
    return asynchrone ? VIDAL_STATUT_EN_COURS : VIDAL_STATUT_PRET;
}

// The pointer leads into the string itself, not to a copy: it holds until the string changes or
// its object is released.
const char* texteDe(const std::string& s)
{
    return s.c_str();
}

// The item at `index` of one of the lists, as a new object of its own.
template <class Element, class Remplit>
int32_t element(int32_t liste, Genre genreListe, std::vector<Element> Objet::*elements, int32_t index,
                Genre genre, Remplit remplit)
{
    Garde garde(etat().verrou);
    Objet* o = trouve(liste, genreListe);
    // For a list of three, indexes 0 to 2 are valid; -1 and 3 give 0.
    if (!o || index < 0 || static_cast<size_t>(index) >= ((*o).*elements).size())
        return 0;
    const Element& e = ((*o).*elements)[static_cast<size_t>(index)];
    // The item is copied and takes over the list's API handle, so it outlives the list. Each call
    // makes another object, even for the same index, and each needs its own release.
    return nouvelObjet(genre, o->api, [&](Objet& n) { remplit(n, e); });
}

// An unknown handle counts 0 items, just like an empty list, so a loop over it does nothing.
template <class Element>
int32_t compte(int32_t liste, Genre genreListe, std::vector<Element> Objet::*elements)
{
    Garde garde(etat().verrou);
    Objet* o = trouve(liste, genreListe);
    return o ? static_cast<int32_t>(((*o).*elements).size()) : 0;
}

// Reads one value under the lock. An unknown handle gives the zero of the result type, 0 or 0.0.
// For a text that would be a null pointer, which is why the text getters do their own lookup and
// answer "" instead.
template <class Lit>
auto lit(int32_t h, Genre genre, Lit lecture) -> decltype(lecture(std::declval<Objet&>()))
{
    Garde garde(etat().verrou);
    Objet* o = trouve(h, genre);
    if (!o)
        return decltype(lecture(std::declval<Objet&>()))();
    return lecture(*o);
}

const char* litTexte(int32_t h, Genre genre, std::string Objet::*texte)
{
    Garde garde(etat().verrou);
    Objet* o = trouve(h, genre);
    return o ? texteDe((*o).*texte) : "";
}

void remplitPaquet(Objet& o, const ElementPaquet& p)
{
    o.paquet = p;
}
void remplitProduit(Objet& o, const ElementProduit& p)
{
    o.produit = p;
}

// `borne` is the last index, not the count: 2 reads three codes, 0 reads one, and a negative
// bound, like a null pointer, gives an empty list. The caller's array must hold borne + 1 values.
std::vector<int32_t> codes(const int32_t* premier, int32_t borne)
{
    if (!premier || borne < 0)
        return {};
    return std::vector<int32_t>(premier, premier + borne + 1);
}

} // namespace

extern "C" {

int32_t VidalAPI_init(int32_t* api, int32_t produit)
{
    return demarre(api, produit, false);
}

#ifndef REMPLACANT_SANS_OPTIONNELS
int32_t VidalAPI_asyncInit(int32_t* api, int32_t produit)
{
    return demarre(api, produit, true);
}

int32_t VidalAPI_asyncStartResult(int32_t api, int32_t option)
{
    {
        // The block ends the lock before the settings are read.
        Garde garde(etat().verrou);
        if (!trouve(api, Genre::Api))
            return VIDAL_STATUT_ECHEC;
    }
    // The answer comes from the settings and not from the object, so a blocked start stays under
    // way at each poll for as long as they say so.
    return reglages().demarrage == ReglagesRemplacant::Demarrage::Bloque ? VIDAL_STATUT_EN_COURS
                                                                         : VIDAL_STATUT_PRET;
}
#endif

// Needs no API handle, so it can be asked before any start.
int32_t VidalAPI_getVersion(char* tampon, int32_t taille)
{
    const ReglagesRemplacant r = reglages();
    const std::string version = versWindows1252(r.version);
    // The closing zero needs room too: a version of five characters fits a buffer of 6, while 5 is
    // refused and the buffer left untouched.
    if (r.echecVersion || !tampon || taille <= 0 || version.size() + 1 > static_cast<size_t>(taille))
        return VIDAL_STATUT_ECHEC;
    std::memcpy(tampon, version.c_str(), version.size() + 1);
    return VIDAL_STATUT_PRET;
}

void VidalAPI_release(int32_t api)
{
    Garde garde(etat().verrou);
    libere(api, Genre::Api);
}

int64_t DatabaseInfoService_getExpiryDate(int32_t api)
{
    const ReglagesRemplacant r = reglages();
    // A date in the settings wins over the catalogue's, whatever the API handle; without one, an
    // unknown handle gives 0.
    if (r.expiration)
        return *r.expiration;
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    return c ? c->expiration() : 0;
}

// --- Texts ---

int32_t StringLength(const char* texte)
{
    // Counts bytes without the closing zero, so a buffer for CopyString needs one more than this.
    return texte ? static_cast<int32_t>(std::strlen(texte)) : 0;
}

#ifndef REMPLACANT_SANS_OPTIONNELS
// Copies exactly n bytes and adds no closing zero: for "abc", 3 leaves the zero out and 4 brings
// it along. The text must have n readable bytes.
void CopyStringN2(char* tampon, const char* texte, int32_t n)
{
    if (tampon && texte && n > 0)
        std::memcpy(tampon, texte, static_cast<size_t>(n));
}
#endif

// The buffer size is not passed, so the caller must provide StringLength + 1 bytes.
void CopyString(char* tampon, const char* texte)
{
    if (tampon && texte)
        std::memcpy(tampon, texte, std::strlen(texte) + 1);
}

// --- Services ---

int32_t PackService_searchByNameWithPagedResult(int32_t api, const char* nom, const int32_t* pages,
                                                int32_t bornePages, const int32_t* marches,
                                                int32_t borneMarches, int32_t page, int32_t taillePage)
{
    // Names arrive in the Western code page and are converted for the search. The catalogue
    // returns the rows of one page and sets `total`; both are kept in one result object, from
    // which PagedResultPack_getRowCount and PagedResultPack_getResult are served.
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    if (!c || !nom)
        return 0;
    int32_t total = 0;
    auto trouves = c->cherchePaquets(depuisWindows1252(nom), codes(pages, bornePages),
                                     codes(marches, borneMarches), page, taillePage, total);
    return nouvelObjet(Genre::ResultatPagine, api, [&](Objet& o) {
        o.paquets = std::move(trouves);
        o.total = total;
    });
}

// Gives a pack handle directly, with no list around it. 0 stands both for a code not found and for
// an unknown API handle.
int32_t PackService_searchByCip(int32_t api, const char* cip)
{
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    if (!c || !cip)
        return 0;
    const auto paquet = c->paquetParCip(cip);
    if (!paquet)
        return 0;
    return nouvelObjet(Genre::Paquet, api, [&](Objet& o) { o.paquet = *paquet; });
}

// Whatever the catalogue finds, a known API handle yields a list to be released; 0 means the API
// handle itself is unknown.
int32_t PackService_searchByProductId(int32_t api, int32_t produit)
{
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    if (!c)
        return 0;
    return nouvelObjet(Genre::ListePaquets, api, [&](Objet& o) { o.paquets = c->paquetsDuProduit(produit); });
}

int32_t DocumentService_getAllDocumentForPackId(int32_t api, int32_t paquet)
{
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    if (!c)
        return 0;
    return nouvelObjet(Genre::ListeDocuments, api,
                       [&](Objet& o) { o.documents = c->documentsDuPaquet(paquet); });
}

// A single document rather than a list, so a pack without a monograph gives 0.
int32_t DocumentService_getMonoForPackId(int32_t api, int32_t paquet)
{
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    if (!c)
        return 0;
    const auto mono = c->monographieDuPaquet(paquet);
    if (!mono)
        return 0;
    return nouvelObjet(Genre::Document, api, [&](Objet& o) { o.document = *mono; });
}

int32_t GenericGroupService_searchByProductId(int32_t api, int32_t produit)
{
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    if (!c)
        return 0;
    return nouvelObjet(Genre::ListeLiensGroupes, api,
                       [&](Objet& o) { o.identifiants = c->groupesDuProduit(produit); });
}

int32_t ProductService_searchByGenericGroupId(int32_t api, int32_t groupe)
{
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    if (!c)
        return 0;
    return nouvelObjet(Genre::ListeProduits, api,
                       [&](Objet& o) { o.produits = c->produitsDuGroupe(groupe); });
}

// `nombre` is a true count, unlike the bounds of the paged search: 2 reads two products here. No
// products at all is accepted, even with a null array.
int32_t InteractionService_searchInteractionCouplesForProductIds(int32_t api, const int32_t* produits,
                                                                 int32_t nombre, int32_t niveau)
{
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    if (!c || nombre < 0 || (nombre > 0 && !produits))
        return 0;
    std::vector<ElementProduit> inconnus;
    auto couples = c->interactions(std::vector<int32_t>(produits, produits + nombre), niveau, inconnus);
    // One object keeps both outcomes, the couples found and the products not known; two getters
    // then copy them out as separate lists.
    return nouvelObjet(Genre::ResultatInteractions, api, [&](Objet& o) {
        o.couples = std::move(couples);
        o.produits = std::move(inconnus);
    });
}

// The name is copied into the object, so it stays readable after the API is released.
int32_t CommonNameGroupService_searchByProductId(int32_t api, int32_t produit)
{
    Garde garde(etat().verrou);
    CatalogueRemplacant* c = catalogueDe(api);
    if (!c)
        return 0;
    const auto nom = c->dciDuProduit(produit);
    if (!nom)
        return 0;
    return nouvelObjet(Genre::GroupeDci, api, [&](Objet& o) { o.texte = *nom; });
}

// --- Lists ---

int32_t PackList_getCount(int32_t liste)
{
    return compte(liste, Genre::ListePaquets, &Objet::paquets);
}
int32_t PackList_getItem(int32_t liste, int32_t index)
{
    return element(liste, Genre::ListePaquets, &Objet::paquets, index, Genre::Paquet, remplitPaquet);
}
void PackList_release(int32_t liste)
{
    Garde garde(etat().verrou);
    libere(liste, Genre::ListePaquets);
}

int32_t DocumentList_getCount(int32_t liste)
{
    return compte(liste, Genre::ListeDocuments, &Objet::documents);
}
int32_t DocumentList_getItem(int32_t liste, int32_t index)
{
    return element(liste, Genre::ListeDocuments, &Objet::documents, index, Genre::Document,
                   [](Objet& o, const ElementDocument& d) { o.document = d; });
}
void DocumentList_release(int32_t liste)
{
    Garde garde(etat().verrou);
    libere(liste, Genre::ListeDocuments);
}

int32_t ProductList_getCount(int32_t liste)
{
    return compte(liste, Genre::ListeProduits, &Objet::produits);
}
int32_t ProductList_getItem(int32_t liste, int32_t index)
{
    return element(liste, Genre::ListeProduits, &Objet::produits, index, Genre::Produit, remplitProduit);
}
void ProductList_release(int32_t liste)
{
    Garde garde(etat().verrou);
    libere(liste, Genre::ListeProduits);
}

int32_t ProductGenericGroupList_getCount(int32_t liste)
{
    return compte(liste, Genre::ListeLiensGroupes, &Objet::identifiants);
}
// The list holds bare group numbers. The item is a link carrying one of them, from which
// ProductGenericGroup_getGenericGroup makes the group object.
int32_t ProductGenericGroupList_getItem(int32_t liste, int32_t index)
{
    return element(liste, Genre::ListeLiensGroupes, &Objet::identifiants, index, Genre::LienGroupe,
                   [](Objet& o, int32_t groupe) { o.identifiant = groupe; });
}
void ProductGenericGroupList_release(int32_t liste)
{
    Garde garde(etat().verrou);
    libere(liste, Genre::ListeLiensGroupes);
}

int32_t InteractionCoupleList_getCount(int32_t liste)
{
    return compte(liste, Genre::ListeCouples, &Objet::couples);
}
int32_t InteractionCoupleList_getItem(int32_t liste, int32_t index)
{
    return element(liste, Genre::ListeCouples, &Objet::couples, index, Genre::Couple,
                   [](Objet& o, const ElementCouple& c) { o.couple = c; });
}
void InteractionCoupleList_release(int32_t liste)
{
    Garde garde(etat().verrou);
    libere(liste, Genre::ListeCouples);
}

// --- Paged result ---

int32_t PagedResultPack_getRowCount(int32_t resultat)
{
    // Counts the matches of every page together, so it may exceed the count of the list from
    // PagedResultPack_getResult, which holds one page.
    return lit(resultat, Genre::ResultatPagine, [](Objet& o) { return o.total; });
}
int32_t PagedResultPack_getResult(int32_t resultat)
{
    Garde garde(etat().verrou);
    Objet* r = trouve(resultat, Genre::ResultatPagine);
    if (!r)
        return 0;
    // Copies the page, so the result can be released while the list is still being read.
    return nouvelObjet(Genre::ListePaquets, r->api, [&](Objet& o) { o.paquets = r->paquets; });
}
void PagedResultPack_release(int32_t resultat)
{
    Garde garde(etat().verrou);
    libere(resultat, Genre::ResultatPagine);
}

// --- Objects ---

const char* Pack_getCip(int32_t paquet)
{
    // The text stays valid until Pack_release of this handle; a caller who needs it longer has to
    // copy it first.
    Garde garde(etat().verrou);
    Objet* o = trouve(paquet, Genre::Paquet);
    return o ? texteDe(o->paquet.cip) : "";
}
int32_t Pack_getId(int32_t paquet)
{
    return lit(paquet, Genre::Paquet, [](Objet& o) { return o.paquet.id; });
}
const char* Pack_getName(int32_t paquet)
{
    Garde garde(etat().verrou);
    Objet* o = trouve(paquet, Genre::Paquet);
    return o ? texteDe(o->paquet.nom) : "";
}
int32_t Pack_getProductId(int32_t paquet)
{
    return lit(paquet, Genre::Paquet, [](Objet& o) { return o.paquet.produit; });
}
float Pack_getPublicPrice(int32_t paquet)
{
    // 0 is also the answer for an unknown handle, so it does not prove that the pack has a price
    // of 0.
    return lit(paquet, Genre::Paquet, [](Objet& o) { return o.paquet.prix; });
}
void Pack_release(int32_t paquet)
{
    Garde garde(etat().verrou);
    libere(paquet, Genre::Paquet);
}

int32_t Product_getId(int32_t produit)
{
    return lit(produit, Genre::Produit, [](Objet& o) { return o.produit.id; });
}
const char* Product_getName(int32_t produit)
{
    Garde garde(etat().verrou);
    Objet* o = trouve(produit, Genre::Produit);
    return o ? texteDe(o->produit.nom) : "";
}
void Product_release(int32_t produit)
{
    Garde garde(etat().verrou);
    libere(produit, Genre::Produit);
}

int32_t Document_getType(int32_t document)
{
    return lit(document, Genre::Document, [](Objet& o) { return o.document.type; });
}
const char* Document_getURL(int32_t document)
{
    Garde garde(etat().verrou);
    // The address is kept in the document once made, so later calls return the same text, even
    // after the API is released. If the API goes before the first demand, the answer is "".
    Objet* o = trouve(document, Genre::Document);
    if (!o)
        return "";
    // The page is written out on first demand, while its catalogue is open.
    if (o->document.url.empty())
        if (CatalogueRemplacant* c = catalogueDe(o->api))
            o->document.url = c->adressePage(o->document.page);
    return texteDe(o->document.url);
}
void Document_release(int32_t document)
{
    Garde garde(etat().verrou);
    libere(document, Genre::Document);
}

int32_t ProductGenericGroup_getGenericGroup(int32_t lien)
{
    Garde garde(etat().verrou);
    Objet* o = trouve(lien, Genre::LienGroupe);
    if (!o)
        return 0;
    const int32_t groupe = o->identifiant;
    // Gives a handle, not the group number: GenericGroup_getId reads the number, and both link and
    // group need a release.
    return nouvelObjet(Genre::GroupeGenerique, o->api, [&](Objet& n) { n.identifiant = groupe; });
}
void ProductGenericGroup_release(int32_t lien)
{
    Garde garde(etat().verrou);
    libere(lien, Genre::LienGroupe);
}
int32_t GenericGroup_getId(int32_t groupe)
{
    return lit(groupe, Genre::GroupeGenerique, [](Objet& o) { return o.identifiant; });
}
void GenericGroup_release(int32_t groupe)
{
    Garde garde(etat().verrou);
    libere(groupe, Genre::GroupeGenerique);
}

int32_t InteractionResult_getInteractionCoupleList(int32_t resultat)
{
    Garde garde(etat().verrou);
    Objet* r = trouve(resultat, Genre::ResultatInteractions);
    if (!r)
        return 0;
    return nouvelObjet(Genre::ListeCouples, r->api, [&](Objet& o) { o.couples = r->couples; });
}
int32_t InteractionResult_getUnkownProductInteractionList(int32_t resultat)
{
    Garde garde(etat().verrou);
    Objet* r = trouve(resultat, Genre::ResultatInteractions);
    if (!r)
        return 0;
    // The unknown products come out as an ordinary product list, to be read and released with the
    // ProductList functions.
    return nouvelObjet(Genre::ListeProduits, r->api, [&](Objet& o) { o.produits = r->produits; });
}
void InteractionResult_release(int32_t resultat)
{
    Garde garde(etat().verrou);
    libere(resultat, Genre::ResultatInteractions);
}
int32_t InteractionCouple_getSeverity(int32_t couple)
{
    return lit(couple, Genre::Couple, [](Objet& o) { return o.couple.severite; });
}
const char* InteractionCouple_getRiskComment(int32_t couple)
{
    Garde garde(etat().verrou);
    Objet* o = trouve(couple, Genre::Couple);
    return o ? texteDe(o->couple.risque) : "";
}
const char* InteractionCouple_getPrecautionComment(int32_t couple)
{
    Garde garde(etat().verrou);
    Objet* o = trouve(couple, Genre::Couple);
    return o ? texteDe(o->couple.precaution) : "";
}

namespace {
// Serves the four getters below: `premier` picks side A or B, `classe` the interaction class or
// the product. With false and true, for instance, the new object takes its name from classeB. Each
// call makes a new handle, whose release function depends on the kind asked for.
int32_t partie(int32_t couple, bool premier, bool classe)
{
    Garde garde(etat().verrou);
    Objet* o = trouve(couple, Genre::Couple);
    if (!o)
        return 0;
    // The reference stays good during the creation below, which adds to the table and removes
    // nothing.
    const ElementCouple& c = o->couple;
    if (classe)
        return nouvelObjet(Genre::ClasseInteraction, o->api,
                           [&](Objet& n) { n.texte = premier ? c.classeA : c.classeB; });
    return nouvelObjet(Genre::Produit, o->api,
                       [&](Objet& n) { n.produit = premier ? c.produitA : c.produitB; });
}
} // namespace

int32_t InteractionCouple_getProductA(int32_t couple)
{
    return partie(couple, true, false);
}
int32_t InteractionCouple_getProductB(int32_t couple)
{
    return partie(couple, false, false);
}
int32_t InteractionCouple_getDrugInteractionClassA(int32_t couple)
{
    return partie(couple, true, true);
}
int32_t InteractionCouple_getDrugInteractionClassB(int32_t couple)
{
    return partie(couple, false, true);
}
void InteractionCouple_release(int32_t couple)
{
    Garde garde(etat().verrou);
    libere(couple, Genre::Couple);
}
const char* DrugInteractionClass_getName(int32_t classe)
{
    // Gives "" for an unknown handle, so the caller does not have to test for null.
    return litTexte(classe, Genre::ClasseInteraction, &Objet::texte);
}
void DrugInteractionClass_release(int32_t classe)
{
    Garde garde(etat().verrou);
    libere(classe, Genre::ClasseInteraction);
}

const char* CommonNameGroup_getName(int32_t groupe)
{
    return litTexte(groupe, Genre::GroupeDci, &Objet::texte);
}
void CommonNameGroup_release(int32_t groupe)
{
    Garde garde(etat().verrou);
    libere(groupe, Genre::GroupeDci);
}

// --- The stand-in's own ---

int32_t Remplacant_nombreHandles(void)
{
    // Counts every living object, the API ones included, so a caller that has released everything
    // reads 0.
    Garde garde(etat().verrou);
    return static_cast<int32_t>(etat().objets.size());
}

int32_t Remplacant_liberationsInconnues(void)
{
    // A running total since the library was loaded. It grows with each release of a handle that is
    // not 0 and is unknown or of the wrong kind, and nothing here sets it back.
    Garde garde(etat().verrou);
    return etat().liberationsInconnues;
}

} // extern "C"
