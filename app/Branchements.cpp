#include "app/Branchements.h"

#include "app/FrmChoixBase.h"
#include "app/FrmDepart.h"
#include "app/Programme.h"
#include "catalogue/DemarrageVidal.h"
#include "catalogue/FrmI.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/FrmPoso.h"
#include "platform/LaisseAfficher.h"
#include "prescription/FrmJournal.h"
#include "prescription/FrmMemo.h"
#include "prescription/FrmOrdo.h"
#include "prescription/FrmPatient.h"
#include "render/ImprimeCertificat.h"
#include "settings/FrmAPROPOS.h"
#include "settings/FrmCertif.h"
#include "settings/FrmConfOrdo.h"
#include "settings/FrmEntete.h"
#include "settings/FrmOptions.h"
#include "upgrade/ActionsMiseAJour.h"
#include "upgrade/MiseAJourBases.h"

#include <QCheckBox>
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

    // --- Main window: its journal menu, both "Saut de ligne normal" entries,
    // its header, and its look with no doctor chosen. The main window is the
    // first window loaded and the last one gone: the logic that runs without
    // it (a window test) has nothing to show there.
    p.ActiveJournal = [&p](bool actif) {
        if (FrmDepart* depart = p.registre().existante<FrmDepart>())
            depart->mnuJournal->setEnabled(actif);
    };
    p.ActiveSautNormal = [&p](bool actif) {
        if (FrmDepart* depart = p.registre().existante<FrmDepart>())
            depart->activeSautNormal(actif);
    };
    p.RepeintEntete = [&p] {
        if (FrmDepart* depart = p.registre().existante<FrmDepart>())
            depart->afficheEntete();
    };
    p.PeintAccueilSansMedecin = [&p] {
        if (FrmDepart* depart = p.registre().existante<FrmDepart>())
            depart->peintSansMedecin();
    };

    // --- The VIDAL helper library, loaded by the start-up.
    p.HelperVidalCharge = [&p] { return p.LiaisonVidal.ModuleHelperVidal != nullptr; };

    // --- Main window: the database upgrade on its two connections, with its
    // hourglass; the start dialog restarts the program afterwards.
    p.MetAJourBases = [&p](const QString& dossier) {
        FrmDepart* depart = p.fenetre<FrmDepart>();
        ActionsMiseAJour actions;
        MiseAJourBases::Environnement environnement;
        environnement.RepProgramme = p.Chemins.RepProgramme;
        environnement.RepDonnees = p.Chemins.RepDonnees;
        environnement.Sablier = [depart](bool actif) {
            if (actif)
                depart->setCursor(Qt::WaitCursor);
            else
                depart->unsetCursor();
        };
        environnement.DemandeRedemarrage = [&p] { p.fenetre<FrmChoixBase>()->DemandeRedemarrage(); };
        environnement.LaisseAfficher = [] { laisseAfficher(); };
        MiseAJourBases miseAJour(p.dialogues(), depart->Data1, depart->Data2, actions, environnement);
        return miseAJour.MetAJourBases(dossier);
    };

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
    // The options changed the drug base kind: the tree is filled again at
    // the drug window's next activation.
    p.ArbreARemplir = [&p] { p.ArbreMedicaments.EtatArbre = 1; };

    // --- Header editor: loaded hidden at start-up, loaded again for each doctor.
    p.CreeFenetreEntete = [&p] { p.fenetre<FrmEntete>(); };
    p.AfficheFenetreEntete = [&p] { p.fenetre<FrmEntete>()->afficheModal(); };
    p.RechargeEntete = [&p] {
        p.registre().decharge<FrmEntete>();
        p.fenetre<FrmEntete>();
    };

    // --- Page-layout editor: the print fonts, and its custom-gap boxes that
    // the line-gap menus set.
    p.CreeFenetreConfOrdo = [&p] { p.fenetre<FrmConfOrdo>(); };
    p.AfficheFenetreConfOrdo = [&p] { p.fenetre<FrmConfOrdo>()->afficheModal(); };
    p.RechargeMiseEnPage = [&p] {
        p.registre().decharge<FrmConfOrdo>();
        p.fenetre<FrmConfOrdo>();
    };
    p.MontreSautPersonnalise = [&p](bool coche, const QString& texte) {
        p.fenetre<FrmConfOrdo>()->montreSautPersonnalise(coche, texte);
    };

    // --- Certificate editor: the prescription window's "Certificats". Over
    // a certificate already shown, for the same patient the editor comes
    // back as it was written; for another, its ALD-by-code flag is cleared.
    p.AfficheFenetreCertificat = [&p] { p.fenetre<FrmCertif>()->afficheModal(); };
    p.ReprendCertificat = [&p](bool memePatient, quint8 ald) {
        if (!memePatient) {
            p.EtatCertificat.ALDParCode = 0;
            return;
        }
        p.EtatCertificat.CertificatALD = ald;
        p.fenetre<FrmCertif>()->restaure();
    };
    p.ActiveCiviliteOrdo = [&p](bool actif) { p.fenetre<FrmOrdo>()->ChkCiv->setEnabled(actif); };

    // --- Posology editor: created hidden, closed by "Quitter".
    p.CreeFenetrePoso = [&p] { p.fenetre<FrmPoso>(); };
    p.FermeFenetrePoso = [&p] { p.registre().decharge<FrmPoso>(); };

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

    // --- Memorised prescriptions: through the drug window's connection to
    // Medoc.mdb; its link "Ordonnances Mémorisées" opens the list window.
    p.ConnexionMedoc = [&p](QString* erreur) -> BaseDonnees* {
        BaseMedoc& data = p.fenetre<FrmMedoc>()->Data;
        return data.ouvre(p.Chemins.RepBase, erreur) ? &data.connexion() : nullptr;
    };
    p.ListeOrdonnancesMemorisees = [&p] { return FrmMemo::Liste(p); };
}
