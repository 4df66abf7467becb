#pragma once

class CibleDessin;

// Draws the centimetre ruler above the page on its box, in black over what
// the box holds, in "Perpetua" (or its substitute): 22 ticks "|" in 6 points at 5,
// 15 ... 215 mm from the box's left edge, and between them the numbers 1 to
// 21 in 8 points, each in its print form (a blank before and after), at 10,
// 20 ... 90 mm, then from 10 on one millimetre earlier (99, 109 ... 209) so
// that the two digits stand over the centimetre. Every text's top at 1 mm.
void DessineRegle(CibleDessin& regle);
