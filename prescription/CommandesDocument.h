#pragma once

#include <QString>

class Programme;

// The prescription window's document commands as they act on the program's
// state; the window adds what only its own controls do.

// The scroll bar's maximum for a client area `hauteurClienteMm` high: what
// of the 297 mm page lies below it, rounded to the nearest whole millimetre
// (halves to the even one). A client area taller than the page has nothing
// to scroll: 0.
int MaximumDefilement(double hauteurClienteMm);

// Today in the date format of the prescription.
QString DateDuJour(Programme& programme);

// True when a doctor is chosen; otherwise says to choose one first.
bool MedecinChoisi(Programme& programme);

// Redraws the page for the document shown: the prescription (state 0), the
// certificate (state 1, drawn only while the hand-over file exists) or
// nothing at all (state 2: the page stays as it is).
void RedessineApercu(Programme& programme);
// The prescription drawing: page cleared, patient block, lines.
void DessinePrescription(Programme& programme);

// "Date": asks the prescription date until the answer is empty, "0" or ten
// characters long. Empty: today, nothing redrawn; "0": no date. Returns
// true when the page must be redrawn.
bool DemandeDate(Programme& programme);

// What "Nouvelle" empties in the program's state: the hand-over file, the
// current patient (its mode stays), the lines, the interaction count, the
// memorised mark; the date becomes today and the page is cleared, at its top.
void VideDocument(Programme& programme);
