/*
 * Runs the drug database lookups and turns their results into what is displayed: a monograph
 * address, price lines of generics, an interaction report, a common name. The lookups work with
 * integer handles obtained through the binding; names and identifiers are read before the handle
 * that gives them is released, and a list is released once its items have been walked. The pack
 * and product identifiers come from the selected entry's tag fields, while the interaction report
 * takes its products from the texts of both zone lists. A personal-pharmacy entry stops the
 * monograph and common-name lookups before they call the library.
 */
#include "catalogue/RequetesVidal.h"

#include "app/Programme.h"
#include "catalogue/EnveloppesVidal.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/LiaisonVidal.h"
#include "catalogue/Navigateur.h"
#include "platform/Dossiers.h"
#include "platform/Texte.h"

#include <array>

using namespace EnveloppesVidal;

namespace RequetesVidal {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString tagPharmacie = QStringLiteral("1");

// A field that is absent or is not a number reads as 0, so callers query with identifier 0 rather
// than stop.
qint32 champEntier(const QStringList& champs, int index)
{
    return index < champs.size() ? champs.at(index).trimmed().toInt() : 0;
}

// Every LF becomes CR LF (so a CR LF already there becomes CR CR LF), then
// every full stop is followed by CR LF.
QString commentaire(QString texte)
{
    // Line feeds must go first: replaced after the full stops, the LF of each CR LF just inserted
    // would be expanded again. "Oui." ends up as "Oui." and one CR LF.
    texte.replace(QLatin1Char('\n'), crlf);
    texte.replace(QLatin1Char('.'), QStringLiteral(".") + crlf);
    return texte;
}

} // namespace

QString nomGenreDocument(int genre)
{
    // The position in the table is the kind's number, so the order matters. AfficheMonographie
    // also searches these names for "Mono" and "Saumon", so renaming an entry changes which packs
    // show a monograph.
    static const std::array<const char*, 17> noms = {
        "Mono", "Iris", "Saumon", "VDF", "Mono supp", "Mono thera", "RCP", "VMP fr", "VMP class",
        "FIT",  "PGR",  "BUM",    "PTT", "RCP Vidal", "SNA",        "IDD", "ALD"};
    if (genre < 0 || genre >= static_cast<int>(noms.size()))
        return {};
    return QString::fromUtf8(noms[static_cast<size_t>(genre)]);
}

std::optional<QString> nomSeverite(int severite)
{
    switch (severite) {
    case 0:
        return QStringLiteral("A prendre en compte");
    case 1:
        return QStringLiteral("Précaution d'emploi");
    case 2:
        return QStringLiteral("Association déconseillée");
    case 3:
        return QStringLiteral(" Association contre-indiquée");
    }
    // CalculeInteractions writes a dash in place of the level for such a value.
    return std::nullopt;
}

QString pageSansMonographie(const Programme& p)
{
    return Dossiers::joint(p.Chemins.RepProgramme, QStringLiteral("zeromono.htm"));
}

} // namespace RequetesVidal

using namespace RequetesVidal;

void AfficheMonographie(Programme& p, const QString& tag, const QStringList& champsTag, Navigateur& wb)
{
    if (tag == tagPharmacie) {
        wb.navigue(pageSansMonographie(p));
        return;
    }
    LiaisonVidal& l = p.LiaisonVidal;
    const qint32 paquet = champEntier(champsTag, 1);
    const qint32 liste = DocumentServiceGetAllDocumentForPackId(l, l.ApiVidal, paquet);
    const qint32 n = DocumentListGetCount(l, liste);
    // Every document counts, however many the pack has; a kind without a
    // name adds an empty one.
    QString genres;
    for (qint32 i = 0; i < n; ++i) {
        const qint32 document = DocumentListGetItem(l, liste, i);
        // The names are chained with a star before each: kinds 6 and 4 give "*RCP*Mono supp". The
        // test after the loop looks for parts of this text, which is how "Mono" also accepts "Mono
        // supp" and "Mono thera".
        genres += QLatin1Char('*') + nomGenreDocument(DocumentGetType(l, document));
        DocumentRelease(l, document);
    }
    DocumentListRelease(l, liste);
    if (genres.contains(QStringLiteral("Saumon")) || genres.contains(QStringLiteral("Mono"))) {
        const qint32 mono = DocumentServiceGetMonoForPackId(l, l.ApiVidal, paquet);
        const QString adresse = DocumentGetURL(l, mono);
        DocumentRelease(l, mono);
        // A monograph the library cannot give shows the page for none.
        wb.navigue(adresse.isEmpty() ? pageSansMonographie(p) : adresse);
        return;
    }
    wb.navigue(pageSansMonographie(p));
}

