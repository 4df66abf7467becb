/*
 * Runs the start-up as one fixed sequence, from the local data folder to the windows of the daily
 * work. Steps that may end the program return FinProgramme, which DemarreProgramme passes on at
 * once; other failures are shown through signale or, after the start dialog, skipped. The order
 * matters: the data folder must be known before its files are read, the start dialog must be
 * answered before the working base is settled, and the doctor's folder is built on that base.
 * Results are left in Programme, where later steps and the windows find them.
 */
#include "app/Demarrage.h"

#include "app/BaseTravail.h"
#include "app/ChargeVidal.h"
#include "app/FrmChoixBase.h"
#include "app/FrmDepart.h"
#include "app/FrmMedecins.h"
#include "app/Medecins.h"
#include "app/PremierLancement.h"
#include "app/Programme.h"
#include "platform/Dossiers.h"
#include "platform/Icones.h"
#include "platform/ListesUi.h"
#include "platform/controles/BoutonQV.h"
#include "prescription/FrmOrdo.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace Demarrage {

namespace {

// Packs a colour with red in the lowest byte: bgr(237, 244, 252) gives 0xFCF4ED, that is 252, 244,
// 237 from the high byte down.
constexpr quint32 bgr(int r, int g, int b)
{
    return static_cast<quint32>(r) | static_cast<quint32>(g) << 8 | static_cast<quint32>(b) << 16;
}

// A failure the start-up has no rule for: said, and the start goes on.
void signale(Programme& p, const QString& erreur)
{
    // An empty text is ignored, so a caller may pass its error variable without testing the result
    // first.
    if (!erreur.isEmpty())
        p.dialogues().message(erreur, Dialogues::Icone::Critique);
}

void creeDossierSiManque(Programme& p, const QString& dossier)
{
    // The creation is tried only when the folder is missing, and a failure is shown without
    // stopping the start.
    QString erreur;
    if (!QFileInfo(dossier).isDir() && !Dossiers::creeDossier(dossier, &erreur))
        signale(p, erreur);
}

// The start dialog; its doctor list shows the doctor lists.
FrmChoixBase* dialogueDepart(Programme& p)
{
    return p.fenetre<FrmChoixBase>();
}

// Step 6: the first doctor, with the windows that list him.
SuiteDemarrage premierMedecin(Programme& p, FrmDepart& depart)
{
    // The check receives this counter by address, and the same value then becomes the number of
    // the doctor created.
    qint16 compteur = 0;
    if (!PremierLancement::ManquePremierMedecin(p.Chemins.RepDonnees, &compteur))
        return SuiteDemarrage::Poursuit;
    // These windows are loaded before the doctor is created; the test on his number below then
    // adds him only if the lists do not have him yet, so he is not listed twice.
    p.fenetre<FrmMedecins>();
    depart.ordonnance();
    dialogueDepart(p);
    QString nom;
    if (PremierLancement::CreePremierMedecin(p, compteur, &nom) == SuiteDemarrage::FinProgramme)
        return SuiteDemarrage::FinProgramme;
    p.PremierMedecinCree = true;
    p.CompteurMedecins = compteur;
    // A list that failed to read the new file is given him here, once.
    if (p.ListesMedecins.trouveNumero(compteur) < 0)
        p.ListesMedecins.ajoute(nom, compteur);
    return SuiteDemarrage::Poursuit;
}

// Step 7: the upgrade trigger.
SuiteDemarrage lanceMiseAJour(Programme& p)
{
    const QString donnees = p.Chemins.RepDonnees;
    const QString installation = Dossiers::joint(p.Chemins.RepProgramme, Noms::BasesInstal);
    // A copy that fails is shown and the upgrade still goes on with the next file.
    for (const QString& nom : {Noms::CopieMedoc, Noms::CopieOrdo}) {
        QString erreur;
        if (!Dossiers::copieFichier(Dossiers::joint(donnees, nom), Dossiers::joint(installation, nom),
                                    &erreur))
            signale(p, erreur);
    }
    laisseAfficher();
    Dialogues& d = p.dialogues();
    d.message(messageMiseAJour(), Dialogues::Icone::Information);
    for (;;) {
        p.Chemins.RepMiseAJour = Dossiers::ChoisitRepertoire(d, titreChoixMiseAJour());
        // Cancelling and choosing a folder without "DataKelvora" in its path lead to the same
        // question below. Without an upgrade hook the start simply continues.
        if (!p.Chemins.RepMiseAJour.isEmpty() && Chemins::estDossierDonnees(p.Chemins.RepMiseAJour)) {
            // A failed upgrade ends the run: no database is used before a restart.
            if (p.MetAJourBases && !p.MetAJourBases(p.Chemins.RepMiseAJour))
                return SuiteDemarrage::FinProgramme;
            return SuiteDemarrage::Poursuit;
        }
        // Yes is the preselected answer and asks for the folder again; another reply ends the
        // program, after a message telling the user to restart it.
        if (d.message(messageMauvaisRepertoire(), Dialogues::Icone::Question, Dialogues::Boutons::OuiNon,
                      Dialogues::Reponse::Oui) != Dialogues::Reponse::Oui) {
            d.message(messageProcedureInterrompue(), Dialogues::Icone::Information);
            return SuiteDemarrage::FinProgramme;
        }
    }
}

// Hooks are optional, and calling an empty std::function would throw.
void appelle(const std::function<void()>& crochet)
{
    if (crochet)
        crochet();
}

} // namespace

