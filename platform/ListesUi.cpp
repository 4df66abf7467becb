#include "platform/ListesUi.h"

#include "platform/ListeTriee.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr int roleDonnee = Qt::UserRole;

// Keeps a box from hearing that its font changed.
class SansAvisPolice : public QObject
{
protected:
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::FontChange; }
};

} // namespace

void donnePoliceListe(QComboBox* boite, const QFont& police)
{
    // The pop-up list is the box's own child window; a box the doctor types
    // in also places its text part for the font.
    bool avisUtile = boite->isEditable();
    for (QObject* enfant : boite->children())
        avisUtile = avisUtile || enfant->inherits("QComboBoxPrivateContainer");
    if (avisUtile) {
        boite->setFont(police);
        return;
    }
    SansAvisPolice filtre;
    boite->installEventFilter(&filtre);
    boite->setFont(police);
    boite->removeEventFilter(&filtre);
    // What the box does on the notice besides giving its list the font.
    boite->updateGeometry();
    boite->update();
}

ListeTrieeUi::ListeTrieeUi(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ListeTrieeUi::ajoute(const QString& texte, qint32 donnee)
{
    // Later additions search by halves, so they count on the rows being in this order. With rows
    // Ane, Bus, Car, adding "bus" gives 2, just after its equal.
    const int place = ListeTriee::placeTriee(
        count(), [this](int i) { return item(i)->text(); }, texte);
    // Made without a parent: given the list, the item would append itself at the end. insertItem
    // then hands it to the list, which owns it.
    auto* entree = new QListWidgetItem(texte);
    entree->setData(roleDonnee, donnee);
    // The chosen entry may move down one row: that is no new choice.
    const QSignalBlocker silence(this);
    insertItem(place, entree);
    return place;
}

void ListeTrieeUi::retire(int index)
{
    if (index < 0 || index >= count())
        return;
    // Read before the row goes, as taking it out changes the current row.
    const bool etaitCourante = index == currentRow();
    const QSignalBlocker silence(this);
    // takeItem gives up ownership, so the item must be deleted here.
    delete takeItem(index);
    // The view would otherwise choose a neighbour on its own.
    if (etaitCourante)
        setCurrentRow(-1);
}

void ListeTrieeUi::vide()
{
    const QSignalBlocker silence(this);
    clear();
}

// The order received is kept unchecked; a later ajoute searches in it, so it must already be the
// sorted one.
void ListeTrieeUi::remplit(const std::vector<ListeTriee::Entree>& entrees)
{
    const QSignalBlocker silence(this);
    // No repaint while rows are added one by one; turning updates on again repaints once.
    setUpdatesEnabled(false);
    clear();
    for (const ListeTriee::Entree& e : entrees) {
        auto* entree = new QListWidgetItem(e.texte);
        entree->setData(roleDonnee, e.donnee);
        addItem(entree);
    }
    setCurrentRow(-1);
    setUpdatesEnabled(true);
}

QString ListeTrieeUi::texte(int index) const
{
    const QListWidgetItem* entree = item(index);
    return entree ? entree->text() : QString();
}

void ListeTrieeUi::setTexte(int index, const QString& texte)
{
    if (QListWidgetItem* entree = item(index))
        entree->setText(texte);
}

qint32 ListeTrieeUi::donnee(int index) const
{
    const QListWidgetItem* entree = item(index);
    // 0 also stands for a row that does not exist, so it cannot be told from a stored 0.
    return entree ? entree->data(roleDonnee).toInt() : 0;
}

void ListeTrieeUi::setDonnee(int index, qint32 donnee)
{
    if (QListWidgetItem* entree = item(index))
        entree->setData(roleDonnee, donnee);
}

int ListeTrieeUi::trouveDonnee(qint32 donnee) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(roleDonnee).toInt() == donnee)
            return i;
    return -1;
}

