#pragma once

#include "render/StylePolice.h"

// The certificate in progress, for the whole run: what the certificate
// editor sets and the certificate drawing reads. Never saved as such (the
// shift and the ALD flag also go to the template's settings file).
struct EtatCertificat
{
    // Shift of the whole text to the right, in millimetres (negative: to
    // the left); the editor's shift buttons move it by 2.
    float DecalageCertificat = 0;
    // 1: the text is the two-zone ALD text.
    quint8 CertificatALD = 0;
    // 1: the patient block is drawn before the text (the editor's box "ChkP").
    quint8 IdentiteCertificat = 0;
    // 1 while the program, not the doctor, sets the editor's ALD box: its
    // click then leaves the text alone.
    quint8 ALDParCode = 0;
    // The list position and the name of the template the last certificate was
    // written from (-1 and "" when none); the next opening selects it again
    // by its name.
    int IndexModele = -1;
    QString NomModele;
    // The top and bottom blocks of the ALD text, built at each opening of the
    // editor.
    QString EnteteALD;
    QString PiedALD;

    // The font of the editor's text box, as its window defines it; the lines
    // of the two ALD blocks are drawn in it. No code changes it.
    static StylePolice PoliceTxtCert() { return {QStringLiteral("Arial"), 9, 0, 0, 0}; }

    friend bool operator==(const EtatCertificat&, const EtatCertificat&) = default;
};
