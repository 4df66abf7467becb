#pragma once

#include <QString>

// The current patient, as the patient windows set it.
struct PatientCourant
{
    // The civility, two blanks and the stored name; the name alone when the
    // civility is empty; empty while no patient is chosen.
    QString NomAffichePatient;
    // NAME, two blanks, first name: the stored name without civility.
    QString NomSeulPatient;
    // The birth date as stored (normally jj/mm/aaaa), a free text or empty.
    QString NaissancePatient;
    // The age text of the birth date (CalculeAge).
    QString AgePatient;
    // "0" or empty means none.
    QString PoidsPatient;
    // Allergies, contra-indications and pathologies joined with "*".
    QString PrecautionsPatient;
    // Lines separated by CR LF; empty when none.
    QString AdressePatient;
    // 0 none chosen yet, 1 from the list or a new record, 2 a walk-in patient
    // just identified, 3 a walk-in patient already handled.
    int ModePatient = 0;
};