void ListeTrieeUi::setIndexCourant(int index)
{
    // With three rows, 2 is chosen, while 3 or -5 clears the choice. The signal fires if the
    // current row really changes.
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

void ListeTrieeUi::focusInEvent(QFocusEvent* e)
{
    // Qt makes the first row current when the list gets the keyboard focus;
    // that would run the list's change handler although nothing was chosen.
    const bool sansChoix = currentRow() < 0;
    {
        // The base handler still has to run for the focus itself; a choice made earlier is left as
        // it was.
        const QSignalBlocker silence(this);
        QListWidget::focusInEvent(e);
        if (sansChoix && currentRow() >= 0)
            setCurrentRow(-1);
    }
}

// The entries of a long list; only the rows on screen are ever asked for.
class ListeTrieeLongue::Modele : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : nombre(); }
    // The view asks for the index of every row at each layout: made here
    // without asking the counts again through virtual calls.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override
    {
        return column == 0 && valide(row) && !parent.isValid() ? createIndex(row, 0) : QModelIndex();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(texte(index.row())) : QVariant();
    }

    int nombre() const { return int(m_entrees.nombre()); }
    bool valide(int index) const { return index >= 0 && index < nombre(); }
    QString texte(int index) const { return valide(index) ? m_entrees.texte(index).toString() : QString(); }
    QStringView vue(int index) const { return m_entrees.texte(index); }
    qint32 donnee(int index) const { return valide(index) ? m_entrees.places[size_t(index)].donnee : 0; }
    int trouve(const std::function<bool(QStringView)>& condition) const
    {
        for (int i = 0; i < nombre(); ++i)
            if (condition(m_entrees.texte(i)))
                return i;
        return -1;
    }

    int ajoute(const QString& texte, qint32 donnee)
    {
        const int place = ListeTriee::placeTriee(
            nombre(), [this](int i) { return this->texte(i); }, texte);
        // The begin and end calls must enclose the change: they let the view shift its current
        // index along with its entry.
        beginInsertRows({}, place, place);
        const qsizetype debut = m_entrees.textes.size();
        m_entrees.textes += texte;
        // The text goes to the end of the shared string and just its place is sorted in. With 10
        // characters stored, "Lyon" gets debut 10 and longueur 4, whatever its row.
        m_entrees.places.insert(m_entrees.places.begin() + place, {debut, texte.size(), donnee});
        endInsertRows();
        return place;
    }
    // Does no range check: the caller must pass a valid row, as ListeTrieeLongue::retire does.
    void retire(int index)
    {
        // Its text stays in the string until the next fill.
        beginRemoveRows({}, index, index);
        m_entrees.places.erase(m_entrees.places.begin() + index);
        endRemoveRows();
    }
    // One reset stands for the whole change; the view's old indexes are void afterwards.
    void remplit(EntreesGroupees entrees)
    {
        beginResetModel();
        m_entrees = std::move(entrees);
        endResetModel();
    }

private:
    EntreesGroupees m_entrees;
};

// The size of every entry of a list whose entries are shown whole: the
// size the view gives the widest. The texts are first sized by the sum of
// their characters' advances (read once for the font): a whole text is as
// wide, or narrower where the font kerns a pair (hardly ever wider). The widest
// that way are then measured as the view measures an entry, until none
// left can be wider than one measured. When too many texts come that close
// to the widest (thousands of alike names), the width of the first one not
// measured, as its characters give it, stands for them: at most a few
// pixels wider than the widest entry, never narrower.
class ListeTrieeLongue::Delegue : public QStyledItemDelegate
{
public:
    Delegue(const Modele& modele, QObject* parent) : QStyledItemDelegate(parent), m_modele(modele)
    {
        // The entries change: the widest is to be found again.
        const auto oublie = [this] { m_connue = false; };
        connect(&modele, &QAbstractItemModel::rowsAboutToBeInserted, this, oublie);
        connect(&modele, &QAbstractItemModel::rowsAboutToBeRemoved, this, oublie);
        connect(&modele, &QAbstractItemModel::modelAboutToBeReset, this, oublie);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const LaPlusLarge& l = laPlusLarge(option.font);
        QSize taille = QStyledItemDelegate::sizeHint(option, l.ligne >= 0 ? m_modele.index(l.ligne) : index);
        taille.rwidth() += l.enPlus;
        return taille;
    }

private:
    static constexpr char16_t Avances = 0x180;
    static constexpr size_t MesuresAuPlus = 64;

    struct LaPlusLarge
    {
        int ligne = -1;
        int enPlus = 0;
    };

