/*
 * Stands in for real dialogs so that a run never waits for a user: a message returns the caller's
 * default reply, and requests for text or paths return a null string.
 */
#pragma once

#include "platform/Dialogues.h"

// Answers nothing: no dialog is ever shown in a benchmark.
class SansDialogue : public Dialogues
{
public:
    Reponse message(const QString&, Icone, Boutons, Reponse defaut) override { return defaut; }
    QString saisie(const QString&, const QString&, const QString&) override { return {}; }
    QString choisitDossier(const QString&, const QString&) override { return {}; }
    QString ouvreFichier(const QString&, const QString&, const QString&) override { return {}; }
    QString enregistreFichier(const QString&, const QString&, const QString&) override { return {}; }
};
