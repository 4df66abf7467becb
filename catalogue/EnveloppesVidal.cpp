/*
 * Wraps the functions of the drug API library so that the rest of the program works with Qt types
 * and plain numbers. Each wrapper looks its entry point up by name in the binding at every call,
 * and gives 0, an empty text or no action when it is absent. A few small helpers carry the common
 * call shapes, and CopieChaineApi brings library texts into QString. Objects and lists are qint32
 * handles: a search gives one, other wrappers read from it, and the caller releases it, as no
 * reading wrapper does so.
 */
#include "catalogue/EnveloppesVidal.h"

#include "catalogue/LiaisonVidal.h"
#include "platform/Dialogues.h"
#include "platform/Texte.h"
#include "vidal/ApiVidal.h"

#include <QTimeZone>

namespace EnveloppesVidal {

namespace {

// The cast is not checked: the type given must match the parameters, result and calling convention
// of the named entry. A null result means the entry is absent, and callers test for it before
// calling.
template <class F> F fonction(LiaisonVidal& l, const char* nom)
{
    return reinterpret_cast<F>(l.fonctionApi(nom));
}

// The shapes shared by most entry points: a number of a handle, an item of a
// list, a release, a text, a service of one number.
qint32 nombre(LiaisonVidal& l, const char* nom, qint32 h)
{
    // An absent entry gives 0, the same as a true zero, so a count read this way makes a loop over
    // the list simply not run.
    const auto f = fonction<FonctionNombre>(l, nom);
    return f ? f(h) : 0;
}

// The index is handed on without a range check; the caller keeps it within the list's count.
qint32 element(LiaisonVidal& l, const char* nom, qint32 liste, qint32 index)
{
    const auto f = fonction<FonctionElement>(l, nom);
    return f ? f(liste, index) : 0;
}

// Does nothing when the entry is absent. The handle itself is not tested, so a 0 is passed on to
// the library.
void libere(LiaisonVidal& l, const char* nom, qint32 h)
{
    if (const auto f = fonction<FonctionVidalRelease>(l, nom))
        f(h);
}

// The library's text is copied at once, so the result no longer depends on memory the library
// manages.
QString texte(LiaisonVidal& l, const char* nom, qint32 h)
{
    const auto f = fonction<FonctionTexte>(l, nom);
    return f ? CopieChaineApi(l, f(h)) : QString();
}

// The API number comes first, then the one number searched for; exchanging them would still
// compile, as both are qint32.
qint32 service(LiaisonVidal& l, const char* nom, qint32 api, qint32 n)
{
    const auto f = fonction<FonctionServiceNombre>(l, nom);
    return f ? f(api, n) : 0;
}

// A terminating NUL of our own, so that the text never reaches the library
// cut or unterminated.
QByteArray versApi(const QString& texte)
{
    QByteArray octets = Texte::versWindows1252(texte);
    // The added byte counts in the size: "ABC" becomes four bytes, the last one NUL.
    octets.append('\0');
    return octets;
}

} // namespace

// The library measures the text, then one of its two copy functions fills a buffer of ours. A null
// text, an absent library or function, or a length of zero or less gives an empty string.
QString CopieChaineApi(LiaisonVidal& l, const char* texte)
{
    if (!l.ModuleApiVidal || !texte)
        return {};
    const auto longueur = fonction<FonctionStringLength>(l, "StringLength");
    if (!longueur)
        return {};
    const qint32 n = longueur(texte);
    if (n <= 0)
        return {};
    if (const auto copieN = fonction<FonctionCopyStringN2>(l, "CopyStringN2")) {
        // Exactly n bytes with no place for a terminator; n is passed along as the limit, and the
        // whole buffer is converted.
        QByteArray tampon(n, '\0');
        copieN(tampon.data(), texte, n);
        return Texte::depuisWindows1252(tampon);
    }
    const auto copie = fonction<FonctionCopyString>(l, "CopyString");
    if (!copie)
        return {};
    // This copy takes no length and ends with a NUL, hence one byte more: for n = 5 the buffer has
    // six bytes and the first five are converted.
    QByteArray tampon(n + 1, '\0');
    copie(tampon.data(), texte);
    return Texte::depuisWindows1252(tampon.left(n));
}

// Seconds are counted from 1 January 1970 in UTC, so the local time zone cannot move the day:
// 86400 gives 2 January 1970 at midnight.
QDateTime DateDepuisEpoque(qint64 secondes)
{
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC).addSecs(secondes);
}

