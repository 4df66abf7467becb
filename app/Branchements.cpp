#include "app/Branchements.h"

#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "prescription/FrmJournal.h"
#include "prescription/FrmOrdo.h"
#include "render/ImprimeCertificat.h"
#include "settings/FrmAPROPOS.h"
#include "settings/FrmCertif.h"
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

    // --- Prescription window: its ruler, and the certificate on its page.
    p.MontreRegle = [&p](bool visible) { p.fenetre<FrmOrdo>()->montreRegle(visible); };
    p.DessineCertificat = [&p] { RedessineCertificat(p, p.fenetre<FrmOrdo>()->cible()); };

    // --- Journal viewer: from the main window's menu.
    p.AfficheJournal = [&p] { p.fenetre<FrmJournal>()->afficheModal(); };

    // --- About box: the main window's and the prescription window's "A propos".
    p.AfficheAPropos = [&p] { p.fenetre<FrmAPROPOS>()->afficheModal(); };

    // --- Main window: its title banner, out of the way of the left logo.
    p.MontreBandeauTitre = [&p](bool visible) { p.fenetre<FrmDepart>()->PctTitre->setVisible(visible); };

    // --- Certificate editor: the prescription window's "Certificats", which
    // brings back the last written certificate while the page shows it.
    p.CreeFenetreCertificat = [&p] {
        FrmCertif* f = p.fenetre<FrmCertif>();
        if (p.DocumentCourant.EtatDocument == 1)
            f->restaure();
        f->afficheModal();
    };
}
