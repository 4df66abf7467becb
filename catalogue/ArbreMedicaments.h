#pragma once

#include "catalogue/TablesMedicaments.h"

#include <QAbstractListModel>
#include <QColor>
#include <QStringList>
#include <QVariant>

#include <functional>

class BaseMedoc;
class Programme;
struct LiaisonVidal;

// One node of the drug tree. Every node is a top-level node.
struct NoeudArbre
{
    QString Texte; // shown whole
    int Image = 0;
    int ImageChoisie = 0;
    // A pack: its TagNoeud text; a personal-pharmacy entry: the text "1"; a
    // drug of the own list: its number num.
    QVariant Tag;
    // The "used" mark of a pack already prescribed.
    bool Gras = false;
    QColor Couleur; // invalid: the tree's own colours
    QColor Fond;
};

// The nodes of a fill, in the order they were added. Shared until one of them
// changes: a fill that gives the same nodes again copies nothing.
using ListeNoeuds = QList<NoeudArbre>;

// The nodes of the drug tree, in the order they were added. The window's tree
// view presents it. Display role: the text; the roles below for the rest.
class ModeleArbre : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RoleImage = Qt::UserRole, RoleImageChoisie, RoleTag, RoleCle };

    explicit ModeleArbre(QObject* parent = nullptr);

    // Replaces every node at once.
    void remplace(ListeNoeuds noeuds);
    void vide();
    int nombre() const { return static_cast<int>(m_noeuds.size()); }
    const NoeudArbre& noeud(int index) const { return m_noeuds.at(index); }
    // A node's key: "P" and its place in the fill, from 0 ("P0", "P1", ...);
    // every fill numbers its nodes afresh, in the order it adds them.
    static QString cle(int index) { return QStringLiteral("P") + QString::number(index); }
    bool valide(int index) const { return index >= 0 && index < nombre(); }
    // The "used" mark on one node: bold with its colours, or plain black on white.
    void marque(int index, bool utilise);
    // Takes one node out; the others keep their keys and order.
    void retire(int index);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    ListeNoeuds m_noeuds;
};

// The state of the drug tree, for the whole run.
struct ArbreMedicaments
{
    ArbreMedicaments() = default;
    ArbreMedicaments(const ArbreMedicaments&) = delete;
    ArbreMedicaments& operator=(const ArbreMedicaments&) = delete;

    // No node chosen: a value no position can take, so that node 100 of a
    // long list counts as chosen like any other.
    static constexpr int AucunNoeud = -1;

    // 1-based position of the node last clicked.
    int NoeudChoisi = AucunNoeud;
    // 0 never filled, 1 a refill is due at the next activation of the drug
    // window, 2 filled by an activation.
    quint8 EtatArbre = 0;
    // CIP, pack id, product id, price of the pack last clicked.
    QStringList ChampsTag{QString(), QString(), QString(), QString()};
    ModeleArbre Noeuds;
    // The tree's selected node (0-based), -1 when none; the window keeps
    // its view in step with it.
    int Selection = -1;
    // The own list as the last fill read it, and the nodes made of it: a
    // list that has not changed gives the same nodes again without being
    // decoded or sorted.
    TablesMedicaments::ListePropreLue ListeLue;
    ListeNoeuds NoeudsListe;
};

namespace Arbre {

// Pictures of the tree's image list.
constexpr int ImagePaquet = 1;
constexpr int ImagePharmacie = 2;
constexpr int ImagePaquetChoisi = 3;
constexpr int ImagePharmacieChoisie = 4;

// Colours of a pack already prescribed.
inline const QColor CouleurUtilise{3, 75, 162};
inline const QColor FondUtilise{249, 237, 160};

// The page filters of the drug database search.
constexpr int PagesVidal = 64;
constexpr int PagesSaumon = 128;
constexpr int PagesToutes = 255;
QList<qint32> codesPages(int filtrePages);
// Market-status codes of every search.
QList<qint32> codesStatuts();
// A search shows the first page only, of at most this many packs.
constexpr int TaillePage = 50;

// The tag of a pack: CIP (as a whole number, leading zeros and blanks
// dropped), pack id, product id, public price (French short form), joined
// by "/".
QString TagNoeud(const QString& cip, qint32 idPaquet, qint32 idProduit, float prix);

// A pack as the drug database search gives it.
struct PaquetVidal
{
    QString cip;
    qint32 id = 0;
    QString nom;
    qint32 idProduit = 0;
    float prix = 0;
};
// The name search of the drug database: text as given, page codes, status
// codes, page 1 of TaillePage packs.
using RecherchePaquets = std::function<QList<PaquetVidal>(const QString& texte, const QList<qint32>& pages,
                                                          const QList<qint32>& statuts)>;

// The search through the binding's API: page 1 of TaillePage packs, each
// pack's fields read and every handle released. Nothing found without an API.
RecherchePaquets rechercheVidal(LiaisonVidal& liaison);

enum class Source { ListePropre, RechercheVidal, Pharmacie };
// The own list for "BIP"; otherwise the search when the trimmed text is not
// empty, the personal pharmacy when it is.
Source sourceDe(const QString& typeBase, const QString& texteRecherche);

// The fill of the tree from nothing, as far as the data go: no node chosen,
// no node selected, Medoc.mdb of the working base opened, then the
// nodes of the source. False with the reason when the base cannot be read;
// the tree is then empty.
bool Remplit(Programme& programme, BaseMedoc& base, const QString& texteRecherche,
             const RecherchePaquets& recherche, QString* erreur = nullptr);

// First node, from the top, whose text cut to the length of the trimmed search
// text and trimmed equals that text, letter case aside; -1 when none. An
// empty text finds the first node.
int chercheNoeud(const ModeleArbre& noeuds, const QString& texteRecherche);

// What a click on a node puts in the chosen-drug boxes.
struct ChoixNoeud
{
    bool paquet = false;    // a pack of the drug database
    bool pharmacie = false; // an entry of the personal pharmacy in a drug database base
    // The name box takes TxtMedoc (false: the own list's row has no name, or
    // the common name is asked for and the window fills it in).
    bool changeNom = false;
    QString TxtMedoc;
    // The posology box takes TxtPoso (false: the own list's row is gone).
    bool changePoso = false;
    QString TxtPoso;
};
// The node click on node `index`: no node chosen becomes this node, a pack's
// tag is split into ChampsTag, and the stored name and posology are read
// (personal pharmacy by title, pack by CIP, own list by num). `dciCoche`:
// "Prescrire en DCI" is ticked, the name of a pack is then left to the
// common-name query. False only when the base fails.
bool ClicNoeud(Programme& programme, BaseMedoc& base, int index, bool dciCoche, ChoixNoeud& choix,
               QString* erreur = nullptr);

// The removal of the "used" mark of the selected pack: its first MedUtile row
// goes and the node turns plain. False when nothing was removed.
bool RetireMarque(Programme& programme, BaseMedoc& base, QString* erreur = nullptr);

} // namespace Arbre
