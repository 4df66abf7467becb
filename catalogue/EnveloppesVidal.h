#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

struct LiaisonVidal;
class Dialogues;

// The program's thin layer over the drug database API library: one function
// per entry point the program uses, named as the entry point without its
// underscore, each calling the library loaded in the binding. Texts come
// back as program strings (copied at once) and go out in the Western code
// page. With no API library loaded, or one that lacks the entry point, a
// function returns 0, "" or an empty list handle and does nothing else: the
// caller sees "nothing found" rather than a failure.
namespace EnveloppesVidal {

// A text of the library copied into a program string ("" for a null pointer
// or when no API library is loaded). Uses CopyStringN2 when the library has
// it, CopyString otherwise.
QString CopieChaineApi(LiaisonVidal& l, const char* texte);

// 1970-01-01 00:00:00 plus that many seconds, with no time zone.
QDateTime DateDepuisEpoque(qint64 secondes);
// The database's expiry date, from all 64 bits of the library's value.
QDateTime DateExpirationBase(LiaisonVidal& l, qint32 api);

// --- Services (first argument: the API handle) ---

// Each code list goes to the library as its first element and its upper
// index (-1 for an empty list).
qint32 PackServiceSearchByNameWithPagedResult(LiaisonVidal& l, qint32 api, const QString& nom,
                                              const QList<qint32>& codesPages,
                                              const QList<qint32>& codesMarches, qint32 page,
                                              qint32 taillePage);
qint32 PackServiceSearchByCip(LiaisonVidal& l, qint32 api, const QString& cip);
qint32 PackServiceSearchByProductId(LiaisonVidal& l, qint32 api, qint32 produit);
qint32 DocumentServiceGetAllDocumentForPackId(LiaisonVidal& l, qint32 api, qint32 paquet);
qint32 DocumentServiceGetMonoForPackId(LiaisonVidal& l, qint32 api, qint32 paquet);
qint32 GenericGroupServiceSearchByProductId(LiaisonVidal& l, qint32 api, qint32 produit);
qint32 ProductServiceSearchByGenericGroupId(LiaisonVidal& l, qint32 api, qint32 groupe);
qint32 InteractionServiceSearchInteractionCouplesForProductIds(LiaisonVidal& l, qint32 api,
                                                               const QList<qint32>& produits, qint32 niveau);
qint32 CommonNameGroupServiceSearchByProductId(LiaisonVidal& l, qint32 api, qint32 produit);

// --- Lists (items counted from 0; each item is a handle to release) ---

qint32 PackListGetCount(LiaisonVidal& l, qint32 liste);
qint32 PackListGetItem(LiaisonVidal& l, qint32 liste, qint32 index);
void PackListRelease(LiaisonVidal& l, qint32 liste);
qint32 DocumentListGetCount(LiaisonVidal& l, qint32 liste);
qint32 DocumentListGetItem(LiaisonVidal& l, qint32 liste, qint32 index);
void DocumentListRelease(LiaisonVidal& l, qint32 liste);
qint32 ProductListGetCount(LiaisonVidal& l, qint32 liste);
qint32 ProductListGetItem(LiaisonVidal& l, qint32 liste, qint32 index);
void ProductListRelease(LiaisonVidal& l, qint32 liste);
qint32 ProductGenericGroupListGetCount(LiaisonVidal& l, qint32 liste);
qint32 ProductGenericGroupListGetItem(LiaisonVidal& l, qint32 liste, qint32 index);
void ProductGenericGroupListRelease(LiaisonVidal& l, qint32 liste);
qint32 InteractionCoupleListGetCount(LiaisonVidal& l, qint32 liste);
qint32 InteractionCoupleListGetItem(LiaisonVidal& l, qint32 liste, qint32 index);
void InteractionCoupleListRelease(LiaisonVidal& l, qint32 liste);

// --- Paged result ---

qint32 PagedResultPackGetRowCount(LiaisonVidal& l, qint32 resultat);
qint32 PagedResultPackGetResult(LiaisonVidal& l, qint32 resultat);
void PagedResultPackRelease(LiaisonVidal& l, qint32 resultat);

// --- Objects ---

QString PackGetCip(LiaisonVidal& l, qint32 paquet);
qint32 PackGetId(LiaisonVidal& l, qint32 paquet);
QString PackGetName(LiaisonVidal& l, qint32 paquet);
// 0 for the pack handle 0, without asking the library.
qint32 PackGetProductId(LiaisonVidal& l, qint32 paquet);
float PackGetPublicPrice(LiaisonVidal& l, qint32 paquet);
void PackRelease(LiaisonVidal& l, qint32 paquet);

qint32 ProductGetId(LiaisonVidal& l, qint32 produit);
QString ProductGetName(LiaisonVidal& l, qint32 produit);
void ProductRelease(LiaisonVidal& l, qint32 produit);

qint32 DocumentGetType(LiaisonVidal& l, qint32 document);
QString DocumentGetURL(LiaisonVidal& l, qint32 document);
void DocumentRelease(LiaisonVidal& l, qint32 document);

qint32 ProductGenericGroupGetGenericGroup(LiaisonVidal& l, qint32 lien);
void ProductGenericGroupRelease(LiaisonVidal& l, qint32 lien);
qint32 GenericGroupGetId(LiaisonVidal& l, qint32 groupe);
void GenericGroupRelease(LiaisonVidal& l, qint32 groupe);

qint32 InteractionResultGetInteractionCoupleList(LiaisonVidal& l, qint32 resultat);
qint32 InteractionResultGetUnkownProductInteractionList(LiaisonVidal& l, qint32 resultat);
void InteractionResultRelease(LiaisonVidal& l, qint32 resultat);
qint32 InteractionCoupleGetSeverity(LiaisonVidal& l, qint32 couple);
QString InteractionCoupleGetRiskComment(LiaisonVidal& l, qint32 couple);
QString InteractionCoupleGetPrecautionComment(LiaisonVidal& l, qint32 couple);
qint32 InteractionCoupleGetProductA(LiaisonVidal& l, qint32 couple);
qint32 InteractionCoupleGetProductB(LiaisonVidal& l, qint32 couple);
qint32 InteractionCoupleGetDrugInteractionClassA(LiaisonVidal& l, qint32 couple);
qint32 InteractionCoupleGetDrugInteractionClassB(LiaisonVidal& l, qint32 couple);
void InteractionCoupleRelease(LiaisonVidal& l, qint32 couple);
QString DrugInteractionClassGetName(LiaisonVidal& l, qint32 classe);
void DrugInteractionClassRelease(LiaisonVidal& l, qint32 classe);

// For the group handle 0: "Ce produit n'a pas de DCI." (information) and "",
// without asking the library.
QString CommonNameGroupGetName(LiaisonVidal& l, Dialogues& dialogues, qint32 groupe);
void CommonNameGroupRelease(LiaisonVidal& l, qint32 groupe);

} // namespace EnveloppesVidal
