#pragma once

#include <QString>

class CibleDessin;
class Programme;

// Draws the patient block (name, age or birth-date line, weight, date) of
// the current patient on the printer or on the page, without clearing it. A
// walk-in patient just identified whose birth date gives no age text is asked
// once, by an input box titled "Age"; a date typed there becomes his birth date.
void ImprimePatient(Programme& programme, CibleDessin& cible);

// The prompt of that question.
QString questionAge();
// A prescription date as the block prints it: "vendredi  15  mars  2024";
// a text that is not a date is printed as typed.
QString dateEnLettres(const QString& date);
