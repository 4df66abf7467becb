/* The C interface of the drug database libraries, as the program calls them.
 * Texts are ANSI (Windows-1252) C strings; a text returned by the library
 * belongs to the object it was read from and lives as long as that object's
 * handle. Handles are 32-bit numbers, 0 for none. Every object handle a call
 * returns is new and is released once, by the release of its type; every
 * release accepts 0. A getter given 0, a released handle or a handle of
 * another type answers 0 or "" (never a null pointer). Lists count their
 * items from 0. */
#ifndef ORDONNANCE_API_VIDAL_H
#define ORDONNANCE_API_VIDAL_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define API_VIDAL_EXPORT __attribute__((visibility("default")))
#else
#define API_VIDAL_EXPORT
#endif

/* Status codes of a start. */
enum {
    VIDAL_STATUT_PRET = 0,      /* started, or version read */
    VIDAL_STATUT_EN_COURS = 14, /* asynchronous start still running */
    VIDAL_STATUT_ECHEC = 99,    /* the stand-in's own failure code */
    VIDAL_STATUT_CATALOGUE = 31 /* the catalogue is missing or cannot be read */
};

/* --- libvidalhelper.so --- */

/* 0 when `produit` (2 expert, 1 dental) is installed, with the full path of
 * the API library written into `tampon` (`taille` bytes, NUL-terminated);
 * non-zero otherwise, the buffer then left as it was. */
API_VIDAL_EXPORT int32_t VidalHelper_getVidalAPIPath(int32_t produit, char* tampon, int32_t taille);

/* --- libvidalapi.so --- */

/* Starts the API for `produit`; fills `*api` with its handle. Blocks until the
 * start is done: 0 ready, another value a failure. */
API_VIDAL_EXPORT int32_t VidalAPI_init(int32_t* api, int32_t produit);
/* Starts the API without waiting: 14 while it starts, 0 ready. */
API_VIDAL_EXPORT int32_t VidalAPI_asyncInit(int32_t* api, int32_t produit);
/* The current status of an asynchronous start. */
API_VIDAL_EXPORT int32_t VidalAPI_asyncStartResult(int32_t api, int32_t option);
/* Writes the version text into `tampon` (`taille` bytes, NUL-terminated); 0
 * when it succeeds. */
API_VIDAL_EXPORT int32_t VidalAPI_getVersion(char* tampon, int32_t taille);
/* Frees the API handle; 0 is accepted and does nothing. */
API_VIDAL_EXPORT void VidalAPI_release(int32_t api);
/* The database's expiry, in seconds since 1970-01-01 00:00. */
API_VIDAL_EXPORT int64_t DatabaseInfoService_getExpiryDate(int32_t api);

/* --- Texts --- */

/* The length of a text of the library, without its NUL; 0 for a null pointer. */
API_VIDAL_EXPORT int32_t StringLength(const char* texte);
/* Copies exactly `n` bytes of `texte` into `tampon` (no NUL added). Optional:
 * a library may lack it. */
API_VIDAL_EXPORT void CopyStringN2(char* tampon, const char* texte, int32_t n);
/* Copies `texte` with its NUL into `tampon`. */
API_VIDAL_EXPORT void CopyString(char* tampon, const char* texte);

/* --- Services (first argument: the API handle) --- */

/* Packs whose name begins with `nom` (letters a to z match their capitals),
 * in name order, on a page code of `pages` and a market code of `marches`.
 * Each code list is its first element's address and its upper index (-1 for
 * an empty list, which filters nothing). `page` counts from 1. */
API_VIDAL_EXPORT int32_t PackService_searchByNameWithPagedResult(int32_t api, const char* nom,
                                                                 const int32_t* pages, int32_t bornePages,
                                                                 const int32_t* marches, int32_t borneMarches,
                                                                 int32_t page, int32_t taillePage);