QDateTime DateExpirationBase(LiaisonVidal& l, qint32 api)
{
    const auto f = fonction<FonctionExpiryDate>(l, "DatabaseInfoService_getExpiryDate");
    // Without the entry point the date is 1 January 1970, a valid QDateTime; callers cannot
    // recognise the absence by testing validity.
    return DateDepuisEpoque(f ? f(api) : 0);
}

// --- Services ---

qint32 PackServiceSearchByNameWithPagedResult(LiaisonVidal& l, qint32 api, const QString& nom,
                                              const QList<qint32>& codesPages,
                                              const QList<qint32>& codesMarches, qint32 page,
                                              qint32 taillePage)
{
    const auto f = fonction<FonctionSearchByName>(l, "PackService_searchByNameWithPagedResult");
    if (!f)
        return 0;
    // Held in a variable of its own so that the pointer handed to the library stays valid during
    // the call.
    const QByteArray texte = versApi(nom);
    // For both code lists the library gets the last index and not the count: three codes give 2,
    // and an empty list gives a null pointer with -1.
    return f(api, texte.constData(), codesPages.isEmpty() ? nullptr : codesPages.constData(),
             static_cast<qint32>(codesPages.size()) - 1,
             codesMarches.isEmpty() ? nullptr : codesMarches.constData(),
             static_cast<qint32>(codesMarches.size()) - 1, page, taillePage);
}

qint32 PackServiceSearchByCip(LiaisonVidal& l, qint32 api, const QString& cip)
{
    const auto f = fonction<FonctionServiceTexte>(l, "PackService_searchByCip");
    // The temporary array lives until the end of the full expression, so its pointer is valid for
    // the whole call.
    return f ? f(api, versApi(cip).constData()) : 0;
}

qint32 PackServiceSearchByProductId(LiaisonVidal& l, qint32 api, qint32 produit)
{
    return service(l, "PackService_searchByProductId", api, produit);
}

qint32 DocumentServiceGetAllDocumentForPackId(LiaisonVidal& l, qint32 api, qint32 paquet)
{
    return service(l, "DocumentService_getAllDocumentForPackId", api, paquet);
}

qint32 DocumentServiceGetMonoForPackId(LiaisonVidal& l, qint32 api, qint32 paquet)
{
    return service(l, "DocumentService_getMonoForPackId", api, paquet);
}

qint32 GenericGroupServiceSearchByProductId(LiaisonVidal& l, qint32 api, qint32 produit)
{
    return service(l, "GenericGroupService_searchByProductId", api, produit);
}

// Takes the number that GenericGroupGetId reads from a group, which leads from one product to the
// others of its generic group.
qint32 ProductServiceSearchByGenericGroupId(LiaisonVidal& l, qint32 api, qint32 groupe)
{
    return service(l, "ProductService_searchByGenericGroupId", api, groupe);
}

qint32 InteractionServiceSearchInteractionCouplesForProductIds(LiaisonVidal& l, qint32 api,
                                                               const QList<qint32>& produits, qint32 niveau)
{
    const auto f =
        fonction<FonctionServiceInteractions>(l, "InteractionService_searchInteractionCouplesForProductIds");
    if (!f)
        return 0;
    // Here the real count is passed, unlike the last index used by the search by name: three
    // products give 3, none gives a null pointer with 0.
    return f(api, produits.isEmpty() ? nullptr : produits.constData(), static_cast<qint32>(produits.size()),
             niveau);
}

// A 0 from here, also returned when the entry is absent, makes CommonNameGroupGetName show its
// message.
qint32 CommonNameGroupServiceSearchByProductId(LiaisonVidal& l, qint32 api, qint32 produit)
{
    return service(l, "CommonNameGroupService_searchByProductId", api, produit);
}

// --- Lists ---

