#pragma once

#include <QString>

// Every message box, input box, folder picker and file dialog of the program
// goes through this service, so that tests can answer them from a script.
class Dialogues
{
public:
    enum class Icone { Aucune, Information, Question, Critique, Exclamation };
    enum class Boutons { OK, OKAnnuler, OuiNon, OuiNonAnnuler, AbandonReessayerIgnorer, ReessayerAnnuler };
    enum class Reponse { OK, Annuler, Abandon, Reessayer, Ignorer, Oui, Non };

    virtual ~Dialogues() = default;

    // A message box with the application's title. `defaut` is the button that
    // Enter presses; when it is not one of `boutons`, the first one is.
    virtual Reponse message(const QString& texte, Icone icone, Boutons boutons = Boutons::OK,
                            Reponse defaut = Reponse::OK) = 0;

    // An input box; Cancel gives "". An empty title means the application's.
    virtual QString saisie(const QString& invite, const QString& titre, const QString& defaut) = 0;

    // A folder picker; "" when the user gives up.
    virtual QString choisitDossier(const QString& titre, const QString& depart) = 0;

    // Open and save file dialogs; "" when cancelled. `filtre` is in Qt's form
    // ("Images (*.bmp *.jpg)").
    virtual QString ouvreFichier(const QString& titre, const QString& dossier, const QString& filtre) = 0;
    virtual QString enregistreFichier(const QString& titre, const QString& dossier, const QString& filtre) = 0;

    // The title every box carries.
    static QString titreApplication() { return QStringLiteral("Kelvora"); }
};
