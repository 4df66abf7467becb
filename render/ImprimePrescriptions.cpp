#include "render/ImprimePrescriptions.h"

#include "app/Programme.h"
#include "platform/CibleDessin.h"
#include "platform/Texte.h"
#include "render/ImprimeEntete.h"
#include "render/ImprimeMots.h"

#include <algorithm>

namespace {

// In millimetres from the left edge of the page: in a frame moved right by a margin, that margin
// must be taken off.
constexpr double CentrePage = 105;

const QString TexteCompte = QStringLiteral("Nombre de médicaments prescrits : ");

// The footer: the header row numbered 22 (not "the last row but one", which a
// header short of rows would get wrong).
constexpr int LignePied = 22;

// On success BaseOrdo stays on the row found: piedDePage reads the footer's font and text from
// that current row.
bool vaAuPied(BaseDonnees& base)
{
    if (!base.lieTable(QStringLiteral("Entete")))
        return false;
    for (base.premier(); !base.finDesLignes(); base.suivant()) {
        bool ok = false;
        const int numero = base.champ(ChampEntete::NumLigne).toInt(&ok);
        if (ok && numero == LignePied)
            return true;
    }
    return false;
}

void piedDePage(Programme& p, CibleDessin& cible)
{
    if (p.Chemins.RepBase.isEmpty())
        return;
    BaseDonnees& base = p.BaseOrdo;
    if (!base.estOuverte() || !vaAuPied(base))
        return;
    if (cible.ScaleHeight() <= 200)
        return;
    cible.Print();
    cible.setForeColor(p.CouleurEntete);
    appliquePoliceRang(base, cible);
    cible.setCurrentX(0);
    // For a page height of 297 and a bottom margin of 20, the footer goes to Y 277 of the frame in
    // force.
    cible.setCurrentY(p.HauteurPage - p.Marges.MargeBasse);
    cible.Print(base.champ(ChampEntete::Texte).toString());
}

bool tientDans(const CibleDessin& cible, QStringView texte, double largeur)
{
    return cible.TextWidth(texte.toString()) <= largeur;
}

// How many characters of `texte` its next row holds: all when it fits, else
// up to its last blank that leaves a row within `largeur`; a first word
// wider than that is cut where the width ends. A line without room for one
// character takes a whole word a row.
qsizetype longueurRang(const CibleDessin& cible, QStringView texte, double largeur)
{
    if (tientDans(cible, texte, largeur))
        return texte.size();
    // The ends of words: a blank after a character that is not one.
    qsizetype rang = 0;
    qsizetype finMot = texte.size();
    for (qsizetype i = 1; i < texte.size(); ++i) {
        if (texte.at(i) != QLatin1Char(' ') || texte.at(i - 1) == QLatin1Char(' '))
            continue;
        if (!tientDans(cible, texte.left(i), largeur)) {
            finMot = i;
            break;
        }
        rang = i;
    }
    if (rang > 0)
        return rang;
    if (!tientDans(cible, texte.left(1), largeur))
        return finMot;
    // The longest start of the word that fits: widths grow with the characters.
    qsizetype bas = 1;
    qsizetype haut = finMot;
    while (haut - bas > 1) {
        const qsizetype milieu = (bas + haut) / 2;
        if (tientDans(cible, texte.left(milieu), largeur))
            bas = milieu;
        else
            haut = milieu;
    }
    // Never between the two halves of a character.
    if (bas < texte.size() && texte.at(bas).isLowSurrogate())
        ++bas;
    return bas;
}

class DessinCorps
{
public:
    DessinCorps(Programme& p, CibleDessin& cible) : m_p(p), m_cible(cible) {}

    bool zone(int numero);
    void enteteAld(const QString& titre, const QString& sousTitre, bool sautAvant);
    void compte();
    const QList<QString>& textes() const { return m_textes; }

private:
    void ligne(const LigneOrdo& l);
    void titre(const QString& texte);
    void saut();
    void regle();
    void centre(const QString& texte);
    void coordonneesCorps();

