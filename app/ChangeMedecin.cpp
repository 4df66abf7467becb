#include "app/ChangeMedecin.h"

#include "app/Medecins.h"
#include "app/Programme.h"
#include "platform/Dossiers.h"
#include "platform/LaisseAfficher.h"
#include "platform/Texte.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

namespace {

using Dossiers::joint;

const QString baseLocale = QStringLiteral("BIP");
constexpr qint32 filtrePagesVidal = 64;

void note(QStringList& erreurs, bool reussi, const QString& erreur)
{
    if (!reussi)
        erreurs.append(erreur);
}

QString illisible(const QString& chemin)
{
    return QStringLiteral("Fichier absent ou incomplet : %1").arg(chemin);
}

quint8 octet(const QVariant& v)
{
    return v.toInt() != 0 ? 255 : 0;
}

// What the header window's load does, without the window: BaseOrdo on the
// doctor's database, the header colour (black without a row) and the
// signature name (row 23). Nothing of the previous doctor's is kept.
void rechargeEntete(Programme& p, QStringList& erreurs)
{
    BaseDonnees& b = p.BaseOrdo;
    b.ferme();
    p.CouleurEntete = 0;
    p.NomSignature.clear();
    QString e;
    if (!b.ouvre(joint(p.Chemins.RepMedecin, Noms::Ordo), &e)) {
        erreurs.append(e);
        return;
    }
    if (b.lieTable(QStringLiteral("CouleurPET"), &e)) {
        if (b.aDesLignes())
            p.CouleurEntete = b.champ(0).toInt();
    } else {
        erreurs.append(e);
    }
    if (!b.lieTable(QStringLiteral("Entete"), &e)) {
        erreurs.append(e);
        return;
    }
    for (b.premier(); !b.finDesLignes(); b.suivant())
        if (b.champ(0).toInt() == 23)
            p.NomSignature = Texte::Trim(b.champ(1).toString());
}

// What the layout window's load does with the print fonts and its custom-gap
// box, without the window: rows 0 and 1 of Misenpage over the sample fonts, so that a doctor
// without rows prints with the samples, not with the previous doctor's; the
// certificate font from the one row of Certificat.
void rechargePolices(Programme& p, QStringList& erreurs)
{
    BaseDonnees& b = p.BaseOrdo;
    StylePolice echantillons[2] = {{QStringLiteral("Arial"), 9.75f, 255, 0, 0},
                                   {QStringLiteral("Arial"), 8.25f, 0, 0, 0}};
    QString e;
    if (!b.estOuverte() || !b.lieTable(QStringLiteral("Misenpage"), &e)) {
        erreurs.append(e.isEmpty() ? QStringLiteral("Polices d'impression non lues.") : e);
    } else {
        for (b.premier(); !b.finDesLignes(); b.suivant()) {
            const int i = b.champ(0).toInt();
            if (i != 0 && i != 1)
                continue;
            echantillons[i] = {b.champ(1).toString(), b.champ(2).toFloat(), octet(b.champ(3)),
                               octet(b.champ(4)), octet(b.champ(5))};
        }
    }
    p.PoliceTitre = echantillons[0];
    p.PolicePosologie = echantillons[1];

    // The custom-gap box shows the doctor's gap while his custom gap is on.
    p.TexteSautPersonnalise =
        p.Options.SautPersonnalise != 0 ? Texte::decimalEcran(p.Marges.HauteurSaut) : QString();

    p.PoliceCertificat = {QStringLiteral("Arial"), 9, 0, 0, 0};
    if (b.estOuverte() && b.lieTable(QStringLiteral("Certificat"), &e)) {
        if (b.aDesLignes())
            p.PoliceCertificat = {
                b.champ(0).toString(), b.champ(1).toFloat(), static_cast<quint8>(b.champ(2).toInt()),
                static_cast<quint8>(b.champ(3).toInt()), static_cast<quint8>(b.champ(4).toInt())};
    }
}

void forceBaseLocale(Programme& p)
{
    p.BasePharmacie.TypeBase = baseLocale;
    p.FiltrePages = filtrePagesVidal;
}

} // namespace

