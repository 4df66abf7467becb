#pragma once

#include <QDate>
#include <QString>

struct Options;

// The age text of a birth date, as the patient block prints it.
//
// A text that is not a date comes back unchanged, whatever the options; with
// neither AgeSurOrdo nor NaissanceSurOrdo the text is empty. Years and months
// count completed months; under one year the age is in days (months of 30
// days and the days left).
QString CalculeAge(const QString& naissance, const Options& options, const QDate& aujourdhui);
