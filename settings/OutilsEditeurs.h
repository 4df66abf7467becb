#pragma once

#include "platform/Dialogues.h"

#include <QFont>
#include <QList>
#include <QVariant>

#include <optional>

class BaseDonnees;
class BoutonQV;
class HoteControles;
class Programme;
class QLineEdit;
class QRect;
class QWidget;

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

// Replaces every row of `table` by `lignes` (fields by position), in one
// transaction: on a failure the table keeps all its former rows.
bool remplaceLignes(BaseDonnees& b, const QString& table, const QList<QVariantList>& lignes, QString* erreur);

// A button of the editors: its caption in bold, at its place.
BoutonQV* bouton(HoteControles& hote, QWidget* parent, const QString& nom, const QString& legende,
                 const QRect& place);

} // namespace OutilsEditeurs
