#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// The posology sentence built from the eight boxes of the posology editor:
// form, morning, noon, evening, bedtime, meals or special mode, frequency,
// duration.
namespace Poso {

constexpr int Forme = 0;
constexpr int Repas = 5;
constexpr int Frequence = 6;
constexpr int Duree = 7;
constexpr int NbBoites = 8;

// The lists of the eight boxes, in the order they are filled, each after
// the empty entry.
const QStringList& entrees(int boite);
QString titre(int boite);

inline const QString EnCasDeBesoin = QStringLiteral("en cas de besoin,");
inline const QString NImporteQuand = QStringLiteral("n'importe quand");

struct Editeur
{
    std::array<QString, NbBoites> boites;
    // The box whose text changed last.
    int DernierCombo = 0;
    // The quantity typed for a special mode, reused while it stays chosen.
    QString QuantiteBesoin;
    // The four quantity boxes can be used.
    bool quantitesActives = true;
    QString phrase;
};

// Asks the quantity of a special mode: the prompt, the title "Quantité" and
// the proposed answer "1"; "" for Cancel.
using DemandeQuantite = std::function<QString(const QString& invite)>;

// Rebuilds the sentence after a change of box `DernierCombo`. A special mode
// just chosen asks its quantity; an empty answer leaves the mode.
void EcritPoso(Editeur& e, const DemandeQuantite& demande);

// What an ending button hands to the drug window: trimmed, without one
// final comma.
QString PosologieRendue(const QString& phrase);

} // namespace Poso
