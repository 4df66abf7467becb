#include "app/Branchements.h"

#include "app/Programme.h"
#include "catalogue/FrmMedoc.h"
#include "prescription/FrmOrdo.h"
#include "settings/FrmOptions.h"

void brancheFenetres(Programme& p)
{
    // --- Options window: on the tab asked, or on the one it shows by itself.
    p.OuvreOptions = [&p](int onglet) {
        if (onglet > 0)
            OuvreOptions(p, onglet);
        else
            p.fenetre<FrmOptions>()->afficheModal();
    };

    // --- Prescription window: its page, where the prescription is drawn.
    FrmOrdo::branchePage(p);

    // --- Drug window: its tree and its controls for the drug base kind.
    p.VideArbre = [&p] { p.fenetre<FrmMedoc>()->VideArbre(); };
    p.RemplitArbre = [&p] { p.fenetre<FrmMedoc>()->RemplitArbre(); };
    p.PrepareFenetreMedoc = [&p] { p.fenetre<FrmMedoc>()->PrepareFenetreMedoc(); };
    p.MasqueFenetreMedoc = [&p] { p.fenetre<FrmMedoc>()->hide(); };
}
