#pragma once

#include <QString>

class BaseMedoc;
class Programme;

// The operations on the prescription being composed. They work on the
// records of Programme; what they do to the drug window's own controls
// (focus, animations, the boxes, the monograph) is told back to the window,
// which does it.

// What the chosen-drug boxes hold when a line is added.
struct BoitesChoix
{
    QString TxtMedoc; // the name box, as typed
    QString TxtPoso;  // the posology box
    // The drug tree has a selected entry, and its tag (TagNoeud).
    bool noeudSelectionne = false;
    QString TagNoeud;
};

enum class ResultatAjout {
    // Empty name box or a line only selected: the focus goes to the search
    // box, nothing else changes.
    Refuse,
    // A new line while no tree entry is selected: the name box is emptied.
    SansNoeud,
    // A new line is at the end of the zone's list; the window then empties
    // the boxes and puts the focus in the search box.
    Ajoute,
    // ModeChoix 1: the line taken back for editing went back to its own
    // zone, at its place, with the boxes' text; nothing new was added.
    Reprise,
};

// Adds the boxes' line to zone 1 or 2. A VIDAL pack (TypeBase not "BIP" and
// a tag other than "1") gives its product identifier as the key and is
// marked once in MedUtile through `base`; a failed mark leaves the line
// added and says why in `erreur`.
ResultatAjout AjouteLigne(Programme& programme, int zone, const BoitesChoix& boites, BaseMedoc& base,
                          QString* erreur = nullptr);

// Empties the prescription: both stores, both lists, the counts, the
// interaction report and its product count, the page
// (cleared, back to its top, without the memorised mark); ModeChoix goes
// back to 0 so that no line stays taken back. The ALD, duplicata and
// triplicata boxes are left as they are.
void EffaceOrdonnance(Programme& programme);

// How the drug window lays its zone lists out for one or two zones.
struct DispositionZones
{
    QString legendeAjouter1;
    bool ajouter2Visible = false;
    int hauteurLstChoix1 = 0; // twips
    bool lstChoix2Visible = false;
};
DispositionZones dispositionZones(bool deuxZones);
// "Ordonnance ALD" ticked or unticked: the lines stay, zone 2 is only hidden.
void basculeZones(Programme& programme, bool deuxZones);

// "Imprimer duplicata" / "Imprimer triplicata": ticking one unticks the other.
void choisitDuplicata(Programme& programme, bool coche);
void choisitTriplicata(Programme& programme, bool coche);

// "Créer Ordonnance": the page shows a prescription; with both lists empty
// the user is told so and the page is drawn all the same; the drug lines of
// each zone are counted (zone 2 only while "Ordonnance ALD" is ticked, as
// only then is it printed); then the page is cleared and the patient block
// and the body drawn on it.
void CreeOrdonnance(Programme& programme);

// Counts the entries of a zone list whose line is a drug.
int compteMedicaments(Programme& programme, int zone);
