#pragma once

#include "platform/Dialogues.h"

#include <QStringList>

// The user of a workstation run as a process of its own: gives the name
// asked, confirms deletions, and keeps the other messages.
class DialoguesPoste : public Dialogues
{
public:
    QString nom;
    QStringList messages;

    Reponse message(const QString& texte, Icone icone, Boutons, Reponse) override
    {
        if (icone == Icone::Question)
            return Reponse::Oui;
        messages.append(texte);
        return Reponse::OK;
    }
    QString saisie(const QString&, const QString&, const QString&) override { return nom; }
    QString choisitDossier(const QString&, const QString&) override { return {}; }
    QString ouvreFichier(const QString&, const QString&, const QString&) override { return {}; }
    QString enregistreFichier(const QString&, const QString&, const QString&) override { return {}; }
};
