#pragma once

#include <QString>

class Programme;

// "Transfert des données": copies a whole data folder from one support to
// another, then closes the program. The folders are asked with their
// confirmations; a cancelled choice, a path without "DataKelvora", and two
// folders of which one lies inside the other are refused before anything is
// closed or copied. Once started, the copy's outcome is said, then the
// program closes (Programme::FermeBases first, Programme::FermeProgramme last).
namespace TransfertDonnees {

void TransfereDonnees(Programme& programme);

} // namespace TransfertDonnees