    Programme& m_p;
    CibleDessin& m_cible;
    // Last number printed; it runs on from zone 1 into zone 2.
    int m_numero = 0;
    // Texts of the lines drawn, in order and with their "#" marks, for the journal.
    QList<QString> m_textes;
};

void DessinCorps::saut()
{
    if (m_p.Options.SautPersonnalise != 0)
        m_cible.setCurrentY(m_cible.CurrentY() + m_p.Marges.HauteurSaut);
    else
        m_cible.Print();
}

void DessinCorps::regle()
{
    m_cible.setDrawWidth(2);
    const double y = m_cible.CurrentY();
    m_cible.Line(10, y, 200, y);
    m_cible.setDrawWidth(1);
    m_cible.Print();
}

void DessinCorps::centre(const QString& texte)
{
    m_cible.setCurrentX(CentrePage - m_cible.TextWidth(texte) / 2);
    m_cible.Print(texte);
}

void DessinCorps::coordonneesCorps()
{
    m_cible.setScaleLeft(-m_p.Marges.MargeGauchePrescriptions);
    m_cible.setScaleTop(-m_p.Marges.MargeHaute);
}

void DessinCorps::enteteAld(const QString& titre, const QString& sousTitre, bool sautAvant)
{
    // The rules and the centring count from the page's edge, so the body's margins are taken off
    // here; zone() puts them back before it draws its lines.
    m_cible.setScaleLeft(0);
    m_cible.setScaleTop(0);
    m_cible.setFontName(QStringLiteral("Arial"));
    m_cible.setFontSize(9);
    m_cible.setFontBold(true);
    m_cible.setFontItalic(false);
    if (sautAvant)
        saut();
    regle();
    centre(titre);
    m_cible.setFontBold(false);
    centre(sousTitre);
    m_cible.Print();
    regle();
    saut();
}

bool DessinCorps::zone(int numero)
{
    coordonneesCorps();
    const OrdonnanceEnCours& o = m_p.OrdonnanceEnCours;
    for (int i = 0; i < o.liste(numero).nombre(); ++i) {
        const LigneOrdo* l = o.ligneDeEntree(numero, i);
        // An entry without its line ends the zone; the lines before it stay drawn.
        if (!l)
            return false;
        ligne(*l);
    }
    return true;
}

void DessinCorps::ligne(const LigneOrdo& l)
{
    const Options& o = m_p.Options;
    const Marges& m = m_p.Marges;
    const QString& t = l.TexteLigne;

    m_p.PoliceTitre.appliqueA(m_cible);
    // A centred title wider than the page starts at the paper's edge, not
    // beyond it.
    const double xLigne = t.startsWith(QLatin1Char('#'))
                              ? std::max(CentrePage - m_cible.TextWidth(t) / 2 - m.MargeGauchePrescriptions,
                                         static_cast<double>(-m.MargeGauchePrescriptions))
                              : 0;
    m_cible.setCurrentX(xLigne);
    if (!t.isEmpty()) {
        if (!t.endsWith(QLatin1Char('#')) && o.MedicamentsNumerotes == 1) {
            ++m_numero;
            m_cible.Print(QString::number(m_numero) + QStringLiteral("- "), false);
        }
        titre(texteSansMarques(t));
        m_textes.append(t);
    }
    if (o.SautTitrePosologie == 1)
        m_cible.Print();

    m_p.PolicePosologie.appliqueA(m_cible);
    ImprimeMots(m_cible, l.Posologie, xLigne, m.LongueurLigne - xLigne,
                VarianteMots::posologie(m_p.PolicePosologie));
    m_cible.Print();
    for (int i = 0; i < o.SautsEntrePrescriptions; ++i)
        saut();
}

// The title from the pen, ended by a line end. One wider than the line
// (what is left of LongueurLigne after the number) goes on in the next rows,
// each starting where its text started: cut at its blanks, or, for a word
// wider than the line, at the line's end. The catalogue's names are often
// wider than the page.
void DessinCorps::titre(const QString& texte)
{
    const double x = m_cible.CurrentX();
    const double largeur = m_p.Marges.LongueurLigne - x;
    QStringView reste(texte);
    for (;;) {
        const qsizetype n = longueurRang(m_cible, reste, largeur);
        m_cible.Print(reste.left(n).toString());
        reste = reste.mid(n);
        while (reste.startsWith(QLatin1Char(' ')))
            reste = reste.mid(1);
        if (reste.isEmpty())
            return;
        m_cible.setCurrentX(x);
    }
}

void DessinCorps::compte()
{
    const OrdonnanceEnCours& ordo = m_p.OrdonnanceEnCours;
    const int total = ordo.NbMedZone1 + ordo.NbMedZone2;
    if (total == 0 || m_p.Options.TotalMedicaments != 1)
        return;
    const Marges& m = m_p.Marges;
    const double largeurPage = m_p.Options.FormatA4 == 1 ? 210 : 148;
    const double haut = m_p.HauteurPage - m.MargeBasse - 10;
    m_cible.setFontSize(8);
    // Room for eight characters of the number, ending 10 mm before the edge.
    m_cible.setCurrentX(largeurPage - m.MargeGauchePrescriptions -
                        m_cible.TextWidth(TexteCompte + QStringLiteral("xxxxxxxx")) - 10);
    m_cible.setCurrentY(haut);
    m_cible.Print(TexteCompte + QStringLiteral("  "), false);
    m_cible.PrintNombre(total, false);
    const double e = m_cible.CurrentX();
    m_cible.setDrawWidth(2);
    // The box goes from 2 mm before the number to 1 mm after the pen: with the pen at 190 and a
    // number 3 mm wide, from 185 to 191.
    m_cible.Line(e - m_cible.TextWidth(QString::number(total)) - 2, haut, e + 1, haut + 4,
                 CibleDessin::Trace::Boite);
    m_cible.setDrawWidth(1);
}

} // namespace