QString messageMiseAJour()
{
    return QStringLiteral(
        "Le programme doit faire la mise à jour des bases de données.\n\n"
        "Celle-ci doit se faire dans le répertoire \"DataKelvora\" que vous utilisez pour ce "
        "programme, et qui se situe, selon votre choix :\n\n"
        "1- Sur votre disque dur (c'est le cas par défaut lors d'une première installation)\n"
        "2- Sur le serveur (en cas d'installation réseau déjà opérationnelle)\n"
        "3- Ou sur un support externe (comme une clef USB).");
}

QString titreChoixMiseAJour()
{
    return QStringLiteral("Sélectionnez le répertoire \"DataKelvora\" à mettre à jour");
}

QString messageMauvaisRepertoire()
{
    return QStringLiteral("Ce n'est pas le bon répertoire, ou vous avez annulé.\n"
                          "Sans cette information, le programme ne peut fonctionner.\n\n"
                          "Voulez-vous refaire un essai ?");
}

QString messageProcedureInterrompue()
{
    return QStringLiteral(" Procédure interrompue ; vous devrez relancer le programme et refaire le choix du "
                          "répertoire de votre base de travail.");
}

IconeNotification construitIcone(FrmDepart& depart)
{
    IconeNotification icone;
    // The window's address, as an integer, identifies it to the icon.
    icone.Fenetre = reinterpret_cast<quintptr>(&depart);
    icone.Icone = Icones::programme();
    icone.Infobulle = IconeNotification::champInfobulle(QStringLiteral("Kelvora"));
    FrmDepart* fenetre = &depart;
    // The callback keeps a bare pointer, so the window must outlive each use of the icon.
    icone.Rappel = [fenetre](int message) { fenetre->Form_MouseMove(message); };
    return icone;
}

