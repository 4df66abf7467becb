#pragma once

#include <QDate>
#include <QList>
#include <QString>

class CibleDessin;
class Programme;
struct LigneOrdo;

// Draws the body of the page on the printer or on PctOrdo, below the patient
// block: the lines of the zone lists in their order (titles with their marks
// and wrapped within the line length, numbering across both zones,
// posologies wrapped), the two ALD heading
// blocks while "Ordonnance ALD" is ticked, the drug count box, and the footer
// (header row 22, when there is one and a working base is set). For a shown
// certificate it draws only the footer. Sets HauteurPage and, for a
// prescription, LigneJournal. Never clears the target. False when an entry
// refers to no line of its zone: the drawing stops there, the journal line is
// still built from what was drawn.
bool ImprimePrescriptions(Programme& programme, CibleDessin& cible);

// The journal line of a printed prescription: the date, the name without
// civility, the birth date, then the line texts without their blanks, joined
// by "*". Line ends and "*" in any field become blanks, so the line stays one
// line of the same fields.
QString composeLigneJournal(const QDate& date, const QString& nomSeul, const QString& naissance,
                            const QList<QString>& textes);

// A title's text as printed, without its "#" marks.
QString texteSansMarques(const QString& titre);
