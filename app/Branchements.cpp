#include "app/Branchements.h"

#include "app/Programme.h"
#include "prescription/FrmOrdo.h"
#include "render/ImprimeCertificat.h"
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

    // --- Prescription window: its ruler, and the certificate on its page.
    p.MontreRegle = [&p](bool visible) { p.fenetre<FrmOrdo>()->montreRegle(visible); };
    p.DessineCertificat = [&p] { RedessineCertificat(p, p.fenetre<FrmOrdo>()->cible()); };
}
