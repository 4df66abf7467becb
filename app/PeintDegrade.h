#pragma once

class CibleDessin;

// Paints a two-colour gradient on a window, one line of pixels at a time:
// horizontal lines from top to bottom when `vertical` is not 0, vertical lines
// from left to right otherwise, leaving `debut` lines at the start and `fin`
// at the end unpainted. The colour steps before each line, so the first line
// is one step past the start colour and the last one step past the end one.
// The target is left in twips. A span with no line (the size not above
// debut + fin) draws nothing.
void PeintDegrade(CibleDessin& cible, int r1, int g1, int b1, int r2, int g2, int b2, int debut, int fin,
                  int vertical);

// The same gradient as a window's whole background: the lines left out at
// the start take the first painted line's colour and those at the end the
// last one's, so that no band of the window's plain colour frames it at any
// size.
void PeintDegradeFond(CibleDessin& cible, int r1, int g1, int b1, int r2, int g2, int b2, int debut, int fin,
                      int vertical);