qint32 PackListGetCount(LiaisonVidal& l, qint32 liste)
{
    // Each kind of list has its own count, item and release entries. All handles are qint32, so
    // the compiler does not notice one given to the wrappers of another kind.
    return nombre(l, "PackList_getCount", liste);
}
qint32 PackListGetItem(LiaisonVidal& l, qint32 liste, qint32 index)
{
    return element(l, "PackList_getItem", liste, index);
}
void PackListRelease(LiaisonVidal& l, qint32 liste)
{
    libere(l, "PackList_release", liste);
}
qint32 DocumentListGetCount(LiaisonVidal& l, qint32 liste)
{
    return nombre(l, "DocumentList_getCount", liste);
}
qint32 DocumentListGetItem(LiaisonVidal& l, qint32 liste, qint32 index)
{
    return element(l, "DocumentList_getItem", liste, index);
}
void DocumentListRelease(LiaisonVidal& l, qint32 liste)
{
    libere(l, "DocumentList_release", liste);
}
qint32 ProductListGetCount(LiaisonVidal& l, qint32 liste)
{
    return nombre(l, "ProductList_getCount", liste);
}
qint32 ProductListGetItem(LiaisonVidal& l, qint32 liste, qint32 index)
{
    return element(l, "ProductList_getItem", liste, index);
}
void ProductListRelease(LiaisonVidal& l, qint32 liste)
{
    libere(l, "ProductList_release", liste);
}
qint32 ProductGenericGroupListGetCount(LiaisonVidal& l, qint32 liste)
{
    return nombre(l, "ProductGenericGroupList_getCount", liste);
}
// Each item links a product to a generic group; it is not the group itself, which
// ProductGenericGroupGetGenericGroup reads from it.
qint32 ProductGenericGroupListGetItem(LiaisonVidal& l, qint32 liste, qint32 index)
{
    return element(l, "ProductGenericGroupList_getItem", liste, index);
}
void ProductGenericGroupListRelease(LiaisonVidal& l, qint32 liste)
{
    libere(l, "ProductGenericGroupList_release", liste);
}
qint32 InteractionCoupleListGetCount(LiaisonVidal& l, qint32 liste)
{
    return nombre(l, "InteractionCoupleList_getCount", liste);
}
qint32 InteractionCoupleListGetItem(LiaisonVidal& l, qint32 liste, qint32 index)
{
    return element(l, "InteractionCoupleList_getItem", liste, index);
}
void InteractionCoupleListRelease(LiaisonVidal& l, qint32 liste)
{
    libere(l, "InteractionCoupleList_release", liste);
}

// --- Paged result ---

qint32 PagedResultPackGetRowCount(LiaisonVidal& l, qint32 resultat)
{
    // The row count and the result are both read from the paged handle, so they must be fetched
    // before PagedResultPackRelease.
    return nombre(l, "PagedResultPack_getRowCount", resultat);
}
qint32 PagedResultPackGetResult(LiaisonVidal& l, qint32 resultat)
{
    return nombre(l, "PagedResultPack_getResult", resultat);
}
void PagedResultPackRelease(LiaisonVidal& l, qint32 resultat)
{
    libere(l, "PagedResultPack_release", resultat);
}

// --- Objects ---

QString PackGetCip(LiaisonVidal& l, qint32 paquet)
{
    return texte(l, "Pack_getCip", paquet);
}
qint32 PackGetId(LiaisonVidal& l, qint32 paquet)
{
    return nombre(l, "Pack_getId", paquet);
}
QString PackGetName(LiaisonVidal& l, qint32 paquet)
{
    return texte(l, "Pack_getName", paquet);
}
qint32 PackGetProductId(LiaisonVidal& l, qint32 paquet)
{
    // The other pack wrappers hand 0 to the library; this one answers 0 without calling it, so a
    // pack that was not found gives no product.
    return paquet == 0 ? 0 : nombre(l, "Pack_getProductId", paquet);
}
float PackGetPublicPrice(LiaisonVidal& l, qint32 paquet)
{
    // A price has its own function type because a floating-point result is not returned the way an
    // integer is. An absent entry gives 0, which looks like a price of zero.
    const auto f = fonction<FonctionPrix>(l, "Pack_getPublicPrice");
    return f ? f(paquet) : 0.0f;
}
void PackRelease(LiaisonVidal& l, qint32 paquet)
{
    libere(l, "Pack_release", paquet);
}

qint32 ProductGetId(LiaisonVidal& l, qint32 produit)
{
    return nombre(l, "Product_getId", produit);
}
QString ProductGetName(LiaisonVidal& l, qint32 produit)
{
    return texte(l, "Product_getName", produit);
}
void ProductRelease(LiaisonVidal& l, qint32 produit)
{
    libere(l, "Product_release", produit);
}

