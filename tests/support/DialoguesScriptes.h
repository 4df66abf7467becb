#pragma once

#include "platform/Dialogues.h"

#include <deque>
#include <optional>
#include <vector>

// The dialogs of a test: the test queues the dialogs it expects, in order,
// with the checks to make and the answer to give:
//
//     DialoguesScriptes d;
//     d.attendMessage(Dialogues::Reponse::Oui).texteContient("Supprimer").icone(Dialogues::Icone::Question);
//     d.attendSaisie("Dr DUPONT");
//
// Every dialog shown is recorded. A dialog that comes when nothing more is
// expected, or that does not pass its checks, fails the test and gets the
// cautious answer (Annuler, else Non, else the first button; "" for the
// others). Expected dialogs never shown fail the test in verifieTermine(),
// which the destructor runs. In a window test, a failure also closes every
// modal window from then on (main_fenetres.cpp), so that a test whose script
// went wrong ends instead of waiting for clicks that will not come.
class DialoguesScriptes : public Dialogues
{
public:
    enum class Genre { Message, Saisie, Dossier, Ouvre, Enregistre };

    // One dialog as it was shown. `texte` is the message or the prompt (the
    // title for the folder and file dialogs); `titre` the title it carried;
    // `proposition` the default answer, start folder or folder.
    struct Affiche
    {
        Genre genre = Genre::Message;
        QString texte;
        QString titre;
        QString proposition;
        QString filtre;
        Icone icone = Icone::Aucune;
        Boutons boutons = Boutons::OK;
        Reponse defaut = Reponse::OK; // the button Enter presses
    };

    // One expected dialog; each setter adds a check.
    class Attente
    {
    public:
        Attente& texte(const QString& exact);
        Attente& texteContient(const QString& morceau);
        Attente& titre(const QString& exact);
        Attente& proposition(const QString& exacte);
        Attente& icone(Icone icone);
        Attente& boutons(Boutons boutons);
        Attente& defaut(Reponse defaut);

    private:
        friend class DialoguesScriptes;
        Genre m_genre = Genre::Message;
        Reponse m_reponse = Reponse::OK;
        QString m_reponseTexte;
        std::optional<QString> m_texte;
        std::optional<QString> m_morceau;
        std::optional<QString> m_titre;
        std::optional<QString> m_proposition;
        std::optional<Icone> m_icone;
        std::optional<Boutons> m_boutons;
        std::optional<Reponse> m_defaut;
    };

    DialoguesScriptes() = default;
    DialoguesScriptes(const DialoguesScriptes&) = delete;
    DialoguesScriptes& operator=(const DialoguesScriptes&) = delete;
    ~DialoguesScriptes() override;

    Attente& attendMessage(Reponse reponse);
    Attente& attendSaisie(const QString& reponse);
    Attente& attendDossier(const QString& reponse);
    Attente& attendOuvre(const QString& reponse);
    Attente& attendEnregistre(const QString& reponse);

    // The font and colour dialogs, answered in their own order: a value
    // chosen, or nothing for a cancelled dialog. Whether each font dialog
    // offered the effects is kept.
    void attendPolice(std::optional<Police> choix) { m_polices.push_back(choix); }
    void attendCouleur(std::optional<qint32> choix) { m_couleurs.push_back(choix); }
    const std::vector<bool>& effetsProposes() const { return m_effetsProposes; }

    // Fails the test for each expected dialog not shown, then forgets them.
    void verifieTermine();
    int restants() const { return static_cast<int>(m_attentes.size()); }

    const std::vector<Affiche>& affiches() const { return m_affiches; }
    const Affiche& dernier() const { return m_affiches.back(); }

    static QString nom(Genre genre);
    static QString nom(Icone icone);
    static QString nom(Boutons boutons);
    static QString nom(Reponse reponse);
    static QString description(const Affiche& a);

    Reponse message(const QString& texte, Icone icone, Boutons boutons, Reponse defaut) override;
    QString saisie(const QString& invite, const QString& titre, const QString& defaut) override;
    QString choisitDossier(const QString& titre, const QString& depart) override;
    QString ouvreFichier(const QString& titre, const QString& dossier, const QString& filtre) override;
    QString enregistreFichier(const QString& titre, const QString& dossier, const QString& filtre) override;
    bool choisitPolice(Police& police, bool effets) override;
    bool choisitCouleur(qint32& couleur) override;

private:
    Attente& attend(Genre genre);
    // The expectation matching `a`, taken off the queue; none (and a test
    // failure) when it does not match.
    std::optional<Attente> prend(const Affiche& a);
    QString reponseTexte(const Affiche& a);

    std::deque<Attente> m_attentes;
    std::vector<Affiche> m_affiches;
    std::deque<std::optional<Police>> m_polices;
    std::deque<std::optional<qint32>> m_couleurs;
    std::vector<bool> m_effetsProposes;
};
