#include "app/Branchements.h"

#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "catalogue/DemarrageVidal.h"
#include "catalogue/FrmI.h"
#include "catalogue/FrmMedoc.h"
#include "prescription/FrmJournal.h"
#include "prescription/FrmOrdo.h"
#include "prescription/FrmPatient.h"
#include "render/ImprimeCertificat.h"
#include "settings/FrmAPROPOS.h"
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
    // --- Prescription window and the drug database's start-up window.
    p.InitPharmacieVidal = [&p] {
        p.fenetre<FrmOrdo>()->OrdoDejaActivee = 1;
        DemarrageVidal::InitPharmacieVidal(p);
    };
    p.VidalAttendu = [&p] {
        const FrmOrdo* ordo = p.registre().existante<FrmOrdo>();
        return ordo && ordo->OrdoActive == 1 && p.LiaisonVidal.VidalDemarre == 0;
    };
    p.FenetreDemarrageVidal = [&p]() -> AffichageDemarrageVidal* { return p.fenetre<FrmI>(); };

    // --- Prescription window: its page, where the prescription is drawn.
    FrmOrdo::branchePage(p);

    // --- Drug window: its tree and its controls for the drug base kind.
    p.VideArbre = [&p] { p.fenetre<FrmMedoc>()->VideArbre(); };
    p.RemplitArbre = [&p] { p.fenetre<FrmMedoc>()->RemplitArbre(); };
    p.PrepareFenetreMedoc = [&p] { p.fenetre<FrmMedoc>()->PrepareFenetreMedoc(); };
    p.MasqueFenetreMedoc = [&p] { p.fenetre<FrmMedoc>()->hide(); };
    p.ChoisitGenerique = [&p](const QString& nom) { p.fenetre<FrmMedoc>()->choisitGenerique(nom); };

    // --- Prescription window: its tool bars, its line-gap entry, the drug
    // window it opens and empties.
    p.MontreBarreMenu = [&p](int barre) { p.fenetre<FrmOrdo>()->montreBarreMenu(barre); };
    p.ActiveSautNormalOrdo = [&p](bool actif) { p.fenetre<FrmOrdo>()->mnuHauteurN->setEnabled(actif); };
    p.AfficheFenetreMedoc = [&p] {
        FrmMedoc* medoc = p.fenetre<FrmMedoc>();
        medoc->VideChoix();
        medoc->afficheModal();
    };
    p.VideFenetreMedoc = [&p] {
        if (FrmMedoc* medoc = p.registre().existante<FrmMedoc>())
            medoc->VidePourNouvelle();
    };
    // --- Patient list: loaded hidden at start-up, kept loaded.
    p.CreeFenetrePatient = [&p] { p.fenetre<FrmPatient>(); };
    p.AfficheFenetrePatient = [&p] { p.fenetre<FrmPatient>()->afficheModal(); };
}
