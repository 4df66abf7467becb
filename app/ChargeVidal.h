#pragma once

#include <QString>

#include <memory>

class Programme;
class QLibrary;
struct LiaisonVidal;

// Loading and release of the drug database libraries. The helper is looked
// for in the program folder first, then by name in the system's search order;
// the API library is loaded from the path the helper gives.
namespace ChargeVidal {

// The helper's file in the program folder.
QString fichierHelper(const QString& repProgramme);

// The helper, loaded; null when it is nowhere to be found or cannot load.
std::unique_ptr<QLibrary> chargeHelper(const QString& repProgramme);

// The start-up's loading step: without the helper the drug base is the own
// list "BIP"; with ProduitVidal -1 the API library is not loaded; otherwise it
// is loaded from the path the helper gives for that product, when the product
// is installed. Nothing is reported: a missing product is said when the API
// is started.
void ChargeBibliothequesVidal(Programme& programme);

// Asks the helper where the API library of `produit` lies, into
// CheminApiVidal; false when there is no helper or the product is not
// installed.
bool demandeCheminApi(LiaisonVidal& liaison, qint32 produit);
// Loads the API library from CheminApiVidal in place of the one loaded
// before (freed first); false when it does not load.
bool chargeApi(LiaisonVidal& liaison);
// Frees the API library, when one is loaded.
void dechargeApi(LiaisonVidal& liaison);

// Releases the API handle (once: the handle is 0 afterwards), then frees the
// API library and the helper. Safe to call again.
void LibereApiVidal(LiaisonVidal& liaison);

// The drug base kinds that use the libraries.
bool estBaseVidal(const QString& typeBase);

} // namespace ChargeVidal
