#pragma once

#include "platform/Dialogues.h"

// The dialogs as the user sees them: Qt boxes in French with the program's
// title, over the active window.
class DialoguesQt : public Dialogues
{
public:
    Reponse message(const QString& texte, Icone icone, Boutons boutons, Reponse defaut) override;
    QString saisie(const QString& invite, const QString& titre, const QString& defaut) override;
    QString choisitDossier(const QString& titre, const QString& depart) override;
    QString ouvreFichier(const QString& titre, const QString& dossier, const QString& filtre) override;
    QString enregistreFichier(const QString& titre, const QString& dossier, const QString& filtre) override;
    bool choisitPolice(Police& police, bool effets) override;
    bool choisitCouleur(qint32& couleur) override;
};