bool ChangeMedecin(Programme& p, int index, QString* erreur)
{
    ListesMedecins& listes = p.ListesMedecins;
    if (index < 0 || index >= listes.nombre())
        return false;
    QStringList erreurs;
    QString e;
    const QString nom = listes.nom(index);

    // 1. Every list on this doctor; the doctors window shows his name.
    listes.montre(index);
    // 2. No node chosen, an empty tree until it is filled for his base.
    if (p.VideArbre)
        p.VideArbre();
    // 3. His folder. A listed doctor whose folder is gone gets no Logo folder
    // either: nothing is created outside a doctor's own folder.
    Chemins& c = p.Chemins;
    c.RepMedecin = joint(c.RepBase, nom);
    if (QFileInfo(c.RepMedecin).isDir())
        note(erreurs, Dossiers::creeDossier(joint(c.RepMedecin, Noms::Logo), &e), e);
    else
        erreurs.append(QStringLiteral("Répertoire du médecin introuvable : %1").arg(c.RepMedecin));
    // 5. His number and the name of his journal.
    p.NumeroMedecin = static_cast<qint16>(listes.numero(index));
    p.NomDocteur = Medecins::NomDocteur(nom);

    // From here on a step that fails is skipped.
    // 6. Header data.
    if (p.RechargeEntete)
        p.RechargeEntete();
    else
        rechargeEntete(p, erreurs);
    // 7. Settings, item by item, over the defaults: what a short or missing
    // file lacks takes the default, never the previous doctor's value (his
    // logo, his printer would reach another doctor's page).
    Reglages::OptionsParDefaut(p.Options);
    Reglages::MargesParDefaut(p.Marges);
    Reglages::DupliParDefaut(p.Dupli);
    const QString chemOptions = joint(c.RepMedecin, Reglages::NomOptions);
    const QString chemMarges = joint(c.RepMedecin, Reglages::NomMarges);
    const QString chemDupli = joint(c.RepMedecin, Reglages::NomDupli);
    note(erreurs, Reglages::lit(p.Options, chemOptions), illisible(chemOptions));
    note(erreurs, Reglages::lit(p.Marges, chemMarges), illisible(chemMarges));
    note(erreurs, Reglages::lit(p.Dupli, chemDupli), illisible(chemDupli));
    // 8. Drug base kind: his own list without Base.cfg or without the helper.
    const QString chemBase = joint(c.RepMedecin, Reglages::NomBasePharmacie);
    if (!QFileInfo::exists(chemBase))
        forceBaseLocale(p);
    else
        note(erreurs, Reglages::lit(p.BasePharmacie, chemBase), illisible(chemBase));
    if (!p.HelperVidalCharge || !p.HelperVidalCharge())
        forceBaseLocale(p);
    // 9. His logo; a picture that does not load leaves none, never the
    // previous doctor's.
    p.PctLogo = QImage();
    if (!p.Options.CheminLogo.isEmpty()) {
        const std::optional<LogoCharge> logo = ChargeLogo(p.Options.CheminLogo);
        if (logo)
            p.PctLogo = logo->image;
        note(erreurs, logo.has_value(), QStringLiteral("Logo illisible : %1").arg(p.Options.CheminLogo));
    }
    // 10 to 13. What follows the options in the windows.
    if (p.MontreBarreMenu)
        p.MontreBarreMenu(p.Options.BarreMenu);
    if (p.ActiveJournal)
        p.ActiveJournal(p.Options.JournalActif != 0);
    if (p.ActiveSautNormal)
        p.ActiveSautNormal(p.Options.SautPersonnalise == 1);
    if (p.MontreRegle)
        p.MontreRegle(p.Options.RegleVisible == 1);
    // 14. Print fonts.
    if (p.RechargeMiseEnPage)
        p.RechargeMiseEnPage();
    else
        rechargePolices(p, erreurs);
    // 15. The VIDAL start, only from the active prescription window.
    if (p.BasePharmacie.TypeBase != baseLocale && p.VidalAttendu && p.VidalAttendu() && p.InitPharmacieVidal)
        p.InitPharmacieVidal();
    // 16.
    laisseAfficher();
    // 17. Repaint: a certificate is drawn again; a prescription waits for
    // its next drawing, on a blank page.
    PageOrdonnance* page = p.PageOrdo ? p.PageOrdo() : nullptr;
    if (p.DocumentCourant.EtatDocument != 0) {
        p.DocumentCourant.EtatDocument = 1;
        if (page)
            page->cible().Cls();
        if (p.DessineCertificat)
            p.DessineCertificat();
    } else {
        if (page)
            page->cible().Cls();
        if (p.RepeintEntete)
            p.RepeintEntete();
        laisseAfficher();
    }
    // 18.
    if (p.RemplitArbre)
        p.RemplitArbre();

    if (erreur)
        *erreur = erreurs.join(QLatin1Char('\n'));
    return true;
}
