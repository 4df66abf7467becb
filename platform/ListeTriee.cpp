#include "platform/ListeTriee.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

const QCollator& collateur()
{
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::French, QLocale::France));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

} // namespace

int ListeTriee::compare(const QString& a, const QString& b)
{
    return collateur().compare(a, b);
}

int ListeTriee::placeTriee(int nombre, const std::function<QString(int)>& texteA, const QString& texte)
{
    int bas = 0;
    int haut = nombre;
    while (bas < haut) {
        const int milieu = bas + (haut - bas) / 2;
        if (compare(texte, texteA(milieu)) < 0)
            haut = milieu;
        else
            bas = milieu + 1;
    }
    return bas;
}

void ListeTriee::trie(std::vector<Entree>& entrees)
{
    // One collation key per entry, instead of one collation per comparison.
    struct Cle
    {
        QCollatorSortKey cle;
        size_t rang;
    };
    std::vector<Cle> cles;
    cles.reserve(entrees.size());
    for (size_t i = 0; i < entrees.size(); ++i)
        cles.push_back({collateur().sortKey(entrees[i].texte), i});
    std::stable_sort(cles.begin(), cles.end(),
                     [](const Cle& a, const Cle& b) { return a.cle.compare(b.cle) < 0; });
    std::vector<Entree> triees;
    triees.reserve(entrees.size());
    for (const Cle& c : cles)
        triees.push_back(std::move(entrees[c.rang]));
    entrees = std::move(triees);
}

int ListeTriee::ajoute(const QString& texte, qint32 donnee)
{
    const int place = placeTriee(
        nombre(), [this](int i) { return m_entrees[static_cast<size_t>(i)].texte; }, texte);
    m_entrees.insert(m_entrees.begin() + place, Entree{texte, donnee});
    if (m_courant >= place)
        ++m_courant;
    return place;
}

void ListeTriee::retire(int index)
{
    if (!valide(index))
        return;
    m_entrees.erase(m_entrees.begin() + index);
    if (m_courant == index)
        m_courant = -1;
    else if (m_courant > index)
        --m_courant;
}

void ListeTriee::vide()
{
    m_entrees.clear();
    m_courant = -1;
}

QString ListeTriee::texte(int index) const
{
    return valide(index) ? m_entrees[static_cast<size_t>(index)].texte : QString();
}

void ListeTriee::setTexte(int index, const QString& texte)
{
    if (valide(index))
        m_entrees[static_cast<size_t>(index)].texte = texte;
}

qint32 ListeTriee::donnee(int index) const
{
    return valide(index) ? m_entrees[static_cast<size_t>(index)].donnee : 0;
}

void ListeTriee::setDonnee(int index, qint32 donnee)
{
    if (valide(index))
        m_entrees[static_cast<size_t>(index)].donnee = donnee;
}

int ListeTriee::trouveDonnee(qint32 donnee) const
{
    for (int i = 0; i < nombre(); ++i)
        if (m_entrees[static_cast<size_t>(i)].donnee == donnee)
            return i;
    return -1;
}

void ListeTriee::setIndexCourant(int index)
{
    m_courant = valide(index) ? index : -1;
}
