#pragma once

#include "platform/BaseDonnees.h"
#include "platform/Dialogues.h"
#include "tests/support/DossierTemporaire.h"
#include "upgrade/ActionsMiseAJour.h"

#include <QMap>
#include <QString>

#include <vector>

// Answers every box with its default and keeps what was shown.
class DialoguesNotes : public Dialogues
{
public:
    struct Note
    {
        QString texte;
        Icone icone;
    };
    std::vector<Note> notes;
    int critiques() const;

    Reponse message(const QString& texte, Icone icone, Boutons boutons, Reponse defaut) override;
    QString saisie(const QString&, const QString&, const QString&) override { return {}; }
    QString choisitDossier(const QString&, const QString&) override { return {}; }
    QString ouvreFichier(const QString&, const QString&, const QString&) override { return {}; }
    QString enregistreFichier(const QString&, const QString&, const QString&) override { return {}; }
};

// A workstation ready for an upgrade: the program folder with the new
// templates in BasesInstal (and the blank doctor database of the old
// version), the local data folder with the trigger, and an external support.
struct PosteMiseAJour
{
    PosteMiseAJour();

    DossierTemporaire t;
    QString prog;
    QString donnees;
    QString externe;
    BaseDonnees data1;
    BaseDonnees data2;
    ActionsMiseAJour actions;
    int redemarrages = 0;
    std::vector<bool> sabliers;

    QString installe(const QString& nom) const;
    // Runs the upgrade of `dossier` with these dialogs.
    bool lance(Dialogues& dialogues, const QString& dossier);

    // Every file below the workstation's folder with its bytes.
    QMap<QString, QByteArray> instantane() const;
};

// The template databases of this build.
QString modeleConstruit(const QString& nom);