qint32 DocumentGetType(LiaisonVidal& l, qint32 document)
{
    return nombre(l, "Document_getType", document);
}
QString DocumentGetURL(LiaisonVidal& l, qint32 document)
{
    return texte(l, "Document_getURL", document);
}
void DocumentRelease(LiaisonVidal& l, qint32 document)
{
    libere(l, "Document_release", document);
}

qint32 ProductGenericGroupGetGenericGroup(LiaisonVidal& l, qint32 lien)
{
    // The handle obtained is the one GenericGroupGetId reads, and it has its own release,
    // GenericGroupRelease, apart from that of the link.
    return nombre(l, "ProductGenericGroup_getGenericGroup", lien);
}
void ProductGenericGroupRelease(LiaisonVidal& l, qint32 lien)
{
    libere(l, "ProductGenericGroup_release", lien);
}
qint32 GenericGroupGetId(LiaisonVidal& l, qint32 groupe)
{
    return nombre(l, "GenericGroup_getId", groupe);
}
void GenericGroupRelease(LiaisonVidal& l, qint32 groupe)
{
    libere(l, "GenericGroup_release", groupe);
}

qint32 InteractionResultGetInteractionCoupleList(LiaisonVidal& l, qint32 resultat)
{
    // The couples found and the products the library does not know are two separate lists of the
    // same result.
    return nombre(l, "InteractionResult_getInteractionCoupleList", resultat);
}
qint32 InteractionResultGetUnkownProductInteractionList(LiaisonVidal& l, qint32 resultat)
{
    // The spelling of this name is what is looked up in the library, so it must be kept letter for
    // letter; with another one the lookup would fail and give 0.
    return nombre(l, "InteractionResult_getUnkownProductInteractionList", resultat);
}
void InteractionResultRelease(LiaisonVidal& l, qint32 resultat)
{
    libere(l, "InteractionResult_release", resultat);
}
qint32 InteractionCoupleGetSeverity(LiaisonVidal& l, qint32 couple)
{
    return nombre(l, "InteractionCouple_getSeverity", couple);
}
QString InteractionCoupleGetRiskComment(LiaisonVidal& l, qint32 couple)
{
    return texte(l, "InteractionCouple_getRiskComment", couple);
}
QString InteractionCoupleGetPrecautionComment(LiaisonVidal& l, qint32 couple)
{
    return texte(l, "InteractionCouple_getPrecautionComment", couple);
}
qint32 InteractionCoupleGetProductA(LiaisonVidal& l, qint32 couple)
{
    // A and B are the two sides of one couple; the products and the interaction classes use the
    // same letters, so product A goes with class A.
    return nombre(l, "InteractionCouple_getProductA", couple);
}
qint32 InteractionCoupleGetProductB(LiaisonVidal& l, qint32 couple)
{
    return nombre(l, "InteractionCouple_getProductB", couple);
}
qint32 InteractionCoupleGetDrugInteractionClassA(LiaisonVidal& l, qint32 couple)
{
    // The number returned is what DrugInteractionClassGetName takes to give the class in words.
    return nombre(l, "InteractionCouple_getDrugInteractionClassA", couple);
}
qint32 InteractionCoupleGetDrugInteractionClassB(LiaisonVidal& l, qint32 couple)
{
    return nombre(l, "InteractionCouple_getDrugInteractionClassB", couple);
}
void InteractionCoupleRelease(LiaisonVidal& l, qint32 couple)
{
    libere(l, "InteractionCouple_release", couple);
}
QString DrugInteractionClassGetName(LiaisonVidal& l, qint32 classe)
{
    return texte(l, "DrugInteractionClass_getName", classe);
}
void DrugInteractionClassRelease(LiaisonVidal& l, qint32 classe)
{
    libere(l, "DrugInteractionClass_release", classe);
}

QString CommonNameGroupGetName(LiaisonVidal& l, Dialogues& dialogues, qint32 groupe)
{
    // A group of 0 is reported to the user, which is why this wrapper needs the dialogues. An
    // absent entry gives an empty name too, but without a message.
    if (groupe == 0) {
        dialogues.message(QStringLiteral("Ce produit n'a pas de DCI."), Dialogues::Icone::Information);
        return {};
    }
    return texte(l, "CommonNameGroup_getName", groupe);
}
void CommonNameGroupRelease(LiaisonVidal& l, qint32 groupe)
{
    // No test for 0 here, unlike the name above: a caller that got no group decides for itself
    // whether to release.
    libere(l, "CommonNameGroup_release", groupe);
}

} // namespace EnveloppesVidal
