#include "app/Branchements.h"

#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "settings/FrmOptions.h"

#include <QLabel>

void brancheFenetres(Programme& p)
{
    // --- Options window: on the tab asked, or on the one it shows by itself.
    p.OuvreOptions = [&p](int onglet) {
        if (onglet > 0)
            OuvreOptions(p, onglet);
        else
            p.fenetre<FrmOptions>()->afficheModal();
    };

    // --- Main window: its title banner, out of the way of the left logo.
    p.MontreBandeauTitre = [&p](bool visible) { p.fenetre<FrmDepart>()->PctTitre->setVisible(visible); };
}
