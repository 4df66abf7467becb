#pragma once

#include "platform/Dialogues.h"

#include <QFont>

#include <optional>

class Programme;
class QLineEdit;

// What the header and page-layout editors share: reading their boxes, their
// fonts, the check that a doctor is chosen.
namespace OutilsEditeurs {

// A length typed in millimetres: "," or "." as the decimal separator; empty
// for a text that is not a number, a negative length or one no page holds.
std::optional<double> litMillimetres(const QString& texte);

// Refuses the typed value of `boite`: critical message, the box selected.
void refuseSaisie(Programme& p, QLineEdit* boite);

Dialogues::Police policeDe(const QFont& f);
QFont fontDe(const Dialogues::Police& police);

// False, after saying so, when no doctor is chosen (no database to edit).
bool exigeMedecin(Programme& p);

} // namespace OutilsEditeurs
