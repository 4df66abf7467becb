/* The C interface of the drug database libraries, as the program calls them.
 * Texts are ANSI (Windows-1252) C strings; handles are 32-bit numbers, 0 for
 * none. Only the entry points that bind and start the API are declared here;
 * the query families come with the drug catalogue. */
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
    VIDAL_STATUT_ECHEC = 99     /* the stand-in's own failure code */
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

/* The stand-in's own: how many API handles are alive (for tests: each handle is released once). */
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

#ifdef __cplusplus
}
#endif

#endif
