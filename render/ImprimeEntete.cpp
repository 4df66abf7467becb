#include "render/ImprimeEntete.h"

#include "app/PeintDegrade.h"
#include "app/Programme.h"
#include "platform/CibleDessin.h"
#include "platform/LaisseAfficher.h"
#include "render/MarquesEntete.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// The main window is laid out at 56.7 twips to the millimetre, not the
// exact 56.69: its header positions follow the same figure.
constexpr double TwipsParMm = 56.7;
// Far beyond the widest page in any unit of the header (twips included).
constexpr double LimiteLargeur = 1e9;

using namespace ChampEntete;

// A number field that may be null or hold no number: false, and the step
// that needed it is skipped.
bool nombre(const QVariant& v, double& valeur)
{
    if (v.isNull())
        return false;
    bool ok = false;
    valeur = v.toDouble(&ok);
    return ok;
}

bool logoADroite(const Options& o)
{
    return o.LogoActif == 1 && o.CoteLogo == 2;
}

bool logoAGauche(const Options& o)
{
    return o.LogoActif == 1 && o.CoteLogo == 1;
}

void peintLogo(Programme& p, CibleDessin& cible)
{
    const Options& o = p.Options;
    // A missing picture paints nothing; the drawing goes on.
    cible.PaintPicture(p.PctLogo, o.DecalageXLogo, o.DecalageYLogo, o.LargeurLogo, o.HauteurLogo);
}

class DessinEntete
{
public:
    DessinEntete(Programme& programme, CibleDessin& cible) : m_p(programme), m_cible(cible) {}

    void lignes();
    long largeurMax() const { return m_xMax; }

private:
    void ligne();
    void appliquePolice();
    void noteX();

    Programme& m_p;
    CibleDessin& m_cible;
    long m_xMax = 0;
};

void DessinEntete::appliquePolice()
{
    appliquePoliceRang(m_p.BaseOrdo, m_cible);
}

void DessinEntete::noteX()
{
    // The widest extent is kept as a whole number (halves to even), as it
    // was compared with the raw pen.
    // A damaged row's huge indent is brought within reach of a whole
    // number before it is made one.
    const double x = std::min(m_cible.CurrentX(), LimiteLargeur);
    if (x > m_xMax)
        m_xMax = static_cast<long>(std::nearbyint(x));
}

void DessinEntete::ligne()
{
    BaseDonnees& b = m_p.BaseOrdo;
    const QVariant texte = b.champ(Texte);
    double numero = -1;
    nombre(b.champ(NumLigne), numero);
    const bool rang9 = numero == 9;
    const MarquesEntete::Marque marque = MarquesEntete::marque(texte);
    using M = MarquesEntete::Marque;

    // Only a row without a mark goes to its own indent ("*" alone ends with
    // a mark; a missing text has no last character).
    if (marque == M::AuRetrait || marque == M::Vide) {
        double retrait = 0;
        if (nombre(b.champ(Retrait), retrait))
            m_cible.setCurrentX(retrait);
    }
    appliquePolice();

    switch (marque) {
    case M::Suite:
        m_cible.Print(MarquesEntete::texteDessine(texte), false);
        noteX();
        break;
    case M::FinLigne:
    case M::AuRetrait:
        m_cible.Print(MarquesEntete::texteDessine(texte), false);
        noteX();
        m_cible.Print();
        break;
    case M::Vide:
        m_cible.Print();
        if (rang9)
            m_cible.Print();
        break;
    case M::Libre:
        if (rang9)
            m_cible.Print();
        break;
    case M::Absente:
        break;
    }
}

void DessinEntete::lignes()
{
    BaseDonnees& b = m_p.BaseOrdo;
    // Binding reads the rows afresh.
    if (!b.lieTable(QStringLiteral("Entete")) || !b.aDesLignes())
        return;
    const int ordre = m_p.Options.OrdreEntete;
    if (ordre != 0 && ordre != 1)
        return;

    // First pass: up to the footer. Rows 22 (footer) and 23 (signature name)
    // are never header rows, even when the footer row is missing.
    for (b.premier(); !b.finDesLignes(); b.suivant()) {
        double numero = 0;
        if (!nombre(b.champ(NumLigne), numero))
            continue;
        if (numero >= 22)
            break;
        if (ordre == 0 || numero >= 10)
            ligne();
    }
    if (ordre != 1)
        return;
    // Second pass: the address block, after one blank line.
    b.premier();
    m_cible.Print();
    for (; !b.finDesLignes(); b.suivant()) {
        double numero = 0;
        if (!nombre(b.champ(NumLigne), numero))
            continue;
        if (numero >= 10)
            break;
        ligne();
    }
}

} // namespace

