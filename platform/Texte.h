#pragma once

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>

#include <optional>

// Text helpers the program relies on: the Windows Western code page of its
// files, and the number and string conventions its settings were written with.
namespace Texte {

// Windows-1252. Every character of the code page round-trips; a character
// outside it becomes "?".
QByteArray versWindows1252(const QString& texte);
QString depuisWindows1252(const QByteArray& octets);
bool estWindows1252(QChar c);
bool estEntierementWindows1252(const QString& texte);

// --- Numbers and strings as the settings were written ---

// The leading number of a text: blanks skipped, "." as the decimal point,
// 0 when the text holds no number or one beyond the range of a double.
double Val(const QString& texte);

// Conversion to a whole number, rounding half to even (2.5 -> 2, 3.5 -> 4);
// empty when the rounded value lies outside [min, max].
std::optional<qint64> arrondiEntier(double valeur, qint64 min, qint64 max);
std::optional<quint8> versOctet(double valeur);   // 0..255
std::optional<qint16> versEntier(double valeur);  // -32768..32767
std::optional<qint32> versLong(double valeur);    // 32-bit signed

// Trims blanks (spaces only; tabs and line ends are kept).
QString Trim(const QString& texte);
QString LTrim(const QString& texte);
QString RTrim(const QString& texte);

// Left, right and middle of a text; lengths beyond the text are accepted.
// Mid counts from 1; a negative length means "to the end".
QString Left(const QString& texte, int n);
QString Right(const QString& texte, int n);
QString Mid(const QString& texte, int debut, int longueur = -1);

// A number printed alone in a line file: a blank (or "-") before it and one
// blank after it: 3 -> " 3 ", -3 -> "-3 ".
QString formeNumerique(double valeur);

// A single-precision value as text: "." decimal point, at most 7 significant
// digits, no point for a whole value (10, 4.5, 0.1, -2.25).
QString simpleVersTexte(float valeur);

// The text with its letter case folded, exactly as QString::toCaseFolded()
// folds it; a text of plain characters is folded without the general
// machinery, one character at a time.
QString sansCasse(const QString& texte);

// --- The fixed French locale of the program ---

QLocale localeFrancaise();
// "dd/MM/yyyy"
QString dateCourte(const QDate& date);
// A decimal shown on screen: comma as separator, no trailing zeros ("2,5", "10").
QString decimalEcran(double valeur);
// A decimal typed by the user: "," and "." both accepted, blanks around
// ignored; empty for a text that is not a number.
std::optional<double> litDecimalSaisi(const QString& texte);
// A date typed by the user: d/m/yyyy or d/m/yy (one or two digits for the day
// and the month), blanks around ignored. A two-digit year 00-29 is 2000-2029,
// 30-99 is 1930-1999. Empty for anything else or a day the calendar lacks.
std::optional<QDate> litDateSaisie(const QString& texte);

} // namespace Texte