// Returns Poursuit only when the whole sequence has run. Both windows and hooks are reached
// through p, so the hooks must be filled before the call; an empty one is passed over.
SuiteDemarrage DemarreProgramme(Programme& p, FrmDepart& depart)
{
    Chemins& c = p.Chemins;
    Dialogues& d = p.dialogues();

    // 1-2. Version, the main button's colour, the template folder.
    depart.CmdNO->setBackColor(bgr(237, 244, 252));
    creeDossierSiManque(p, Dossiers::joint(c.RepProgramme, Noms::BasesInstal));

    // 3-4. The local data folder, asked at the first run.
    if (!PremierLancement::LitCheminData(p) &&
        PremierLancement::ChoisitDossierDonnees(p) == SuiteDemarrage::FinProgramme)
        return SuiteDemarrage::FinProgramme;

    // 5. What an installation left beside the program.
    QString erreur;
    // Needs RepDonnees, which the two steps above have just set or confirmed.
    if (!PremierLancement::RecupereAnciensFichiers(p, &erreur))
        signale(p, erreur);
    creeDossierSiManque(p, Dossiers::joint(c.RepDonnees, Noms::Certificats));

    // 6-7. The first doctor; the upgrade trigger.
    if (premierMedecin(p, depart) == SuiteDemarrage::FinProgramme)
        return SuiteDemarrage::FinProgramme;
    // The template copy in the data folder is the trigger: without that file no upgrade is
    // offered.
    if (QFileInfo(Dossiers::joint(c.RepDonnees, Noms::CopieMedoc)).isFile() &&
        lanceMiseAJour(p) == SuiteDemarrage::FinProgramme)
        return SuiteDemarrage::FinProgramme;

    // 8-11. The local settings files and the menus that follow them.
    const QString medecinCree = p.PremierMedecinCree ? c.RepMedecin : QString();
    Reglages::OptionsParDefaut(p.Options);
    // One error variable serves several steps and is emptied before each, so that a message never
    // carries over from the step before.
    erreur.clear();
    if (!Reglages::RepareOptions(p.Options, c.RepDonnees, medecinCree, d, &erreur))
        signale(p, erreur);
    depart.activeSautNormal(p.Options.SautPersonnalise == 1);
    depart.mnuJournal->setEnabled(p.Options.JournalActif != 0);
    Reglages::MargesParDefaut(p.Marges);
    erreur.clear();
    if (!Reglages::CreeCopieDefaut(p.Marges, c.RepDonnees, medecinCree, &erreur))
        signale(p, erreur);
    Reglages::DupliParDefaut(p.Dupli);
    erreur.clear();
    if (!Reglages::CreeCopieDefaut(p.Dupli, c.RepDonnees, medecinCree, &erreur))
        signale(p, erreur);

    // 12-14. The start dialog, its base and its doctor preselected.
    erreur.clear();
    const int entree = Reglages::PrepareCheminBase(p.CheminBase, c.RepProgramme, &erreur);
    // Called whatever the outcome, which is why the variable had to be emptied just above.
    signale(p, erreur);
    FrmChoixBase* choix = dialogueDepart(p);
    choix->CboBase->setCurrentIndex(entree);
    p.fenetre<FrmMedecins>();
    // MedecinDefaut is a doctor's number, not a position, so it is looked up: with numbers 4, 7
    // and 9 in the lists and 7 as default, IndexMedecin becomes 1. Without a match it keeps its
    // earlier value.
    for (int i = 0; i < p.ListesMedecins.nombre(); ++i)
        if (p.ListesMedecins.numero(i) == p.CheminBase.MedecinDefaut) {
            p.IndexMedecin = i;
            break;
        }
    choix->CboMed->setIndexCourant(p.IndexMedecin);
    // Must come before the base is settled, since ResoutBaseTravail reads the choice made in this
    // dialog.
    if (choix->afficheChoix() == SuiteDemarrage::FinProgramme)
        return SuiteDemarrage::FinProgramme;

    // 15-16. The working base and the chosen doctor's folder.
    BaseTravail::ResoutBaseTravail(p);
    // The index may still point to no entry, for instance with empty lists; RepMedecin and
    // NomDocteur then stay as they were.
    if (p.IndexMedecin >= 0 && p.IndexMedecin < p.ListesMedecins.nombre()) {
        const QString nom = p.ListesMedecins.nom(p.IndexMedecin);
        c.RepMedecin = Dossiers::joint(c.RepBase, nom);
        p.NomDocteur = Medecins::NomDocteur(nom);
    }

    // 17-19. From here on a step that fails is skipped, silently.
    p.FiltrePages = 64;
    p.BasePharmacie.ProduitVidal = 2;
    // Read into a copy, so that a file that fails halfway leaves the defaults whole, product 2
    // included.
    BasePharmacie lue = p.BasePharmacie;
    if (!c.RepMedecin.isEmpty() &&
        Reglages::lit(lue, Dossiers::joint(c.RepMedecin, Reglages::NomBasePharmacie)))
        p.BasePharmacie = lue;
    // Comes after the file is read because it depends on ProduitVidal, and it may replace the
    // TypeBase just read with "BIP" when the helper is missing.
    ChargeVidal::ChargeBibliothequesVidal(p);

    // 20-21. The layout window; the chosen doctor made current.
    appelle(p.CreeFenetreConfOrdo);
    p.ListesMedecins.choisit(p.IndexMedecin);

    // 22-23. The tray icon; minimised at start only with the icon in place.
    p.IconeNotification = construitIcone(depart);
    bool iconeAjoutee = false;
    // With ReduitAuLancement at 1 but IconeHorloge at 0 the flag stays false and the window opens
    // at its normal size.
    if (p.Options.IconeHorloge == 1)
        iconeAjoutee = p.Systeme->ajouteIcone(p.IconeNotification);
    if (p.Options.ReduitAuLancement == 1 && iconeAjoutee)
        depart.setWindowState(depart.windowState() | Qt::WindowMinimized);

    // 24-26. The logo, the version, the help file.
    if (p.Options.CheminLogo.isEmpty()) {
        p.PctLogo = QImage();
    } else if (const std::optional<LogoCharge> logo = ChargeLogo(p.Options.CheminLogo)) {
        // A picture that does not load is passed over without a message, and PctLogo keeps what it
        // held.
        p.PctLogo = logo->image;
    }
    depart.LblVersion->setText(QStringLiteral("Version [") + depart.TexteVersion +
                               QStringLiteral("] - Kelvora, éditeur d'ordonnances"));
    p.FichierAide = Dossiers::joint(c.RepProgramme, NomFichierAide);

    // 27. The windows the daily work needs, then the header.
    if (p.ListesMedecins.nombre() >= 1) {
        // With no doctor listed, none of the windows in this block is prepared and no header is
        // shown.
        appelle(p.CreeFenetreEntete);
        appelle(p.CreeFenetreConfOrdo);
        appelle(p.CreeFenetrePatient);
        appelle(p.CreeFenetrePoso);
        laisseAfficher();
        appelle(p.PrepareFenetreMedoc);
        depart.afficheEntete();
    }

    // 28. The templates put away.
    PremierLancement::RangeModeles(p);
    return SuiteDemarrage::Poursuit;
}

} // namespace Demarrage
