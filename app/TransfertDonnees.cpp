#include "app/TransfertDonnees.h"

#include "app/Programme.h"
#include "platform/Dossiers.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

using Icone = Dialogues::Icone;
using Boutons = Dialogues::Boutons;
using Reponse = Dialogues::Reponse;

const QString mauvaisRepertoire =
    QStringLiteral("Vous avez choisi un mauvais répertoire ; procédure annulée !");

// The chosen data folder, or "" (after the refusal) when it will not do.
QString choisitDossierDonnees(Dialogues& d, const QString& annonce, const QString& titre)
{
    d.message(annonce, Icone::Information);
    const QString choisi = Dossiers::ChoisitRepertoire(d, titre);
    if (choisi.isEmpty()) {
        d.message(QStringLiteral("Procédure annulée !"), Icone::Critique);
        return {};
    }
    if (!Chemins::estDossierDonnees(choisi)) {
        d.message(mauvaisRepertoire, Icone::Critique);
        return {};
    }
    return choisi;
}

} // namespace

namespace TransfertDonnees {

void TransfereDonnees(Programme& programme)
{
    Dialogues& d = programme.dialogues();
    if (d.message(QStringLiteral("ATTENTION !\n\n"
                                 "Vous avez bien conscience que les données transférées vont écraser\n"
                                 "(c'est à dire remplacer) celles du répertoire de destination.\n\n"
                                 "Continuer ?"),
                  Icone::Question, Boutons::OuiNon) != Reponse::Oui)
        return;
    d.message(QStringLiteral(
                  "Les répertoires \"Source\" et \"Destination\" sont toujours, sur les supports choisis, "
                  "\"\\...\\...\\DataKelvora\"."),
              Icone::Information);

    const QString source = choisitDossierDonnees(
        d, QStringLiteral("Indiquez le répertoire source où se trouvent les données à tranfèrer."),
        QStringLiteral("Sélectionnez le répertoire source où se trouvent les données à copier."));
    if (source.isEmpty())
        return;
    const QString destination = choisitDossierDonnees(
        d, QStringLiteral("Puis indiquez le répertoire de destination où seront tranfèrées les données."),
        QStringLiteral("Désignez le répertoire de destination dans lequel seront transférées les données"));
    if (destination.isEmpty())
        return;
    // Copying a folder onto itself, or into a folder inside it, would destroy
    // or endlessly repeat the data being copied.
    if (Dossiers::estDansOuEgal(destination, source) || Dossiers::estDansOuEgal(source, destination)) {
        d.message(mauvaisRepertoire, Icone::Critique);
        return;
    }
    if (d.message(QStringLiteral("Lancer le transfert ?"), Icone::Question, Boutons::OuiNon) != Reponse::Oui)
        return;

    // The hourglass needs a screen; the logic also runs without one.
    const bool ecran = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (ecran)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // Every connection is closed before its file is copied, the current
    // doctor's Ordo.mdb included: a copy taken while a base is open may
    // miss what its journal still holds.
    programme.FermeBases();
    programme.BaseOrdo.ferme();
    QString erreur;
    const bool copie = Dossiers::CopieRepertoire(source, destination, &erreur);
    if (ecran)
        QGuiApplication::restoreOverrideCursor();
    if (copie)
        d.message(QStringLiteral(
                      "Les données ont été transférées avec succès.\n\nVous devez relancez votre programme."),
                  Icone::Information);
    else
        d.message(QStringLiteral("Le transfert des données a échoué :\n") + erreur +
                      QStringLiteral("\n\nVous devez relancer votre programme."),
                  Icone::Critique);
    programme.FermeProgramme();
}

} // namespace TransfertDonnees
