#pragma once

#include "catalogue/LigneOrdo.h"
#include "platform/Dialogues.h"

#include <QString>

class Programme;
struct BoitesChoix;

// Working on the lines already in the zone lists: selecting one, taking it
// back into the chosen-drug boxes and putting it back in its place, moving
// it, dragging it to the other zone, blank lines. The drug window's own
// controls (focus, label, cursors) are the window's; these work on the
// prescription and the window variables of OrdonnanceEnCours.

// The move buttons for a list of n lines whose line i is selected.
struct Fleches
{
    bool haut = false;
    bool bas = false;
};
Fleches MontreFleches(int n, int i);

// What the chosen-drug boxes show of a line: "#" for a blank line.
LigneOrdo LigneAffichee(const LigneOrdo& ligne);

// A line taken back is never lost: whatever would overwrite the boxes first
// puts it back at its place, with the boxes' text (its old text when the
// name box was emptied). True when a line went back; `zone` and `place`
// then tell where it stands.
bool RemetLigneReprise(Programme& programme, const QString& txtMedoc, const QString& txtPoso,
                       int* zone = nullptr, int* place = nullptr);

// A press on the list of zone z: the boxes are first freed of a line taken
// back (which may shift the pressed place by one); ModeChoix becomes 2; with
// a line at `index`, it becomes the zone's selection and `boites` gets what
// the boxes show. Returns the place finally selected, -1 for none.
int SelectionneLigne(Programme& programme, int zone, int index, const QString& txtMedoc,
                     const QString& txtPoso, LigneOrdo* boites);

// A double-click on line `index` of zone z: the line leaves its list for the
// boxes (`boites`, the key into `cle`), keeping its slot and place for the
// put-back. False, and nothing changed, when there is no such line.
bool ReprendLigne(Programme& programme, int zone, int index, LigneOrdo* boites);

// The put-back: the line taken back returns to its own zone, at its place and
// in its slot, with the boxes' text and its old key; ModeChoix becomes 0.
// Returns the place it stands at.
int RemetLigne(Programme& programme, const QString& txtMedoc, const QString& txtPoso);

// Moves the selected line of zone ZoneSelection one place down or up. False,
// with nothing moved, when it stands last (down) or first (up).
bool DeplaceLigne(Programme& programme, bool versLeBas);

// Drops the selected line of ZoneSelection on zone `zoneCible`: it goes to
// the end of that zone in a new slot, its entry text unchanged, and leaves
// its own list. False, with nothing moved, on its own zone.
bool DeposeLigne(Programme& programme, int zoneCible);

// Appends a blank line to zone z.
void AjouteSaut(Programme& programme, int zone);

// The zone of an add in two-zone mode: 1 (Yes), 2 (No), 0 (Cancel).
int DemandeZone(Programme& programme, Dialogues::Icone icone);
inline const QString QuestionZone = QStringLiteral("Zone ALD, tapez oui.\n\nZone non ALD, tapez non.");

// The help on the formatting marks.
QString TexteAideMarques();
