/*
 * Edits the prescription lines that already stand in the two zone lists. A list entry holds a
 * display text and the number of a slot in its zone's store, where the name and posology are kept,
 * so moving an entry leaves the store as it is. ReprendLigne removes an entry and remembers its
 * place, slot and key; RemetLigne uses these to put it back. ModeChoix links the operations: 1
 * while a line is out in the boxes, 2 after a press, 0 after a put-back. Selection holds what
 * passes from one call to the next.
 */
#include "catalogue/EditionLignes.h"

#include "app/Programme.h"
#include "catalogue/ItemPrescription.h"
#include "platform/Texte.h"

namespace {

// A blank line is "##" in the store and "#" in the list and the boxes; LigneAffichee and
// RemetLigne convert between the two.
const QString LigneBlanche = QStringLiteral("##");
const QString MarqueBlanche = QStringLiteral("#");

// The slot's line, or null when the slot lies outside its zone's store.
LigneOrdo* ligneDuSlot(OrdonnanceEnCours& o, int zone, int slot)
{
    // The slot must be below both the zone's line count and the real size of the store. The
    // pointer leads into the store, so it must not be kept across a change of it.
    QList<LigneOrdo>& store = o.lignes(zone);
    const int nombre = zone == 2 ? o.NbLignesZone2 : o.NbLignesZone1;
    if (slot < 0 || slot >= nombre || slot >= store.size())
        return nullptr;
    return &store[slot];
}

// Every value other than 2 counts as zone 1, so the result can always index a zone.
int zoneDe(const OrdonnanceEnCours& o)
{
    return o.Selection.ZoneSelection == 2 ? 2 : 1;
}

} // namespace

// For three lines, place 0 gives down only, 1 gives both and 2 gives up only. A negative place is
// treated like the first.
Fleches MontreFleches(int n, int i)
{
    if (n <= 1)
        return {};
    if (i <= 0)
        return {false, true};
    if (i >= n - 1)
        return {true, false};
    return {true, true};
}

LigneOrdo LigneAffichee(const LigneOrdo& ligne)
{
    return {ligne.TexteLigne == LigneBlanche ? MarqueBlanche : ligne.TexteLigne, ligne.Posologie};
}

int RemetLigne(Programme& p, const QString& txtMedoc, const QString& txtPoso)
{
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    SelectionLignes& s = o.Selection;
    const int zone = zoneDe(o);
    const int slot = s.slotRepris(zone);
    const QString texte = Texte::Trim(txtMedoc);
    // When the slot is outside the store nothing is written there, but the entry still goes back
    // into the list below.
    if (LigneOrdo* ligne = ligneDuSlot(o, zone, slot))
        *ligne = {texte == MarqueBlanche ? LigneBlanche : texte, txtPoso};
    ListeZone& liste = o.liste(zone);
    // The list may have changed since the line was taken. A place equal to the count is allowed
    // and appends.
    const int place = std::clamp(s.index(zone), 0, liste.nombre());
    liste.insere(place, ItemPrescription::compose(txtMedoc, ItemPrescription::EspacesRemise, s.CleReprise),
                 slot);
    o.ModeChoix = 0;
    return place;
}

bool RemetLigneReprise(Programme& p, const QString& txtMedoc, const QString& txtPoso, int* zone, int* place)
{
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    if (o.ModeChoix != 1)
        return false;
    const int z = zoneDe(o);
    int ou = 0;
    if (Texte::Trim(txtMedoc).isEmpty()) {
        // An emptied name box would give a line with no text: the line goes
        // back as it was taken.
        const LigneOrdo* ancienne = ligneDuSlot(o, z, o.Selection.slotRepris(z));
        // A blank line comes out as "#", which RemetLigne turns into "##" again. If the old line
        // cannot be found, a blank line goes back in its stead.
        const LigneOrdo affichee = ancienne ? LigneAffichee(*ancienne) : LigneOrdo{MarqueBlanche, QString()};
        ou = RemetLigne(p, affichee.TexteLigne, affichee.Posologie);
    } else {
        ou = RemetLigne(p, txtMedoc, txtPoso);
    }
    if (zone)
        *zone = z;
    if (place)
        *place = ou;
    return true;
}

int SelectionneLigne(Programme& p, int zone, int index, const QString& txtMedoc, const QString& txtPoso,
                     LigneOrdo* boites)
{
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    // For example, a line put back at place 2 moves a press on 2 to 3, while a press on 1 stays at
    // 1. A put-back in the other zone shifts nothing.
    int zoneRemise = 0;
    int placeRemise = 0;
    // The line put back stands before the pressed one: the pressed line is
    // one place further down.
    if (RemetLigneReprise(p, txtMedoc, txtPoso, &zoneRemise, &placeRemise) && zoneRemise == zone &&
        index >= 0 && placeRemise <= index)
        ++index;
    // Set only after the put-back, which requires ModeChoix to be 1 and then resets it to 0. It
    // becomes 2 even when the press hit no line.
    o.ModeChoix = 2;
    ListeZone& liste = o.liste(zone);
    if (index < 0 || index >= liste.nombre())
        return -1;
    SelectionLignes& s = o.Selection;
    s.ZoneSelection = zone;
    s.TexteGlisse = ItemPrescription::texteEtiquette(liste.texte(index));
    // The other list loses its current line, so that one line at most is selected across the two
    // zones.
    o.liste(zone == 2 ? 1 : 2).setIndexCourant(-1);
    liste.setIndexCourant(index);
    s.index(zone) = index;
    s.slot(zone) = liste.donnee(index);
    if (boites) {
        const LigneOrdo* ligne = o.ligneDeEntree(zone, index);
        *boites = ligne ? LigneAffichee(*ligne) : LigneOrdo{};
    }
    return index;
}

