#pragma once

class Programme;

// "Réparer et compacter les bases de données": once confirmed, the program
// closes (Programme::FermeProgramme) and the repair tool Utile of the program
// folder starts on its own (Programme::LanceProgramme). The run ends whether
// or not the tool could be started.
namespace Reparation {

void ReparerEtCompacter(Programme& programme);

} // namespace Reparation
