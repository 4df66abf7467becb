#pragma once

#include <QString>

class Programme;

// Makes the doctor at `index` of the doctor lists the current doctor: every
// list set to him (silently), his folder, number and journal name, his
// header data, his settings files and drug base kind, his logo, the window
// elements that follow the options, the VIDAL start when it is due, the
// repaint and the drug tree, in that order. Runs whatever the current doctor
// is. From the header data on, a step that fails is skipped and the switch
// goes on; nothing is shown. False (and nothing done) when `index` is not an
// entry; otherwise true, with the skipped steps in `erreur`.
bool ChangeMedecin(Programme& programme, int index, QString* erreur = nullptr);