void ImprimeEntete(Programme& p, CibleDessin& cible)
{
    const Options& o = p.Options;
    const Marges& m = p.Marges;

    cible.Print();
    cible.setForeColor(p.CouleurEntete);

    if (cible.estImprimante()) {
        cible.setScaleMode(CibleDessin::Millimetres);
        cible.setScaleLeft(-m.MargeGaucheEntete);
        cible.setScaleTop(-m.MargeHaute);
        cible.Print();
        cible.setForeColor(p.CouleurEntete);
        if (logoAGauche(o))
            peintLogo(p, cible);
        // The text starts right of the logo's width; its shift only moves
        // the picture.
        cible.setScaleLeft(logoAGauche(o) ? -(m.MargeGaucheEntete + o.LargeurLogo) : -m.MargeGaucheEntete);
        cible.setCurrentX(0);
        cible.setCurrentY(0);
        laisseAfficher();
    } else if (cible.estFenetrePrincipale()) {
        cible.Cls();
        PeintDegradeFond(cible, 255, 255, 255, 222, 235, 250, 15, 18, 1);
        laisseAfficher();
        if (p.Chemins.RepBase.isEmpty() || p.Chemins.RepMedecin.isEmpty())
            return;
        cible.setScaleMode(CibleDessin::Millimetres);
        cible.setScaleLeft(-1);
        cible.setScaleTop(-1500 / TwipsParMm);
        cible.setForeColor(CibleDessin::rgb(0, 0, 64));
        if (logoAGauche(o)) {
            // The title banner stands over the logo's corner: out of the way
            // while the logo is painted, back once the window is refreshed.
            if (p.MontreBandeauTitre)
                p.MontreBandeauTitre(false);
            laisseAfficher();
            peintLogo(p, cible);
            laisseAfficher();
            cible.Refresh();
            if (p.MontreBandeauTitre)
                p.MontreBandeauTitre(true);
        }
        cible.setScaleMode(CibleDessin::Twips);
        cible.setScaleLeft(o.CoteLogo == 1 && o.LargeurLogo != 0 ? -(o.LargeurLogo * TwipsParMm) : -400);
        cible.setCurrentX(0);
        cible.setCurrentY(1200);
        laisseAfficher();
    } else {
        cible.Cls();
        cible.setForeColor(p.CouleurEntete);
        cible.setCurrentX(0);
        cible.setCurrentY(3);
        laisseAfficher();
    }

    DessinEntete dessin(p, cible);
    dessin.lignes();
    const long xMax = dessin.largeurMax();

    if (cible.estImprimante()) {
        if (logoADroite(o)) {
            cible.setScaleLeft(-(m.MargeGaucheEntete + xMax));
            cible.setScaleTop(-m.MargeHaute);
            cible.setCurrentX(0);
            cible.setCurrentY(0);
            peintLogo(p, cible);
        }
        laisseAfficher();
    } else if (cible.estFenetrePrincipale()) {
        cible.setScaleMode(CibleDessin::Millimetres);
        cible.setScaleLeft(-(xMax / TwipsParMm) - 400 / TwipsParMm);
        cible.setScaleTop(-1500 / TwipsParMm);
        if (logoADroite(o)) {
            peintLogo(p, cible);
            laisseAfficher();
            cible.Refresh();
        }
    }
    if (cible.estFenetrePrincipale())
        cible.setScaleMode(CibleDessin::Twips);
}

void appliquePoliceRang(const BaseDonnees& b, CibleDessin& cible)
{
    const QVariant nom = b.champ(NomPolice);
    if (!nom.isNull() && !nom.toString().isEmpty())
        cible.setFontName(nom.toString());
    double taille = 0;
    if (nombre(b.champ(TaillePolice), taille) && taille > 0)
        cible.setFontSize(taille);
    double v = 0;
    if (nombre(b.champ(GrasPolice), v))
        cible.setFontBold(v != 0);
    if (nombre(b.champ(ItaliquePolice), v))
        cible.setFontItalic(v != 0);
    if (nombre(b.champ(SoulignePolice), v))
        cible.setFontUnderline(v != 0);
}