QString texteSansMarques(const QString& t)
{
    const bool debut = t.startsWith(QLatin1Char('#'));
    const bool fin = t.endsWith(QLatin1Char('#'));
    // "#" alone is both first and last character, so it gives an empty text like "##"; "#TITRE#"
    // gives mid(1, 5), "TITRE".
    if (debut && fin)
        return t.size() <= 2 ? QString() : t.mid(1, t.size() - 2);
    if (fin)
        return t.left(t.size() - 1);
    if (debut)
        return t.mid(1);
    return t;
}

QString composeLigneJournal(const QDate& date, const QString& nomSeul, const QString& naissance,
                            const QList<QString>& textes)
{
    // A line end or a "*" inside a field would start another line or another
    // field for the viewer: each becomes a blank.
    const auto champ = [](QString texte) {
        for (const QChar c : {QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char('*')})
            texte.replace(c, QLatin1Char(' '));
        return texte;
    };
    QString ligne = champ(Texte::dateCourte(date)) + QLatin1Char('*') + champ(nomSeul) + QLatin1Char('*') +
                    champ(naissance) + QLatin1Char('*');
    for (const QString& t : textes) {
        QString sansBlancs = t;
        sansBlancs.remove(QLatin1Char(' '));
        ligne += champ(std::move(sansBlancs)) + QLatin1Char('*');
    }
    ligne.chop(1);
    return ligne;
}

bool ImprimePrescriptions(Programme& p, CibleDessin& cible)
{
    const Options& o = p.Options;
    // Set before anything is drawn: the footer and the count are both placed from it.
    p.HauteurPage = o.FormatA4 == 1 ? 297 : 210;
    // Only the footer is drawn in this state, in the frame the caller left, and LigneJournal keeps
    // its former value.
    if (p.DocumentCourant.EtatDocument == 1) {
        piedDePage(p, cible);
        return true;
    }

    cible.setForeColor(0);
    cible.setScaleMode(CibleDessin::Millimetres);
    // The page preview shows no header: the body starts higher there.
    const double haut = p.Marges.MargeHautePrescriptions;
    cible.setCurrentY(cible.estImprimante() ? haut : haut / 2);
    p.LigneJournal.clear();

    const bool ald = p.OrdonnanceEnCours.ChkALD;
    DessinCorps corps(p, cible);
    if (ald)
        corps.enteteAld(QStringLiteral("Prescriptions relatives au traitement de l'affection de longue durée "
                                       "reconnue (liste ou hors liste)"),
                        QStringLiteral("(AFFECTION EXONERANTE)"), false);
    bool complet = corps.zone(1);
    if (complet) {
        cible.Print();
        if (ald) {
            corps.enteteAld(QStringLiteral("Prescriptions SANS RAPPORT avec l'affection de longue durée"),
                            QStringLiteral("(MALADIES INTERCURRENTES)"), true);
            complet = corps.zone(2);
        }
    }
    if (complet) {
        corps.compte();
        piedDePage(p, cible);
    }
    // Built whatever the footer did.
    const PatientCourant& patient = p.PatientCourant;
    p.LigneJournal =
        composeLigneJournal(p.Aujourdhui(), patient.NomSeulPatient, patient.NaissancePatient, corps.textes());
    // False when an entry had no line: the journal line then holds just the texts drawn before it.
    return complet;
}
