#pragma once

#include "platform/controles/InterfaceControle.h"

#include <functional>
#include <memory>
#include <optional>

class BoutonQV;
class ControleQV;
class EtiquetteQV;

// Creates the controls of the windows by ProgID. A class registered in the
// registration file comes from its library; the two classes the program uses
// fall back to a built-in form when their library is not registered or cannot
// give the class (missing file, missing entry point, class refused), so that
// the windows work the same either way. The reason is kept and logged.
// Libraries, once loaded, stay loaded for the rest of the run: their
// instances may outlive this host.
class HoteControles
{
public:
    struct Creation
    {
        std::unique_ptr<InstanceControle> instance;
        StatutControle statut = StatutControle::Ok;
        bool integree = false; // the built-in form was handed out
        QString erreur;        // why the library was not used, or why nothing was made
    };

    // The registration file "Controles.reg" of the program folder.
    HoteControles();
    explicit HoteControles(const QString& fichierEnregistrement);

    static QString fichierParDefaut();
    QString fichierEnregistrement() const { return m_fichier; }
    void setFichierEnregistrement(const QString& fichier) { m_fichier = fichier; }

    std::optional<EnregistrementControle> cherche(const QString& progId) const;

    // A control whose surface is a child of `conteneur`; no instance and an
    // error status for a class that is neither registered nor built in.
    Creation creeInstance(const QString& progId, QWidget* conteneur) const;

    // The windows' controls, named `nom` (the window's name for them), from
    // their stored settings when given. Null only when nothing could be made.
    BoutonQV* creeBouton(QWidget* parent, const QString& nom, const SacProprietes* reglages = nullptr);
    // The same button, its control made only at its first use (shown, or a
    // property read or written): `reglages` then gives its stored settings,
    // and `ensuite` runs once it holds its control. A button given its size
    // before keeps it. For a window built hidden, whose buttons' settings
    // cost something to make (a picture).
    BoutonQV* creeBoutonAuPremierUsage(QWidget* parent, const QString& nom, std::function<SacProprietes()> reglages,
                                       std::function<void(BoutonQV&)> ensuite = {});
    EtiquetteQV* creeEtiquette(QWidget* parent, const QString& nom, const SacProprietes* reglages = nullptr);
    // Empty when the last control came from its library, or was built in
    // because its library is not registered.
    QString derniereErreur() const { return m_derniereErreur; }

    // Runs a library's own registration into this host's file, or removes it.
    StatutControle enregistreBibliotheque(const QString& chemin, QString* erreur = nullptr) const;
    StatutControle desenregistreBibliotheque(const QString& chemin, QString* erreur = nullptr) const;

private:
    template <class Controle>
    Controle* cree(QWidget* parent, const QString& nom, const char* progId, const SacProprietes* reglages);
    // Gives the container its control; false when nothing could be made.
    bool adopteInstance(ControleQV& controle, const QString& nom, const char* progId,
                        const SacProprietes* reglages);

    QString m_fichier;
    QString m_derniereErreur;
};
