#pragma once

#include <QByteArray>
#include <QString>

// Text helpers the program relies on: the Windows Western code page of its
// files, and the number and string conventions its settings were written with.
namespace Texte {

// Windows-1252. Every character of the code page round-trips; a character
// outside it becomes "?".
QByteArray versWindows1252(const QString& texte);
QString depuisWindows1252(const QByteArray& octets);
bool estWindows1252(QChar c);
bool estEntierementWindows1252(const QString& texte);

} // namespace Texte
