/*
 * Reminds the user of the other machines and supports, asks for confirmation, then closes this
 * program's side before it launches the repair tool.
 */
#include "app/Reparation.h"

#include "app/Programme.h"
#include "platform/Dossiers.h"
#include "platform/LaisseAfficher.h"

#include <QEventLoop>

namespace Reparation {

void ReparerEtCompacter(Programme& programme)
{
    Dialogues& d = programme.dialogues();
    d.message(
        QStringLiteral("Pensez à réparer et compacter les bases de données sur les différents postes et "
                       "supports (clefs)."),
        Dialogues::Icone::Information);
    // Any reply but Oui returns here, with nothing closed and no tool launched.
    if (d.message(QStringLiteral("Réparer et compacter les bases de données ?"), Dialogues::Icone::Question,
                  Dialogues::Boutons::OuiNon) != Dialogues::Reponse::Oui)
        return;
    // The closing comes before the launch because the tool needs the databases closed.
    programme.FermeProgramme();
    laisseAfficher();
    // Nothing is awaited from the tool: it works on the closed databases alone.
    programme.LanceProgramme(Dossiers::joint(programme.Chemins.RepProgramme, Noms::Utile));
}

} // namespace Reparation