// Walks three levels: the product's generic groups, the products of each group, the packs of each
// product. The order of the lines is that of the library's lists.
QStringList ChercheGeneriques(Programme& p, const QStringList& champsTag)
{
    LiaisonVidal& l = p.LiaisonVidal;
    QStringList lignes;
    const qint32 groupes = GenericGroupServiceSearchByProductId(l, l.ApiVidal, champEntier(champsTag, 2));
    const qint32 nbGroupes = ProductGenericGroupListGetCount(l, groupes);
    for (qint32 g = 0; g < nbGroupes; ++g) {
        // Added before the group's packs are known, so a group without a priced pack still leaves
        // its empty line.
        lignes << QString();
        const qint32 lien = ProductGenericGroupListGetItem(l, groupes, g);
        const qint32 groupe = ProductGenericGroupGetGenericGroup(l, lien);
        // The link leads to the group and the group to its identifier; that number is all the
        // product search needs, so both handles can go before it runs.
        const qint32 idGroupe = GenericGroupGetId(l, groupe);
        GenericGroupRelease(l, groupe);
        ProductGenericGroupRelease(l, lien);
        const qint32 produits = ProductServiceSearchByGenericGroupId(l, l.ApiVidal, idGroupe);
        const qint32 nbProduits = ProductListGetCount(l, produits);
        for (qint32 i = 0; i < nbProduits; ++i) {
            const qint32 produit = ProductListGetItem(l, produits, i);
            const qint32 paquets = PackServiceSearchByProductId(l, l.ApiVidal, ProductGetId(l, produit));
            const qint32 nbPaquets = PackListGetCount(l, paquets);
            for (qint32 k = 0; k < nbPaquets; ++k) {
                const qint32 paquet = PackListGetItem(l, paquets, k);
                const QString nom = PackGetName(l, paquet);
                const float prix = PackGetPublicPrice(l, paquet);
                // A price of 0 counts as no price and the pack is left out. The others are written
                // with a decimal comma: 2.5 becomes "2,5".
                if (prix != 0.0f)
                    lignes << QStringLiteral("  ") + nom + QString(10, QLatin1Char(' ')) +
                                  Texte::simpleVersTexte(prix).replace(QLatin1Char('.'), QLatin1Char(',')) +
                                  QStringLiteral("  €");
                PackRelease(l, paquet);
            }
            PackListRelease(l, paquets);
            ProductRelease(l, produit);
        }
        ProductListRelease(l, produits);
    }
    ProductGenericGroupListRelease(l, groupes);
    return lignes;
}

// Undoes the layout of ChercheGeneriques by cutting the last 11 characters and trimming. "  Nom",
// 10 blanks, "2,5" and "  €" make 21 characters; the first 10 are kept and trim to "Nom". The
// three closing characters leave 8 for the price, so a longer price would leave digits in the
// name. Changing the line's layout means changing this count.
std::optional<QString> ChoixGenerique(const QString& ligne)
{
    // A line that holds a price is longer than the blanks and the price's
    // end; an empty group line picks nothing.
    const QString nom = Texte::Trim(Texte::Left(ligne, static_cast<int>(ligne.size()) - 11));
    if (ligne.size() <= 11 || nom.isEmpty())
        return std::nullopt;
    return nom + QString(30, QLatin1Char(' '));
}

