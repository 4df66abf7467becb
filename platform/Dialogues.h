#pragma once

#include <QList>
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
    // Escape and the close box give Annuler, or Non, where the box has one.
    virtual Reponse message(const QString& texte, Icone icone, Boutons boutons = Boutons::OK,
                            Reponse defaut = Reponse::OK) = 0;

    // An input box; Cancel gives "". An empty title means the application's.
    // Line feeds in the prompt break its lines.
    virtual QString saisie(const QString& invite, const QString& titre, const QString& defaut) = 0;

    // A folder picker; "" when the user gives up.
    virtual QString choisitDossier(const QString& titre, const QString& depart) = 0;

    // Open and save file dialogs; "" when cancelled. `filtre` is in Qt's form
    // ("Images (*.bmp *.jpg)").
    virtual QString ouvreFichier(const QString& titre, const QString& dossier, const QString& filtre) = 0;
    virtual QString enregistreFichier(const QString& titre, const QString& dossier,
                                      const QString& filtre) = 0;

    // A font as the font dialog shows and gives it.
    struct Police
    {
        QString nom;
        double taille = 0;
        bool gras = false;
        bool italique = false;
        bool souligne = false;
        friend bool operator==(const Police&, const Police&) = default;
    };
    // The font dialog over the screen fonts, starting on `police`; `effets`
    // offers underline (without it the underline stays as given). False, and
    // `police` untouched, when the user cancels.
    virtual bool choisitPolice(Police& police, bool effets)
    {
        (void)police;
        (void)effets;
        return false;
    }
    // The colour dialog, fully expanded, starting on `couleur` (&H00BBGGRR).
    // False, and `couleur` untouched, when the user cancels.
    virtual bool choisitCouleur(qint32& couleur)
    {
        (void)couleur;
        return false;
    }

    // The title every box carries.
    static QString titreApplication() { return QStringLiteral("Kelvora"); }

    // The buttons of a box, left to right.
    static QList<Reponse> reponsesDe(Boutons boutons)
    {
        switch (boutons) {
        case Boutons::OK:
            return {Reponse::OK};
        case Boutons::OKAnnuler:
            return {Reponse::OK, Reponse::Annuler};
        case Boutons::OuiNon:
            return {Reponse::Oui, Reponse::Non};
        case Boutons::OuiNonAnnuler:
            return {Reponse::Oui, Reponse::Non, Reponse::Annuler};
        case Boutons::AbandonReessayerIgnorer:
            return {Reponse::Abandon, Reponse::Reessayer, Reponse::Ignorer};
        case Boutons::ReessayerAnnuler:
            return {Reponse::Reessayer, Reponse::Annuler};
        }
        return {Reponse::OK};
    }

    // The button that Enter presses: `defaut` when the box has it, else the first.
    static Reponse defautEffectif(Boutons boutons, Reponse defaut)
    {
        const QList<Reponse> reponses = reponsesDe(boutons);
        return reponses.contains(defaut) ? defaut : reponses.first();
    }

    // What Escape or the close box gives: Annuler, else Non, else the only
    // button; false for a box that cannot be dismissed that way.
    static bool reponseEchappe(Boutons boutons, Reponse& reponse)
    {
        const QList<Reponse> reponses = reponsesDe(boutons);
        for (Reponse r : {Reponse::Annuler, Reponse::Non})
            if (reponses.contains(r)) {
                reponse = r;
                return true;
            }
        if (reponses.size() == 1) {
            reponse = reponses.first();
            return true;
        }
        return false;
    }

    // The caption of a button, in French.
    static QString texteBouton(Reponse reponse)
    {
        switch (reponse) {
        case Reponse::OK:
            return QStringLiteral("OK");
        case Reponse::Annuler:
            return QStringLiteral("Annuler");
        case Reponse::Abandon:
            return QStringLiteral("Abandonner");
        case Reponse::Reessayer:
            return QStringLiteral("Réessayer");
        case Reponse::Ignorer:
            return QStringLiteral("Ignorer");
        case Reponse::Oui:
            return QStringLiteral("Oui");
        case Reponse::Non:
            return QStringLiteral("Non");
        }
        return {};
    }
};
