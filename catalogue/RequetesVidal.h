#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Navigateur;
class Programme;
struct LiaisonVidal;

// The drug database queries the drug window runs on the selected pack and on
// the current prescription, through the binding's API handle. Each releases
// every handle it obtains. `tag` is the selected tree entry's tag ("1": a
// personal-pharmacy entry, no database data); `champsTag` its four fields
// (CIP, pack identifier, product identifier, price), as the drug tree split
// them.
namespace RequetesVidal {

// The name of a document kind (0 "Mono" to 16 "ALD"); "" for any other.
QString nomGenreDocument(int genre);
// The name of a severity (0 to 3); nullopt outside.
std::optional<QString> nomSeverite(int severite);

// The page for a pack that has no monograph: zeromono.htm of the program folder.
QString pageSansMonographie(const Programme& programme);

} // namespace RequetesVidal

// Shows the selected pack's monograph in `wb`: its monograph document when
// one of its documents is of a monograph kind ("Mono", "Mono supp", "Mono
// thera", "Saumon"), zeromono.htm otherwise.
void AfficheMonographie(Programme& programme, const QString& tag, const QStringList& champsTag,
                        Navigateur& wb);

// The lines of the generics window for the selected product, in the order
// they are added (the window's list sorts them): an empty line opens each
// generic group, then "  " + pack name + 10 blanks + price + "  €" for each
// pack with a price. Empty when the product has no generic group.
QStringList ChercheGeneriques(Programme& programme, const QStringList& champsTag);

// What a click on a generics line puts in the chosen-drug box: the pack name
// followed by 30 blanks; nullopt for a line too short to hold a price (the
// empty lines), which picks nothing.
std::optional<QString> ChoixGenerique(const QString& ligne);

// The interaction report of the current lines (both zone lists, in order):
// writes RapportInteractions and NbProduitsInteraction of the binding.
// True when the report is not empty (the animated icon then runs).
bool CalculeInteractions(Programme& programme);

// The report shown when there is none: six CR LF and the message, indented
// by `blancs` blanks (11 from the animated icon, 9 from the panel).
QString RapportSansInteraction(int blancs);

// The product identifier of a CIP code; 0 when no pack has it.
qint32 ProduitParCip(LiaisonVidal& liaison, const QString& cip);

// The chosen-drug box's text in common-name form for the selected entry:
// the common name's parts, the first in capitals, joined by ", "; the
// entry's own text, trimmed, when the product has none (after the message
// "Ce produit n'a pas de DCI."). nullopt when nothing is to be done (a
// personal-pharmacy entry, the own drug list).
std::optional<QString> AfficheDCI(Programme& programme, const QString& tag, const QString& texteEntree,
                                  const QStringList& champsTag);