// Collects the product identifiers of both lists, asks for the interacting couples, and writes one
// block per couple followed by the products the library reports as unknown. The previous report
// and count are cleared first.
bool CalculeInteractions(Programme& p)
{
    LiaisonVidal& l = p.LiaisonVidal;
    l.RapportInteractions.clear();
    l.NbProduitsInteraction = 0;
    QList<qint32> identifiants;
    for (const ListeZone* liste : {&p.OrdonnanceEnCours.LstChoix1, &p.OrdonnanceEnCours.LstChoix2})
        for (int i = 0; i < liste->nombre(); ++i) {
            // The product is taken from the entry's visible text, not from the line its item data
            // points to. A key that is not a number, or is the CleAutre one, leaves the entry out
            // of the query.
            const QString cle = ItemPrescription::identifiantProduit(liste->texte(i));
            bool nombre = false;
            const qint32 id = cle.toInt(&nombre);
            if (nombre && cle != ItemPrescription::CleAutre && !cle.isEmpty())
                identifiants << id;
        }
    // The counter is 16 bits wide, so it stops at 32767: 40000 identifiers cast directly would
    // give -25536. The query still receives the whole list.
    l.NbProduitsInteraction = static_cast<qint16>(qMin<qsizetype>(identifiants.size(), 32767));

    QString& r = l.RapportInteractions;
    // The report starts with one CR LF, and the return value compares against exactly that.
    // Anything added here would make an empty result look like a report.
    r = crlf;
    const qint32 resultat = InteractionServiceSearchInteractionCouplesForProductIds(
        l, l.ApiVidal, identifiants, p.BasePharmacie.NiveauInteractions);
    const qint32 couples = InteractionResultGetInteractionCoupleList(l, resultat);
    const qint32 nbCouples = InteractionCoupleListGetCount(l, couples);
    const QString retrait(8, QLatin1Char(' '));
    for (qint32 i = 0; i < nbCouples; ++i) {
        const qint32 couple = InteractionCoupleListGetItem(l, couples, i);
        const qint32 severite = InteractionCoupleGetSeverity(l, couple);
        const QString risque = commentaire(InteractionCoupleGetRiskComment(l, couple));
        const QString precaution = commentaire(InteractionCoupleGetPrecautionComment(l, couple));
        // Writes one side of the couple and takes over both handles passed to it, releasing them;
        // the caller must not use them afterwards.
        const auto partie = [&](const QString& numero, qint32 produit, qint32 classe) {
            r += retrait + numero + QStringLiteral("- : ") + ProductGetName(l, produit) + crlf;
            ProductRelease(l, produit);
            r += retrait + DrugInteractionClassGetName(l, classe) + crlf + crlf;
            DrugInteractionClassRelease(l, classe);
        };
        partie(QStringLiteral("1"), InteractionCoupleGetProductA(l, couple),
               InteractionCoupleGetDrugInteractionClassA(l, couple));
        partie(QStringLiteral("2"), InteractionCoupleGetProductB(l, couple),
               InteractionCoupleGetDrugInteractionClassB(l, couple));
        if (const auto nom = nomSeverite(severite))
            r += QStringLiteral("Niveau d'interaction : ") + *nom + crlf + QString(28, QLatin1Char('-')) +
                 crlf + crlf;
        else
            r += QStringLiteral("Niveau d'interaction : - ") + crlf + crlf;
        r += QStringLiteral("Type de risque :   ") + crlf + QString(21, QLatin1Char('-')) + crlf + risque +
             crlf + crlf;
        // An empty comment stays empty through commentaire, so this test still tells that there is
        // none, and the heading is left out.
        if (!precaution.isEmpty())
            r += QStringLiteral("Commentaires sur les précautions: ") + crlf + QString(47, QLatin1Char('-')) +
                 crlf + precaution;
        r += crlf + crlf;
        r += QStringLiteral("<<<<<  ") + QString(106, QLatin1Char('-')) + QStringLiteral("  >>>>>") + crlf +
             crlf + crlf;
        InteractionCoupleRelease(l, couple);
    }
    InteractionCoupleListRelease(l, couples);
    // A product listed here lengthens the report, so the function returns true even when no couple
    // interacts.
    const qint32 inconnus = InteractionResultGetUnkownProductInteractionList(l, resultat);
    const qint32 nbInconnus = ProductListGetCount(l, inconnus);
    for (qint32 i = 0; i < nbInconnus; ++i) {
        const qint32 produit = ProductListGetItem(l, inconnus, i);
        r += QStringLiteral("unknown product interactions:") + crlf + crlf +
             QStringLiteral(" product name: ") + ProductGetName(l, produit) + crlf;
        ProductRelease(l, produit);
    }
    ProductListRelease(l, inconnus);
    // The result goes last, after both lists taken from it.
    InteractionResultRelease(l, resultat);
    return !(r.isEmpty() || r == crlf);
}

QString RapportSansInteraction(int blancs)
{
    QString texte;
    for (int i = 0; i < 6; ++i)
        texte += crlf;
    // A negative indent counts as 0.
    return texte + QString(qMax(0, blancs), QLatin1Char(' ')) +
           QStringLiteral("AUCUNE  INTERACION  MEDICAMENTEUSE  DANS  L'ORDONNANCE !");
}

qint32 ProduitParCip(LiaisonVidal& l, const QString& cip)
{
    const qint32 paquet = PackServiceSearchByCip(l, l.ApiVidal, cip);
    const qint32 produit = PackGetProductId(l, paquet);
    PackRelease(l, paquet);
    return produit;
}

std::optional<QString> AfficheDCI(Programme& p, const QString& tag, const QString& texteEntree,
                                  const QStringList& champsTag)
{
    // Nothing has been obtained yet, so this return has no handle to release.
    if (tag == tagPharmacie || p.BasePharmacie.TypeBase == QStringLiteral("BIP"))
        return std::nullopt;
    LiaisonVidal& l = p.LiaisonVidal;
    const qint32 groupe = CommonNameGroupServiceSearchByProductId(l, l.ApiVidal, champEntier(champsTag, 2));
    QString nom = CommonNameGroupGetName(l, p.dialogues(), groupe);
    CommonNameGroupRelease(l, groupe);
    if (nom.isEmpty())
        return Texte::Trim(texteEntree);
    // Stars go before the split: "abc*;def" becomes "abc;def", then "ABC, def". Splitting gives at
    // least one part even if nothing but stars was there, so parties[0] exists.
    nom.remove(QLatin1Char('*'));
    QStringList parties = nom.split(QLatin1Char(';'));
    parties[0] = parties.at(0).toUpper();
    return parties.join(QStringLiteral(", "));
}
