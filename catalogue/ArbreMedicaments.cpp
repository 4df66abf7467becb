/*
 * Fills the drug tree from one of three sources, turns a click on a node into a name and a
 * posology, and clears the "used" mark of a pack. Remplit picks the source, gathers the nodes in a
 * plain list and hands them to ModeleArbre in one go. The Tag given to a node during the fill is
 * what ClicNoeud later reads to find its row, so both sides must agree on its form. Selection,
 * ChampsTag and the cached own list live in the programme's ArbreMedicaments; RetireMarque relies
 * on the first two as a click left them.
 */
#include "catalogue/ArbreMedicaments.h"

#include "app/Programme.h"
#include "catalogue/BaseMedoc.h"
#include "catalogue/EnveloppesVidal.h"
#include "catalogue/LiaisonVidal.h"
#include "catalogue/TablesMedicaments.h"
#include "platform/ListeTriee.h"
#include "platform/Texte.h"

#include <QFont>

#include <vector>

// --- ModeleArbre ---

ModeleArbre::ModeleArbre(QObject* parent) : QAbstractListModel(parent) {}

// The reset makes attached views drop their indexes and read every row again, so no row-by-row
// signal is needed.
void ModeleArbre::remplace(ListeNoeuds noeuds)
{
    beginResetModel();
    m_noeuds = std::move(noeuds);
    endResetModel();
}

void ModeleArbre::vide()
{
    remplace({});
}

void ModeleArbre::marque(int index, bool utilise)
{
    if (!valide(index))
        return;
    // Non-const access detaches m_noeuds when it still shares its data with NoeudsListe, so the
    // change stays out of the cached list.
    NoeudArbre& n = m_noeuds[index];
    n.Gras = utilise;
    n.Couleur = utilise ? Arbre::CouleurUtilise : QColor(Qt::black);
    n.Fond = utilise ? Arbre::FondUtilise : QColor(Qt::white);
    // The parameter hides the inherited index() method, hence this->.
    const QModelIndex i = this->index(index);
    // No roles are listed, so views refresh the font and both colours together.
    emit dataChanged(i, i);
}

void ModeleArbre::retire(int index)
{
    if (!valide(index))
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_noeuds.removeAt(index);
    endRemoveRows();
}

int ModeleArbre::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invalid root has rows, a node has no children.
    return parent.isValid() ? 0 : nombre();
}

QVariant ModeleArbre::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !valide(index.row()))
        return {};
    const NoeudArbre& n = noeud(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return n.Texte;
    case Qt::FontRole:
        if (n.Gras) {
            QFont f;
            f.setBold(true);
            return f;
        }
        // An empty QVariant lets the view use its own font; the colours below do the same when
        // invalid.
        return {};
    case Qt::ForegroundRole:
        return n.Couleur.isValid() ? QVariant(n.Couleur) : QVariant();
    case Qt::BackgroundRole:
        return n.Fond.isValid() ? QVariant(n.Fond) : QVariant();
    case RoleImage:
        return n.Image;
    case RoleImageChoisie:
        return n.ImageChoisie;
    case RoleTag:
        return n.Tag;
    case RoleCle:
        // Computed from the current row, not stored in the node.
        return cle(index.row());
    default:
        return {};
    }
}

