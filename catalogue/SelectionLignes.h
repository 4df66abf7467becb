#pragma once

#include <QString>

// The drug window's variables about the line last pressed in a zone list,
// the line taken back for editing, and the line being dragged.
struct SelectionLignes
{
    // Zone, 1 or 2, of the line last pressed.
    int ZoneSelection = 0;
    // Place (list index) of the line last pressed in each zone; also where a
    // line taken back from that zone returns.
    int IndexSelection1 = 0;
    int IndexSelection2 = 0;
    // Slot of that line, carried along when it moves.
    int SlotSelection1 = 0;
    int SlotSelection2 = 0;
    // Slot of the line taken back from each zone.
    int SlotRepris1 = 0;
    int SlotRepris2 = 0;
    // Key of the line taken back (the name box's tag).
    QString CleReprise;
    // Visible text of the pressed line, the label of a drag.
    QString TexteGlisse;

    int& index(int zone) { return zone == 2 ? IndexSelection2 : IndexSelection1; }
    int& slot(int zone) { return zone == 2 ? SlotSelection2 : SlotSelection1; }
    int& slotRepris(int zone) { return zone == 2 ? SlotRepris2 : SlotRepris1; }
};
