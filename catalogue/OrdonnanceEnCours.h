#pragma once

#include "catalogue/LigneOrdo.h"
#include "catalogue/ListeZone.h"
#include "catalogue/SelectionLignes.h"

#include <QList>

// The prescription being composed: a store of lines per zone, and the two
// zone lists that give the printing order. An entry's item data is the slot
// of its line in its zone's store; slots are never reused, moved or freed
// until the prescription is emptied, so a line that leaves a list leaves its
// slot behind. Counters are plain int: they count the user's lines.
class OrdonnanceEnCours
{
public:
    OrdonnanceEnCours() = default;
    OrdonnanceEnCours(const OrdonnanceEnCours&) = delete;
    OrdonnanceEnCours& operator=(const OrdonnanceEnCours&) = delete;

    QList<LigneOrdo> LignesZone1;
    QList<LigneOrdo> LignesZone2;
    int NbLignesZone1 = 0;
    int NbLignesZone2 = 0;
    // Drug lines per zone, as the last "Créer Ordonnance" counted them.
    int NbMedZone1 = 0;
    int NbMedZone2 = 0;
    ListeZone LstChoix1;
    ListeZone LstChoix2;

    // "Ordonnance ALD": two zones while ticked. Unticking only hides zone 2.
    bool ChkALD = false;
    // "Imprimer duplicata", "Imprimer triplicata": at most one is ticked.
    bool ChkDup = false;
    bool ChkTri = false;
    // What the chosen-drug boxes hold: 0 a tree entry or typed text, 1 a line
    // taken back for editing, 2 a line merely selected in a zone list.
    int ModeChoix = 0;
    // The line pressed, taken back or dragged.
    SelectionLignes Selection;

    // Zone 1 or 2 (anything else is zone 1).
    QList<LigneOrdo>& lignes(int zone) { return zone == 2 ? LignesZone2 : LignesZone1; }
    const QList<LigneOrdo>& lignes(int zone) const { return zone == 2 ? LignesZone2 : LignesZone1; }
    ListeZone& liste(int zone) { return zone == 2 ? LstChoix2 : LstChoix1; }
    const ListeZone& liste(int zone) const { return zone == 2 ? LstChoix2 : LstChoix1; }

    // Stores the line in the zone's next slot and appends its entry at the
    // end of the zone's list; returns the slot.
    int ajouteLigne(int zone, const LigneOrdo& ligne, const QString& entree);
    // The line of the zone list's entry `index`; null when the entry refers
    // to no slot of its zone.
    const LigneOrdo* ligneDeEntree(int zone, int index) const;
    // Empties both stores and both lists; the counts become 0.
    void videLignes();
};