namespace Arbre {

namespace {

const QString BaseLocale = QStringLiteral("BIP");
// A pack's tag contains slashes, so it can never equal this text; ClicNoeud tells the two kinds
// apart that way.
const QString TagPharmacie = QStringLiteral("1");

void remplitPaquets(Programme& p, BaseMedoc& base, const QString& texte, const RecherchePaquets& recherche,
                    ListeNoeuds& noeuds)
{
    // Calling an empty std::function would throw. Without a search the list stays empty and
    // Remplit still succeeds.
    if (!recherche)
        return;
    const QList<PaquetVidal> paquets = recherche(texte, codesPages(p.FiltrePages), codesStatuts());
    noeuds.reserve(paquets.size());
    // The packs already prescribed, looked up together; a failed lookup
    // leaves every node plain and the fill goes on.
    QSet<QString> utilises;
    if (p.Options.ReliefUtilises == 1) {
        QStringList cips;
        cips.reserve(paquets.size());
        for (const PaquetVidal& paquet : paquets)
            cips.append(paquet.cip);
        TablesMedicaments::cipUtilises(base, cips, utilises);
    }
    for (const PaquetVidal& paquet : paquets) {
        NoeudArbre n{paquet.nom, ImagePaquet, ImagePaquetChoisi, {}, false, {}, {}};
        // The CIP is normalised before the test, as it is in TagNoeud, so differences in writing
        // do not hide a mark.
        if (utilises.contains(TablesMedicaments::normaliseCIP(paquet.cip))) {
            n.Gras = true;
            n.Couleur = CouleurUtilise;
            n.Fond = FondUtilise;
        }
        n.Tag = TagNoeud(paquet.cip, paquet.id, paquet.idProduit, paquet.prix);
        noeuds.push_back(std::move(n));
    }
}

bool remplitPharmacie(BaseMedoc& base, ListeNoeuds& noeuds, QString* erreur)
{
    QStringList titres;
    if (!TablesMedicaments::lisTitresBiblio(base, titres, erreur))
        return false;
    noeuds.reserve(titres.size());
    // The leading space belongs to the displayed text only; ClicNoeud trims it off before looking
    // the title up.
    for (const QString& titre : titres)
        noeuds.push_back({QStringLiteral(" ") + titre,
                          ImagePharmacie,
                          ImagePharmacieChoisie,
                          TagPharmacie,
                          false,
                          {},
                          {}});
    return true;
}

bool remplitListePropre(BaseMedoc& base, ArbreMedicaments& a, ListeNoeuds& noeuds, QString* erreur)
{
    TablesMedicaments::ListePropreLue lue;
    lue.reserve(a.ListeLue.taille());
    if (!TablesMedicaments::lisListePropre(base, lue, erreur))
        return false;
    // When the rows equal those of the last fill, decoding and sorting are skipped and the kept
    // nodes serve again.
    if (!(lue == a.ListeLue)) {
        const QList<TablesMedicaments::MedicamentPropre> liste = lue.medicaments();
        // Sorted as a sorted list box sorts it: French order, letter case
        // aside, equal names in stored order.
        std::vector<QStringView> noms;
        // The views point into the strings of liste, which must stay alive and unchanged until the
        // sort is done.
        noms.reserve(size_t(liste.size()));
        for (const TablesMedicaments::MedicamentPropre& m : liste)
            noms.push_back(m.NomMed);
        // Gives positions in liste, not names: for "b", "a" it is 1, 0, so the first node takes
        // both name and num from row 1.
        const std::vector<size_t> ordre = ListeTriee::ordreTrie(noms);
        ListeNoeuds faits;
        faits.reserve(static_cast<qsizetype>(ordre.size()));
        for (const size_t i : ordre)
            faits.push_back({liste.at(qsizetype(i)).NomMed,
                             ImagePharmacie,
                             ImagePharmacieChoisie,
                             QVariant(liste.at(qsizetype(i)).num),
                             false,
                             {},
                             {}});
        // Nodes and rows are replaced together, and only after a successful read, so the
        // comparison above always speaks for the nodes kept here.
        a.NoeudsListe = std::move(faits);
        a.ListeLue = std::move(lue);
    }
    noeuds = a.NoeudsListe;
    return true;
}

} // namespace

QList<qint32> codesPages(int filtrePages)
{
    switch (filtrePages) {
    case PagesVidal:
        return {0, 1, 6};
    case PagesSaumon:
        return {1, 3, 4, 5, 6, 7};
    case PagesToutes:
        return {0, 1, 3, 4, 5, 6, 7};
    default:
        return {};
    }
}

QList<qint32> codesStatuts()
{
    return {0, 3, 5};
}

// For example CIP 0123, pack 7, product 9 and price 2.5 give "123/7/9/2,5". ClicNoeud splits this
// at the slashes, so the order of the fields must not change.
QString TagNoeud(const QString& cip, qint32 idPaquet, qint32 idProduit, float prix)
{
    QString texte = Texte::simpleVersTexte(prix);
    texte.replace(QLatin1Char('.'), QLatin1Char(','));
    return TablesMedicaments::normaliseCIP(cip) + QLatin1Char('/') + QString::number(idPaquet) +
           QLatin1Char('/') + QString::number(idProduit) + QLatin1Char('/') + texte;
}

RecherchePaquets rechercheVidal(LiaisonVidal& l)
{
    // The binding is captured by reference and must outlive the returned function.
    return [&l](const QString& texte, const QList<qint32>& pages, const QList<qint32>& statuts) {
        using namespace EnveloppesVidal;
        QList<PaquetVidal> paquets;
        const qint32 resultat =
            PackServiceSearchByNameWithPagedResult(l, l.ApiVidal, texte, pages, statuts, 1, TaillePage);
        const qint32 liste = PagedResultPackGetResult(l, resultat);
        const qint32 nombre = PackListGetCount(l, liste);
        paquets.reserve(nombre);
        for (qint32 i = 0; i < nombre; ++i) {
            const qint32 paquet = PackListGetItem(l, liste, i);
            PaquetVidal v;
            v.cip = PackGetCip(l, paquet);
            v.id = PackGetId(l, paquet);
            v.nom = PackGetName(l, paquet);
            v.idProduit = PackGetProductId(l, paquet);
            v.prix = PackGetPublicPrice(l, paquet);
            paquets.append(v);
            // Each pack handle is released once its fields are copied; the list and then the page
            // result follow after the loop.
            PackRelease(l, paquet);
        }
        PackListRelease(l, liste);
        PagedResultPackRelease(l, resultat);
        return paquets;
    };
}

Source sourceDe(const QString& typeBase, const QString& texteRecherche)
{
    if (typeBase == BaseLocale)
        return Source::ListePropre;
    return Texte::Trim(texteRecherche).isEmpty() ? Source::Pharmacie : Source::RechercheVidal;
}

bool Remplit(Programme& p, BaseMedoc& base, const QString& texteRecherche, const RecherchePaquets& recherche,
             QString* erreur)
{
    ArbreMedicaments& a = p.ArbreMedicaments;
    // The old choice and nodes go before the base is opened, so a failure leaves an empty tree
    // with nothing selected.
    a.NoeudChoisi = ArbreMedicaments::AucunNoeud;
    a.Selection = -1;
    a.Noeuds.vide();
    if (!base.ouvre(p.Chemins.RepBase, erreur))
        return false;
    ListeNoeuds noeuds;
    bool ok = true;
    switch (sourceDe(p.BasePharmacie.TypeBase, texteRecherche)) {
    case Source::ListePropre:
        ok = remplitListePropre(base, a, noeuds, erreur);
        break;
    case Source::RechercheVidal:
        remplitPaquets(p, base, Texte::Trim(texteRecherche), recherche, noeuds);
        break;
    case Source::Pharmacie:
        ok = remplitPharmacie(base, noeuds, erreur);
        break;
    }
    // Also reached when a table read failed; the list is then still empty, as the fillers add
    // nodes only after a successful read.
    a.Noeuds.remplace(std::move(noeuds));
    return ok;
}

// With "  ab " the trimmed text is "ab", length 2; a node "Abcd" is cut to "Ab" and matches.
int chercheNoeud(const ModeleArbre& noeuds, const QString& texteRecherche)
{
    const QString cherche = Texte::Trim(texteRecherche);
    const int longueur = static_cast<int>(cherche.size());
    for (int i = 0; i < noeuds.nombre(); ++i) {
        const QString debut = Texte::Trim(Texte::Left(noeuds.noeud(i).Texte, longueur));
        if (debut.compare(cherche, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool ClicNoeud(Programme& p, BaseMedoc& base, int index, bool dciCoche, ChoixNoeud& choix, QString* erreur)
{
    ArbreMedicaments& a = p.ArbreMedicaments;
    choix = ChoixNoeud{};
    // A position outside the tree is no error: the previous choice stays and choix comes back
    // blank.
    if (!a.Noeuds.valide(index))
        return true;
    const NoeudArbre& n = a.Noeuds.noeud(index);
    p.OrdonnanceEnCours.ModeChoix = 0;
    // Counts from 1 while Selection counts from 0: a click on index 4 stores 5 and 4.
    a.NoeudChoisi = index + 1;
    a.Selection = index;

    // Must come before the tag tests: in the own list the tag is a number, and drug 1 would read
    // as the text "1" of a pharmacy entry.
    if (p.BasePharmacie.TypeBase == BaseLocale) {
        bool trouve = false;
        QString nom;
        QString posologie;
        if (!TablesMedicaments::lisMedicamentPropre(base, n.Tag.toInt(), trouve, nom, posologie, erreur))
            return false;
        // A row deleted meanwhile leaves both boxes as they were.
        if (trouve) {
            choix.changeNom = !nom.isNull();
            choix.TxtMedoc = nom;
            choix.changePoso = true;
            // A null posology becomes an empty text, which clears the box; a null name instead
            // leaves its box alone.
            choix.TxtPoso = posologie.isNull() ? QString(QLatin1String("")) : posologie;
        }
        return true;
    }

    const QString tag = n.Tag.toString();
    choix.changePoso = true;
    bool trouve = false;
    if (tag == TagPharmacie) {
        choix.pharmacie = true;
        choix.changeNom = true;
        choix.TxtMedoc = Texte::Trim(n.Texte);
        return TablesMedicaments::lisPosologieBiblio(base, choix.TxtMedoc, trouve, choix.TxtPoso, erreur);
    }
    choix.paquet = true;
    QStringList champs = tag.split(QLatin1Char('/'));
    // Padding guarantees four entries in ChampsTag, so at(0) below is valid even for an empty tag.
    while (champs.size() < 4)
        champs.append(QString());
    a.ChampsTag = champs.mid(0, 4);
    choix.changeNom = !dciCoche;
    if (!dciCoche)
        choix.TxtMedoc = Texte::Trim(n.Texte);
    return TablesMedicaments::lisPosologieVidal(base, a.ChampsTag.at(0), trouve, choix.TxtPoso, erreur);
}

bool RetireMarque(Programme& p, BaseMedoc& base, QString* erreur)
{
    ArbreMedicaments& a = p.ArbreMedicaments;
    bool retire = false;
    // The row goes first; if that fails or removes nothing, the node keeps its mark and still
    // matches the table.
    if (!TablesMedicaments::retireMedUtile(base, a.ChampsTag.value(0), retire, erreur) || !retire)
        return false;
    a.Noeuds.marque(a.Selection, false);
    return true;
}

} // namespace Arbre
