#pragma once

#include <QString>

class Programme;

// Settles the working base RepBase from the start dialog's choice: the disk,
// the "DataKelvora" folder of a removable drive, or a server folder. Every
// choice that cannot be used falls back to the local data folder, with its
// messages; none ends the program.
namespace BaseTravail {

// Sets RepBase (and for a server RepServeur, with CheminBase.cfg rewritten).
// A removable drive is a root that Programme::EstRacineAmovible accepts.
void ResoutBaseTravail(Programme& programme);

// The messages several branches share.
QString M1();
QString M2();
QString M3();
QString M4();
QString M5();
QString M6();

} // namespace BaseTravail