    const LaPlusLarge& laPlusLarge(const QFont& police) const
    {
        if (m_connue && police == m_police)
            return m_plusLarge;
        if (!(police == m_police) || m_avances.empty()) {
            m_police = police;
            m_avances.assign(Avances, -1);
        }
        const QFontMetricsF mesure(police);
        std::vector<std::pair<qreal, int>> estimees;
        estimees.reserve(size_t(m_modele.nombre()));
        for (int i = 0; i < m_modele.nombre(); ++i) {
            qreal largeur = 0;
            for (const QChar c : m_modele.vue(i)) {
                if (c.unicode() >= Avances) {
                    largeur += mesure.horizontalAdvance(c);
                    continue;
                }
                qreal& avance = m_avances[c.unicode()];
                if (avance < 0)
                    avance = mesure.horizontalAdvance(c);
                largeur += avance;
            }
            estimees.push_back({largeur, i});
        }
        const size_t premieres = std::min(estimees.size(), MesuresAuPlus + 1);
        std::partial_sort(estimees.begin(), estimees.begin() + qsizetype(premieres), estimees.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        m_plusLarge = {};
        qreal meilleure = -1;
        for (size_t k = 0; k < premieres; ++k) {
            const auto& [estimee, ligne] = estimees[k];
            if (m_plusLarge.ligne >= 0 && estimee <= meilleure)
                break;
            if (k == MesuresAuPlus) {
                m_plusLarge.enPlus = int(std::ceil(estimee - meilleure));
                break;
            }
            const qreal largeur = mesure.horizontalAdvance(m_modele.vue(ligne).toString());
            if (largeur > meilleure) {
                meilleure = largeur;
                m_plusLarge.ligne = ligne;
            }
        }
        m_connue = true;
        return m_plusLarge;
    }

    const Modele& m_modele;
    mutable bool m_connue = false;
    mutable LaPlusLarge m_plusLarge;
    mutable QFont m_police;
    mutable std::vector<qreal> m_avances;
};

ListeTrieeLongue::ListeTrieeLongue(QWidget* parent) : QListView(parent), m_modele(new Modele(this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // One line of one font per entry: the view need not measure them all.
    setUniformItemSizes(true);
    setModel(m_modele);
    // Must follow setModel, which creates the selection model used here. The signal is relayed as
    // the widget's own, so blocking the widget silences it while model and selection keep working.
    // With no current entry, row() gives -1.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& courant) { emit currentRowChanged(courant.row()); });
}

int ListeTrieeLongue::ajoute(const QString& texte, qint32 donnee)
{
    // The chosen entry may move down one row: that is no new choice.
    const QSignalBlocker silence(this);
    return m_modele->ajoute(texte, donnee);
}

void ListeTrieeLongue::montreEntreesEntieres()
{
    if (m_delegue)
        return;
    m_delegue = new Delegue(*m_modele, this);
    setItemDelegate(m_delegue);
}

void ListeTrieeLongue::retire(int index)
{
    if (index < 0 || index >= nombre())
        return;
    const bool etaitCourante = index == indexCourant();
    const QSignalBlocker silence(this);
    m_modele->retire(index);
    // The view would otherwise choose a neighbour on its own.
    if (etaitCourante)
        selectionModel()->clear();
}

void ListeTrieeLongue::vide()
{
    // An empty fill also drops the texts that removed entries left in the string.
    remplit({});
}

void ListeTrieeLongue::remplit(EntreesGroupees entrees)
{
    const QSignalBlocker silence(this);
    m_modele->remplit(std::move(entrees));
    // Clears both the selection and the current index, which Qt keeps separately.
    selectionModel()->clear();
}

int ListeTrieeLongue::nombre() const
{
    return m_modele->nombre();
}

QString ListeTrieeLongue::texte(int index) const
{
    return m_modele->texte(index);
}

qint32 ListeTrieeLongue::donnee(int index) const
{
    return m_modele->donnee(index);
}

int ListeTrieeLongue::trouveDonnee(qint32 donnee) const
{
    for (int i = 0; i < nombre(); ++i)
        if (m_modele->donnee(i) == donnee)
            return i;
    return -1;
}

int ListeTrieeLongue::trouve(const std::function<bool(QStringView)>& condition) const
{
    return m_modele->trouve(condition);
}

void ListeTrieeLongue::setIndexCourant(int index)
{
    if (index >= 0 && index < nombre())
        setCurrentIndex(m_modele->index(index));
    else
        selectionModel()->clear();
}

void ListeTrieeLongue::focusInEvent(QFocusEvent* e)
{
    // As ListeTrieeUi: the keyboard focus chooses nothing.
    const bool sansChoix = indexCourant() < 0;
    const QSignalBlocker silence(this);
    QListView::focusInEvent(e);
    if (sansChoix && indexCourant() >= 0)
        selectionModel()->clear();
}

ComboTriee::ComboTriee(QWidget* parent) : QComboBox(parent) {}

int ComboTriee::ajoute(const QString& texte, qint32 donnee)
{
    const int place = ListeTriee::placeTriee(
        count(), [this](int i) { return itemText(i); }, texte);
    // Inserting into an empty combo box makes row 0 current, hence the reading beforehand. An
    // existing choice follows its entry: current 2 becomes 3 after an insertion at 0.
    const int avant = currentIndex();
    const QSignalBlocker silence(this);
    // The third argument is stored as user data, where itemData finds it.
    insertItem(place, texte, donnee);
    // A combo box chooses its first entry by itself; the lists stay unchosen
    // until code or the user chooses.
    if (avant < 0)
        setCurrentIndex(-1);
    return place;
}

void ComboTriee::retire(int index)
{
    if (index < 0 || index >= count())
        return;
    const bool etaitCourante = index == currentIndex();
    const QSignalBlocker silence(this);
    removeItem(index);
    if (etaitCourante)
        setCurrentIndex(-1);
}

void ComboTriee::vide()
{
    const QSignalBlocker silence(this);
    clear();
}

QString ComboTriee::texte(int index) const
{
    return index >= 0 && index < count() ? itemText(index) : QString();
}

void ComboTriee::setTexte(int index, const QString& texte)
{
    if (index >= 0 && index < count())
        setItemText(index, texte);
}

qint32 ComboTriee::donnee(int index) const
{
    return index >= 0 && index < count() ? itemData(index).toInt() : 0;
}

void ComboTriee::setDonnee(int index, qint32 donnee)
{
    if (index >= 0 && index < count())
        setItemData(index, donnee);
}

int ComboTriee::trouveDonnee(qint32 donnee) const
{
    // With duplicates the lowest row wins.
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toInt() == donnee)
            return i;
    return -1;
}

void ComboTriee::setIndexCourant(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

ComboSaisie::ComboSaisie(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Without a completer the box also matches its entries case-sensitively
    // when the text is confirmed (Return, focus leaving).
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
}
