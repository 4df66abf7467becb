/*
 * Keeps a flat Qt list model over a vector of entries: each change to the vector is bracketed by
 * the matching begin and end calls, so attached views stay in step. The chosen index m_courant is
 * then corrected to keep naming the same entry, or becomes -1 when that entry goes. Positions
 * outside the list are clamped on insertion and as a move's destination; elsewhere they are
 * ignored or read as an empty value.
 */
#include "catalogue/ListeZone.h"

#include <algorithm>

ListeZone::ListeZone(QObject* parent) : QAbstractListModel(parent) {}

int ListeZone::ajoute(const QString& texte, qint32 donnee)
{
    insere(nombre(), texte, donnee);
    return nombre() - 1;
}

void ListeZone::insere(int index, const QString& texte, qint32 donnee)
{
    index = std::clamp(index, 0, nombre());
    beginInsertRows(QModelIndex(), index, index);
    m_entrees.insert(m_entrees.begin() + index, Entree{texte, donnee});
    endInsertRows();
    // An entry placed at or before the chosen one pushes it down: with m_courant 2, inserting at 2
    // makes it 3. No choice (-1) stays below every index.
    if (m_courant >= index)
        ++m_courant;
}

void ListeZone::retire(int index)
{
    if (!valide(index))
        return;
    beginRemoveRows(QModelIndex(), index, index);
    m_entrees.erase(m_entrees.begin() + index);
    endRemoveRows();
    if (m_courant == index)
        m_courant = -1;
    else if (m_courant > index)
        --m_courant;
}

void ListeZone::deplace(int de, int vers)
{
    if (!valide(de))
        return;
    vers = std::clamp(vers, 0, nombre() - 1);
    if (vers == de)
        return;
    // Qt counts the destination before the entry leaves.
    beginMoveRows(QModelIndex(), de, de, QModelIndex(), vers > de ? vers + 1 : vers);
    // Copied before the erase destroys it. Moving 1 to 3 in A B C D leaves A C D, then A C D B; Qt
    // was told 4.
    const Entree e = m_entrees[de];
    m_entrees.erase(m_entrees.begin() + de);
    m_entrees.insert(m_entrees.begin() + vers, e);
    endMoveRows();
    if (m_courant == de)
        m_courant = vers;
    else if (de < m_courant && m_courant <= vers)
        --m_courant;
    else if (vers <= m_courant && m_courant < de)
        ++m_courant;
}

void ListeZone::vide()
{
    beginResetModel();
    m_entrees.clear();
    m_courant = -1;
    endResetModel();
}

QString ListeZone::texte(int index) const
{
    return valide(index) ? m_entrees[index].texte : QString();
}

qint32 ListeZone::donnee(int index) const
{
    return valide(index) ? m_entrees[index].donnee : 0;
}

void ListeZone::setIndexCourant(int index)
{
    m_courant = valide(index) ? index : -1;
}

int ListeZone::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : nombre();
}

QVariant ListeZone::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !valide(index.row()))
        return {};
    if (role == Qt::DisplayRole)
        return m_entrees[index.row()].texte;
    if (role == Qt::UserRole)
        return m_entrees[index.row()].donnee;
    return {};
}
