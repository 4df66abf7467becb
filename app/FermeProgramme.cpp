/*
 * Ends the run a single time: a shared flag turns later calls away, the drug library and the tray
 * icon are released, then the windows are unloaded and the event loop is told to quit.
 */
#include "app/FermeProgramme.h"

#include "app/ChargeVidal.h"
#include "app/Programme.h"
#include "platform/Fenetre.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace Fermeture {

void FermeProgramme(Programme& p)
{
    if (p.FermetureEnCours)
        return;
    p.FermetureEnCours = true;

    if (ChargeVidal::estBaseVidal(p.BasePharmacie.TypeBase))
        ChargeVidal::LibereApiVidal(p.LiaisonVidal);
    p.Systeme->retireIcone(p.IconeNotification);

    // Each unload may load or destroy others: walk a snapshot, guarded.
    QList<QPointer<QWidget>> fenetres;
    for (QWidget* w : QApplication::topLevelWidgets())
        fenetres.append(w);
    for (const QPointer<QWidget>& w : fenetres) {
        // Null for a window already destroyed by an earlier unload as well as for a top-level
        // widget of another class.
        auto* f = qobject_cast<Fenetre*>(w.data());
        if (!f)
            continue;
        if (!p.registre().decharge(f))
            f->hide();
    }
    QCoreApplication::quit();
}

} // namespace Fermeture
