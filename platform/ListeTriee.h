#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

// A list kept in the order of a sorted list box: each entry is a text and one
// 32-bit item data. A new text goes to its sorted place (French order, letter
// case ignored, after the entries that compare equal); rewriting a text never
// moves it. Logic code keeps its lists with this, so they stay in the order
// the windows show. The current index follows its entry when others come and go.
class ListeTriee
{
public:
    struct Entree
    {
        QString texte;
        qint32 donnee = 0;
    };

    // French order without regard to letter case: <0, 0 or >0.
    static int compare(const QString& a, const QString& b);

    // Where `texte` goes among the `nombre` texts that `texteA` gives: after the
    // last one that does not sort after it (a binary search, as a sorted list
    // box does, so entries rewritten out of order do not stop it).
    static int placeTriee(int nombre, const std::function<QString(int)>& texteA, const QString& texte);
    // Puts entries in the order that adding them one by one would give them
    // (entries that compare equal keep their order), in one sort: for long
    // lists that logic code fills at once.
    static void trie(std::vector<Entree>& entrees);
    // The same order for texts alone: their positions in `textes`, in the
    // order adding them one by one would give them.
    static std::vector<size_t> ordreTrie(const std::vector<QStringView>& textes);

    // Inserts at the sorted place and returns the new entry's index.
    int ajoute(const QString& texte, qint32 donnee = 0);
    void retire(int index);
    void vide();

    int nombre() const { return static_cast<int>(m_entrees.size()); }
    QString texte(int index) const;
    void setTexte(int index, const QString& texte);
    qint32 donnee(int index) const;
    void setDonnee(int index, qint32 donnee);

    // First entry whose item data is `donnee`, -1 when none.
    int trouveDonnee(qint32 donnee) const;

    // -1 when no entry is chosen.
    int indexCourant() const { return m_courant; }
    void setIndexCourant(int index);

private:
    bool valide(int index) const { return index >= 0 && index < nombre(); }

    std::vector<Entree> m_entrees;
    int m_courant = -1;
};

// The entries of a long list, their texts one after the other in one string
// instead of a string each: thousands are read, sorted and searched without
// an allocation per entry.
struct EntreesGroupees
{
    struct Place
    {
        qsizetype debut = 0;
        qsizetype longueur = 0;
        qint32 donnee = 0;
    };
    QString textes;
    std::vector<Place> places;

    qsizetype nombre() const { return qsizetype(places.size()); }
    QStringView texte(qsizetype index) const;
    // Appends an entry whose text is what `textes` gained since `debut`.
    void termine(qsizetype debut, qint32 donnee);
    // Puts the entries in the order ListeTriee::trie gives; their texts stay
    // where they are, only their places move.
    void trie();
};
