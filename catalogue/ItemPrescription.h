#pragma once

#include <QString>

// The text of a zone-list entry: two spaces, the visible text, a run of at
// least 100 spaces, then the key (the VIDAL product identifier, or "1"). The
// readers all work from the right-hand end, which the long run of spaces keeps
// apart from the visible text.
namespace ItemPrescription {

// Runs of spaces by how the line entered its list.
constexpr int EspacesAjout = 100;   // added from the chosen-drug boxes
constexpr int EspacesRemise = 200;  // put back after editing
constexpr int EspacesChargee = 300; // blank line, memorised prescription

inline const QString CleAutre = QStringLiteral("1");

QString compose(const QString& texteVisible, int espaces, const QString& cle);

// The last 10 characters, trimmed: the VIDAL product identifier ("1", empty
// or not a number means none).
QString identifiantProduit(const QString& entree);
// The last 30 characters, trimmed: the key given back to a line taken back.
QString cleReprise(const QString& entree);
// All but the last 10 characters, trimmed: the label of a dragged line.
QString texteEtiquette(const QString& entree);
// All but the last 30 characters, trimmed.
QString texteVisible(const QString& entree);
// A line that is a drug: its visible text does not end with "#" (a blank
// line, or a title closed by "#", is none).
bool estMedicament(const QString& entree);

} // namespace ItemPrescription
