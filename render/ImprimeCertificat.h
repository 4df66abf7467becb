#pragma once

#include <QString>

class CibleDessin;
class Programme;
struct Chemins;

// The certificate editor's hand-over file, Certificats/Tmp.txt of the local
// data folder: one per workstation, so that two workstations sharing a base
// never print each other's certificate. Empty while no data folder is set.
QString FichierCertificat(const Chemins& chemins);

// A word of the certificate with its macros replaced, in this order and
// every occurrence, letter case significant: "<N>" the patient's name with
// his civility, "<DN>" his birth date, "<DJ>" the date of the document,
// "<AD>" his address (lines joined by CR LF), "<DR>" the name of the
// signature, "<EL>" "(Signature électronique)".
QString RemplaceMacrosCertificat(const Programme& programme, const QString& mot);

// The gap added after each certificate line, in millimetres, from the text of
// the layout window's custom-gap box; an empty text becomes "0" there first.
// The text is compared as text: from "2" on (so "2", "3", but not "10") the
// gap is 1 mm, below it the number the text holds ("1,5" or "1.5": 1.5 mm,
// "10": 10 mm). A text that holds no number gives no gap.
double SautCertificat(QString& texteSaut);

// A line of one of the two ALD blocks, drawn in the editor's font.
bool EstLigneALD(const QString& ligne);

// Draws the hand-over file on the printer or on the page: the patient block
// first when the certificate asks for it; then each line of the file word by
// word, its macros replaced, with the word marks and the wrap of the
// certificate, the patient's address as a block of lines, the ALD lines in
// the editor's font, the others in the certificate font; each line followed
// by the custom gap. The text starts where the first prescription line would
// (half as low on the page, which shows no header), moved right by the
// certificate's shift. Leaves the target in the certificate's frame, which
// the footer then uses. A missing file draws no text.
void ImprimeCertificat(Programme& programme, CibleDessin& cible);

// The certificate redrawn on the page after a change: drawn only while the
// hand-over file exists (false otherwise, and nothing is drawn).
bool RedessineCertificat(Programme& programme, CibleDessin& cible);
