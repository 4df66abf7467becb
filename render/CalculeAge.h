#pragma once

#include <QDate>
#include <QString>

struct Options;

// The age text of a birth date, as the patient block prints it.
//
// A text that is not a date comes back unchanged, whatever the options; with
// neither AgeSurOrdo nor NaissanceSurOrdo the text is empty. Years and months
// count calendar months (days ignored); under one year the age is in days.
QString CalculeAge(const QString& naissance, const Options& options, const QDate& aujourdhui);

// A date as the user types it: d/m/yyyy (one or two digits for the day and
// the month), blanks around ignored; false for anything else or a day the
// calendar lacks.
bool lisDate(const QString& texte, QDate& date);
inline bool estDate(const QString& texte)
{
    QDate d;
    return lisDate(texte, d);
}