/* The pack of a CIP code (7 or 13 digits); 0 when none has it. */
API_VIDAL_EXPORT int32_t PackService_searchByCip(int32_t api, const char* cip);
/* The packs of a product: a pack list. */
API_VIDAL_EXPORT int32_t PackService_searchByProductId(int32_t api, int32_t produit);
/* A pack's documents, in their order: a document list. */
API_VIDAL_EXPORT int32_t DocumentService_getAllDocumentForPackId(int32_t api, int32_t paquet);
/* A pack's monograph ("Mono", "Mono supp", "Mono thera" or "Saumon"); 0 when none. */
API_VIDAL_EXPORT int32_t DocumentService_getMonoForPackId(int32_t api, int32_t paquet);
/* A product's generic groups: a product-generic-group list. */
API_VIDAL_EXPORT int32_t GenericGroupService_searchByProductId(int32_t api, int32_t produit);
/* The products of a generic group: a product list. */
API_VIDAL_EXPORT int32_t ProductService_searchByGenericGroupId(int32_t api, int32_t groupe);
/* The interaction couples between the `nombre` products of `produits`, of a
 * severity at least `niveau` (a severity outside 0..3 always comes): an
 * interaction result. */
API_VIDAL_EXPORT int32_t InteractionService_searchInteractionCouplesForProductIds(int32_t api,
                                                                                  const int32_t* produits,
                                                                                  int32_t nombre,
                                                                                  int32_t niveau);
/* A product's common-name group; 0 when it has none. */
API_VIDAL_EXPORT int32_t CommonNameGroupService_searchByProductId(int32_t api, int32_t produit);

/* --- Lists --- */

API_VIDAL_EXPORT int32_t PackList_getCount(int32_t liste);
API_VIDAL_EXPORT int32_t PackList_getItem(int32_t liste, int32_t index);
API_VIDAL_EXPORT void PackList_release(int32_t liste);
API_VIDAL_EXPORT int32_t DocumentList_getCount(int32_t liste);
API_VIDAL_EXPORT int32_t DocumentList_getItem(int32_t liste, int32_t index);
API_VIDAL_EXPORT void DocumentList_release(int32_t liste);
API_VIDAL_EXPORT int32_t ProductList_getCount(int32_t liste);
API_VIDAL_EXPORT int32_t ProductList_getItem(int32_t liste, int32_t index);
API_VIDAL_EXPORT void ProductList_release(int32_t liste);
API_VIDAL_EXPORT int32_t ProductGenericGroupList_getCount(int32_t liste);
API_VIDAL_EXPORT int32_t ProductGenericGroupList_getItem(int32_t liste, int32_t index);
API_VIDAL_EXPORT void ProductGenericGroupList_release(int32_t liste);
API_VIDAL_EXPORT int32_t InteractionCoupleList_getCount(int32_t liste);
API_VIDAL_EXPORT int32_t InteractionCoupleList_getItem(int32_t liste, int32_t index);
API_VIDAL_EXPORT void InteractionCoupleList_release(int32_t liste);

/* --- Paged result --- */

/* How many packs the search found in all, every page together. */
API_VIDAL_EXPORT int32_t PagedResultPack_getRowCount(int32_t resultat);
/* The packs of the page asked for: a pack list. */
API_VIDAL_EXPORT int32_t PagedResultPack_getResult(int32_t resultat);
API_VIDAL_EXPORT void PagedResultPack_release(int32_t resultat);

/* --- Objects --- */

API_VIDAL_EXPORT const char* Pack_getCip(int32_t paquet);
API_VIDAL_EXPORT int32_t Pack_getId(int32_t paquet);
API_VIDAL_EXPORT const char* Pack_getName(int32_t paquet);
API_VIDAL_EXPORT int32_t Pack_getProductId(int32_t paquet);
/* 0 when the pack has no public price. */
API_VIDAL_EXPORT float Pack_getPublicPrice(int32_t paquet);
API_VIDAL_EXPORT void Pack_release(int32_t paquet);

API_VIDAL_EXPORT int32_t Product_getId(int32_t produit);
API_VIDAL_EXPORT const char* Product_getName(int32_t produit);
API_VIDAL_EXPORT void Product_release(int32_t produit);

