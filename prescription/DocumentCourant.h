#pragma once

#include <QString>

// What the prescription window's page shows.
struct DocumentCourant
{
    // 0 a prescription, 1 a certificate, 2 the certificate window was left
    // with "Annuler".
    int EtatDocument = 0;
    // Today when a patient is chosen, any ten-character text typed through
    // "Date", or empty for no date.
    QString DateOrdonnance;
    // Show the drug window once the patient is chosen.
    bool OuvrirPharmacie = false;
    // "Afficher civilité" of the prescription window (ticked at first): the
    // patient block prints the name with its civility.
    bool AfficherCivilite = true;
};
