#include "platform/ListesUi.h"

#include "platform/ListeTriee.h"

#include <QFocusEvent>
#include <QSignalBlocker>

namespace {

constexpr int roleDonnee = Qt::UserRole;

} // namespace

ListeTrieeUi::ListeTrieeUi(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
}

int ListeTrieeUi::ajoute(const QString& texte, qint32 donnee)
{
    const int place = ListeTriee::placeTriee(
        count(), [this](int i) { return item(i)->text(); }, texte);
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
    const bool etaitCourante = index == currentRow();
    const QSignalBlocker silence(this);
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

void ListeTrieeUi::remplit(const std::vector<ListeTriee::Entree>& entrees)
{
    const QSignalBlocker silence(this);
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
    setCurrentRow(index >= 0 && index < count() ? index : -1);
}

void ListeTrieeUi::focusInEvent(QFocusEvent* e)
{
    // Qt makes the first row current when the list gets the keyboard focus;
    // that would run the list's change handler although nothing was chosen.
    const bool sansChoix = currentRow() < 0;
    {
        const QSignalBlocker silence(this);
        QListWidget::focusInEvent(e);
        if (sansChoix && currentRow() >= 0)
            setCurrentRow(-1);
    }
}

ComboTriee::ComboTriee(QWidget* parent) : QComboBox(parent) {}

int ComboTriee::ajoute(const QString& texte, qint32 donnee)
{
    const int place = ListeTriee::placeTriee(
        count(), [this](int i) { return itemText(i); }, texte);
    const int avant = currentIndex();
    const QSignalBlocker silence(this);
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
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toInt() == donnee)
            return i;
    return -1;
}

void ComboTriee::setIndexCourant(int index)
{
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}