bool ReprendLigne(Programme& p, int zone, int index, LigneOrdo* boites)
{
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    ListeZone& liste = o.liste(zone);
    if (index < 0 || index >= liste.nombre())
        return false;
    // The place, slot and key written here replace those of any line taken before, so
    // RemetLigneReprise has to run first if one is still out.
    SelectionLignes& s = o.Selection;
    o.ModeChoix = 1;
    s.ZoneSelection = zone;
    s.index(zone) = index;
    s.slotRepris(zone) = liste.donnee(index);
    const LigneOrdo* ligne = o.ligneDeEntree(zone, index);
    if (boites)
        *boites = ligne ? LigneAffichee(*ligne) : LigneOrdo{};
    // The key, like the slot and the line, is read before the entry is removed; afterwards the
    // same index would name the next entry.
    s.CleReprise = ItemPrescription::cleReprise(liste.texte(index));
    liste.retire(index);
    liste.setIndexCourant(-1);
    return true;
}

bool DeplaceLigne(Programme& p, bool versLeBas)
{
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    const int zone = zoneDe(o);
    ListeZone& liste = o.liste(zone);
    SelectionLignes& s = o.Selection;
    const int i = s.index(zone);
    const int vers = versLeBas ? i + 1 : i - 1;
    // The starting place is tested as well as the target: with no selection it is -1, and a move
    // down would give 0, a valid place.
    if (i < 0 || i >= liste.nombre() || vers < 0 || vers >= liste.nombre())
        return false;
    liste.deplace(i, vers);
    liste.setIndexCourant(vers);
    s.index(zone) = vers;
    s.slot(zone) = liste.donnee(vers);
    return true;
}

bool DeposeLigne(Programme& p, int zoneCible)
{
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    const int source = zoneDe(o);
    const int cible = zoneCible == 2 ? 2 : 1;
    if (cible == source)
        return false;
    ListeZone& liste = o.liste(source);
    const int i = o.Selection.index(source);
    if (i < 0 || i >= liste.nombre())
        return false;
    const LigneOrdo* ligne = o.ligneDeEntree(source, i);
    // Copied by value before the list and the stores change, since the pointer leads into the
    // prescription's own data.
    const LigneOrdo copie = ligne ? *ligne : LigneOrdo{};
    const QString entree = liste.texte(i);
    liste.retire(i);
    liste.setIndexCourant(-1);
    o.ajouteLigne(cible, copie, entree);
    return true;
}

// The store receives "##" and the list entry is composed from "#", the same pair that a put-back
// of a blank line produces.
void AjouteSaut(Programme& p, int zone)
{
    p.OrdonnanceEnCours.ajouteLigne(zone == 2 ? 2 : 1, {LigneBlanche, QString()},
                                    ItemPrescription::compose(MarqueBlanche, ItemPrescription::EspacesChargee,
                                                              ItemPrescription::CleAutre));
}

int DemandeZone(Programme& p, Dialogues::Icone icone)
{
    switch (p.dialogues().message(QuestionZone, icone, Dialogues::Boutons::OuiNonAnnuler,
                                  Dialogues::Reponse::Oui)) {
    case Dialogues::Reponse::Oui:
        return 1;
    case Dialogues::Reponse::Non:
        return 2;
    // Any answer other than Yes or No ends here, Cancel included, so 0 means that no zone was
    // chosen.
    default:
        return 0;
    }
}

QString TexteAideMarques()
{
    // The pieces are joined with an empty line between them; the three marks share one piece so
    // that they stay on consecutive lines.
    const QStringList morceaux{
        QStringLiteral("L 'inscription, après un mot, et sans espace, de l'un des caractères suivants"),
        QStringLiteral("(*, $, £)"),
        QStringLiteral("permet le formatage du mot concerné :"),
        QStringLiteral("-     *        en gras\n-     $        en souligné\n-     £        en italique"),
        QStringLiteral("Ces caractères de formatage peuvent être associés, sans espace entre eux."),
        QStringLiteral("Par contre, seuls ou associés, un espace doit suivre obligatoirement."),
        QStringLiteral(
            "Dans la zone de saisie des titres, le caractère # (dièse) peut être inséré, sans espace :"),
        QStringLiteral(
            "- AVANT le titre : cela permet de justifier au centre le titre, et le texte des posologies."),
        QStringLiteral("- APRES le titre : le texte ne sera pas reconnu comme un médicament."),
        QStringLiteral(
            "Ainsi, si vous enregistrez un texte du type 'A renouveler 2 fois', 'QSP 3 mois', -A domicile "
            "par IDE', etc..., l'option de comptabilisation des médicaments, si elle est choisie, "
            "ignorera ces lignes."),
    };
    return morceaux.join(QStringLiteral("\n\n"));
}
