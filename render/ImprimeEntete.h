#pragma once

class BaseDonnees;
class CibleDessin;
class Programme;

// Fields of a row of table Entete, by position, as the header editor writes them.
namespace ChampEntete {
enum : int {
    NumLigne = 0,
    Texte,
    NomPolice,
    TaillePolice,
    GrasPolice,
    ItaliquePolice,
    SoulignePolice,
    Retrait
};
}

// Sets the target's font from the current row of Entete (fields 2 to 6); a
// null or non-numeric field leaves that property as it is.
void appliquePoliceRang(const BaseDonnees& entete, CibleDessin& cible);

// Draws the current doctor's header, rows of table Entete read through
// BaseOrdo, on the printer, on the main window or on the header preview (any
// other target). Leaves BaseOrdo bound to Entete; leaves the main window in
// twips; on paper leaves the pen and the frame where the header ended. A
// step that fails once the rows are read is skipped and the drawing goes on.
void ImprimeEntete(Programme& programme, CibleDessin& cible);
