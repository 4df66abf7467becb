#pragma once

#include "platform/ListeTriee.h"

#include <QComboBox>
#include <QListView>
#include <QListWidget>

#include <functional>
#include <vector>

// The sorted list box and sorted combo box of the windows. A new text goes to
// its sorted place (ListeTriee's order) and carries one 32-bit item data;
// rewriting a text never moves it. Like the list boxes the windows were drawn
// for, only choosing an entry (by the user or by setIndexCourant) fires the
// change signal: adding, rewriting and removing entries stay silent, and the
// chosen entry is dropped (index -1) when it is removed. Block the signals
// (QSignalBlocker) to choose an entry silently.

// List box: the change signal is currentRowChanged.
class ListeTrieeUi : public QListWidget
{
    Q_OBJECT
public:
    explicit ListeTrieeUi(QWidget* parent = nullptr);

    int ajoute(const QString& texte, qint32 donnee = 0);
    void retire(int index);
    void vide();
    // Replaces every entry, silently, by these in the order given: for a list
    // whose order the logic has settled (ListeTriee::trie), so that a long one
    // is not sorted again one entry at a time. Nothing is chosen afterwards.
    void remplit(const std::vector<ListeTriee::Entree>& entrees);

    int nombre() const { return count(); }
    QString texte(int index) const;
    void setTexte(int index, const QString& texte);
    qint32 donnee(int index) const;
    void setDonnee(int index, qint32 donnee);
    int trouveDonnee(qint32 donnee) const;

    int indexCourant() const { return currentRow(); }
    void setIndexCourant(int index);

protected:
    void focusInEvent(QFocusEvent* e) override;
};

// List box for lists of thousands of entries: they stay in one model that
// the view shows a screen at a time, instead of one widget item each. Same
// order, item data and signals as ListeTrieeUi; the change signal is
// currentRowChanged, a double click on an entry gives doubleClicked.
class ListeTrieeLongue : public QListView
{
    Q_OBJECT
public:
    explicit ListeTrieeLongue(QWidget* parent = nullptr);

    int ajoute(const QString& texte, qint32 donnee = 0);
    void retire(int index);
    void vide();
    // As ListeTrieeUi::remplit; the entries are moved in, not copied.
    void remplit(EntreesGroupees entrees);

    int nombre() const;
    QString texte(int index) const;
    qint32 donnee(int index) const;
    int trouveDonnee(qint32 donnee) const;
    // First entry whose text meets `condition`, -1 when none.
    int trouve(const std::function<bool(QStringView)>& condition) const;

    int indexCourant() const { return currentIndex().row(); }
    void setIndexCourant(int index);

    // From now on, entries shown whole, as ListeTrieeUi shows them: each as
    // wide as the widest, with a horizontal scroll bar once that is wider
    // than the list. Until then every entry takes the width of the last one,
    // and a longer text ends in an ellipsis.
    void montreEntreesEntieres();

signals:
    void currentRowChanged(int index);

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    class Modele;
    class Delegue;
    Modele* m_modele;
    Delegue* m_delegue = nullptr;
};

// Drop-down list: the change signal is currentIndexChanged.
class ComboTriee : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboTriee(QWidget* parent = nullptr);

    int ajoute(const QString& texte, qint32 donnee = 0);
    void retire(int index);
    void vide();

    int nombre() const { return count(); }
    QString texte(int index) const;
    void setTexte(int index, const QString& texte);
    qint32 donnee(int index) const;
    void setDonnee(int index, qint32 donnee);
    int trouveDonnee(qint32 donnee) const;

    int indexCourant() const { return currentIndex(); }
    void setIndexCourant(int index);
};

// The font of a drop-down list just made (its size never asked): the
// toolkit makes the box's pop-up list at once to give it the new font, and a
// window built hidden would make a list nobody opens yet. The pop-up list,
// made when first needed, takes the box's font then; a list already made,
// and a box the doctor types in, get it at once.
void donnePoliceListe(QComboBox* boite, const QFont& police);

// Drop-down list with a text part the doctor may type in: the box holds what
// was typed or chosen. Qt's editable boxes complete typed text with the
// first entry that begins with it ("1" typed would read "1/4") and take an
// entry that differs only in letter case; these never do. Choosing an entry
// fills the text as in any list. The change signal is currentTextChanged.
class ComboSaisie : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboSaisie(QWidget* parent = nullptr);
};
