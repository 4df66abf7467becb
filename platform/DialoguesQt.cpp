#include "platform/DialoguesQt.h"

// Placeholder bodies until the dialog service is written.
Dialogues::Reponse DialoguesQt::message(const QString&, Icone, Boutons, Reponse d) { return d; }
QString DialoguesQt::saisie(const QString&, const QString&, const QString&) { return {}; }
QString DialoguesQt::choisitDossier(const QString&, const QString&) { return {}; }
QString DialoguesQt::ouvreFichier(const QString&, const QString&, const QString&) { return {}; }
QString DialoguesQt::enregistreFichier(const QString&, const QString&, const QString&) { return {}; }
