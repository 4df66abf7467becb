#pragma once

class CibleDessin;
class Programme;

// Draws the current doctor's header, rows of table Entete read through
// BaseOrdo, on the printer, on the main window or on the header preview (any
// other target). Leaves BaseOrdo bound to Entete; leaves the main window in
// twips; on paper leaves the pen and the frame where the header ended. A
// step that fails once the rows are read is skipped and the drawing goes on.
void ImprimeEntete(Programme& programme, CibleDessin& cible);
