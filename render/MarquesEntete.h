#pragma once

#include <QString>
#include <QVariant>

// The marks a header row's text carries in its last character, and what
// each one draws.
namespace MarquesEntete {

enum class Marque {
    Suite,     // ends with "*": the text, the line goes on with the next row
    FinLigne,  // ends with "$": the text at the pen, then the line ends
    AuRetrait, // any other text: at the row's indent, then the line ends
    Vide,      // "": a blank line
    Libre,     // "*" alone: a row not used
    Absente,   // null: nothing at all
};

Marque marque(const QVariant& texte);
// The text drawn: without its mark for "*" and "$".
QString texteDessine(const QVariant& texte);

} // namespace MarquesEntete