API_VIDAL_EXPORT int32_t Document_getType(int32_t document);
/* A "file://" address of a local page. */
API_VIDAL_EXPORT const char* Document_getURL(int32_t document);
API_VIDAL_EXPORT void Document_release(int32_t document);

API_VIDAL_EXPORT int32_t ProductGenericGroup_getGenericGroup(int32_t lien);
API_VIDAL_EXPORT void ProductGenericGroup_release(int32_t lien);
API_VIDAL_EXPORT int32_t GenericGroup_getId(int32_t groupe);
API_VIDAL_EXPORT void GenericGroup_release(int32_t groupe);

API_VIDAL_EXPORT int32_t InteractionResult_getInteractionCoupleList(int32_t resultat);
/* The products the check does not know: a product list. */
API_VIDAL_EXPORT int32_t InteractionResult_getUnkownProductInteractionList(int32_t resultat);
API_VIDAL_EXPORT void InteractionResult_release(int32_t resultat);
API_VIDAL_EXPORT int32_t InteractionCouple_getSeverity(int32_t couple);
API_VIDAL_EXPORT const char* InteractionCouple_getRiskComment(int32_t couple);
API_VIDAL_EXPORT const char* InteractionCouple_getPrecautionComment(int32_t couple);
API_VIDAL_EXPORT int32_t InteractionCouple_getProductA(int32_t couple);
API_VIDAL_EXPORT int32_t InteractionCouple_getProductB(int32_t couple);
API_VIDAL_EXPORT int32_t InteractionCouple_getDrugInteractionClassA(int32_t couple);
API_VIDAL_EXPORT int32_t InteractionCouple_getDrugInteractionClassB(int32_t couple);
API_VIDAL_EXPORT void InteractionCouple_release(int32_t couple);
API_VIDAL_EXPORT const char* DrugInteractionClass_getName(int32_t classe);
API_VIDAL_EXPORT void DrugInteractionClass_release(int32_t classe);

API_VIDAL_EXPORT const char* CommonNameGroup_getName(int32_t groupe);
API_VIDAL_EXPORT void CommonNameGroup_release(int32_t groupe);

/* The stand-in's own: how many handles are alive, the API's and every object's (for tests: each handle is
 * released once). */
API_VIDAL_EXPORT int32_t Remplacant_nombreHandles(void);
/* How many releases named a handle that was not alive (released twice). */
API_VIDAL_EXPORT int32_t Remplacant_liberationsInconnues(void);

/* Function types, for loading by name. */
typedef int32_t (*FonctionGetVidalAPIPath)(int32_t, char*, int32_t);
typedef int32_t (*FonctionVidalInit)(int32_t*, int32_t);
typedef int32_t (*FonctionVidalAsyncStartResult)(int32_t, int32_t);
typedef int32_t (*FonctionVidalGetVersion)(char*, int32_t);
typedef void (*FonctionVidalRelease)(int32_t);
typedef int64_t (*FonctionExpiryDate)(int32_t);
typedef int32_t (*FonctionNombreHandles)(void);
typedef int32_t (*FonctionStringLength)(const char*);
typedef void (*FonctionCopyStringN2)(char*, const char*, int32_t);
typedef void (*FonctionCopyString)(char*, const char*);
typedef int32_t (*FonctionSearchByName)(int32_t, const char*, const int32_t*, int32_t, const int32_t*,
                                        int32_t, int32_t, int32_t);
typedef int32_t (*FonctionServiceTexte)(int32_t, const char*);
typedef int32_t (*FonctionServiceNombre)(int32_t, int32_t);
typedef int32_t (*FonctionServiceInteractions)(int32_t, const int32_t*, int32_t, int32_t);
typedef int32_t (*FonctionNombre)(int32_t);
typedef int32_t (*FonctionElement)(int32_t, int32_t);
typedef const char* (*FonctionTexte)(int32_t);
typedef float (*FonctionPrix)(int32_t);

#ifdef __cplusplus
}
#endif

#endif
