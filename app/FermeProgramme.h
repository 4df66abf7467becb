#pragma once

class Programme;

// The closing sequence that the main window and the prescription window both
// run: releases the drug database API when a VIDAL base is in use, removes
// the tray icon and unloads every window, which ends the run. It runs once per
// run: the unloads it starts ask the windows to close, and their close
// requests come back here.
namespace Fermeture {

void FermeProgramme(Programme& programme);

} // namespace Fermeture
