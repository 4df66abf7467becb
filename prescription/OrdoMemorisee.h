#pragma once

#include <QString>

// Whose a memorised prescription is: every patient's (general), or one
// patient's, known by his display name and his birth date as typed.
struct PorteeOrdoMem
{
    bool Generale = true;
    QString NomPatient;
    QString Datenais;

    friend bool operator==(const PorteeOrdoMem&, const PorteeOrdoMem&) = default;
};

// Whether the current lines are a memorised prescription, and which one.
struct OrdoMemorisee
{
    // The current lines were loaded from, or saved as, a memorised
    // prescription: "Enregistrer" then updates it and "Supprimer" deletes it.
    bool OrdoMemChargee = false;
    // The title and the scope of the memorised prescription last loaded or
    // saved: the one that saving, deleting and converting act on. A title
    // only picked in the list window changes neither.
    QString TitreOrdoMem;
    ::PorteeOrdoMem PorteeOrdoMem;
    // "*" and the key flag of each line of the last load, in line order;
    // a "0" marks a line whose key was written by an old version.
    QString DrapeauxOrdoMem;
};
