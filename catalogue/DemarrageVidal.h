#pragma once

#include <QString>

class Programme;

// What the start of the drug database API shows: the progress window FrmI.
// Shown, its activation advances the bar one step a second up to 8 while an
// API library was loaded.
class AffichageDemarrageVidal
{
public:
    virtual ~AffichageDemarrageVidal() = default;
    // The label Out.
    virtual void montreTexte(const QString& texte) = 0;
    // The progress bar PG, and its value.
    virtual void montreBarre(bool visible) = 0;
    virtual void montreValeur(int valeur) = 0;
    // Shown modeless (its activation runs).
    virtual void affiche() = 0;
    virtual void repeint() = 0;
    // Closed and destroyed.
    virtual void ferme() = 0;
};

namespace DemarrageVidal {

// The waiting text of the window.
QString texteAttente();

// Loads the API library from the path the helper gives for `produit` and
// starts the API into `api`: 15 without the helper, 21 when the product is
// not installed (shown 2 s), 16 when the library does not load, otherwise
// the library's start status.
qint32 ChargeApiVidal(Programme& programme, qint32& api, qint32 produit);

// The status of an asynchronous start: 16 without an API library, 0 when it
// cannot tell.
qint32 ResultatInitAsync(Programme& programme, qint32 api, qint32 option);

// The start of the API, once per run whatever its outcome, with its window
// and its waits. A failed start shows its status for 3 s, releases the API
// and both libraries, and leaves the drug base on the own list for the run.
void InitPharmacieVidal(Programme& programme);

// The progress steps of the window's activation: while an API library was
// loaded and the bar is below 8, one step, one second, the waiting text.
// `valeur` is the bar's value.
void EtapesProgression(Programme& programme, AffichageDemarrageVidal& fenetre, int& valeur);

} // namespace DemarrageVidal
