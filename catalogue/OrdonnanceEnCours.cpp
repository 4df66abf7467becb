/*
 * Ties the line stores to the printing-order lists: a new line's slot becomes its entry's item
 * data, and reading goes back from entry to slot to line.
 */
#include "catalogue/OrdonnanceEnCours.h"

int OrdonnanceEnCours::ajouteLigne(int zone, const LigneOrdo& ligne, const QString& entree)
{
    QList<LigneOrdo>& store = lignes(zone);
    int& nombre = zone == 2 ? NbLignesZone2 : NbLignesZone1;
    const int slot = nombre;
    // The counter, not the store's size, picks the slot: with a counter of 3 the line goes to slot
    // 3, overwriting whatever a longer store holds there.
    if (store.size() <= slot)
        store.resize(slot + 1);
    store[slot] = ligne;
    nombre = slot + 1;
    liste(zone).ajoute(entree, slot);
    return slot;
}

const LigneOrdo* OrdonnanceEnCours::ligneDeEntree(int zone, int index) const
{
    const ListeZone& l = liste(zone);
    if (index < 0 || index >= l.nombre())
        return nullptr;
    const qint32 slot = l.donnee(index);
    const QList<LigneOrdo>& store = lignes(zone);
    const int nombre = zone == 2 ? NbLignesZone2 : NbLignesZone1;
    if (slot < 0 || slot >= nombre || slot >= store.size())
        return nullptr;
    return &store[slot];
}

void OrdonnanceEnCours::videLignes()
{
    LignesZone1.clear();
    LignesZone2.clear();
    NbLignesZone1 = 0;
    NbLignesZone2 = 0;
    LstChoix1.vide();
    LstChoix2.vide();
}
