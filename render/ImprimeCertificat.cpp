#include "render/ImprimeCertificat.h"

#include "app/Programme.h"
#include "platform/CibleDessin.h"
#include "platform/Dossiers.h"
#include "platform/FichierLignes.h"
#include "platform/Texte.h"
#include "render/ImprimeMots.h"
#include "render/ImprimePatient.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

const QString MacroAdresse = QStringLiteral("<AD>");

// What one certificate line carries from word to word.
struct EtatLigne
{
    // The pen X after the last word printed; 0 at the start of the line.
    double p = 0;
    // The word being printed held "<AD>".
    bool motAdresse = false;
    // The line printed an address block: the row of its last line.
    bool bloc = false;
    double rangDernier = std::numeric_limits<double>::lowest();
};

// The address printed one line under the other from the X where the
// previous word ended; the rest of the certificate line goes on along the
// block's first row, right of its widest line. Returns that widest line, by
// which the rest of the line is measured: measured by the address's last
// line, the rest would run off the right of the page.
QString imprimeAdresse(CibleDessin& cible, const QString& adresse, EtatLigne& e)
{
    // When the address went to a new row, the block starts that row: from
    // where the previous word ended, on the row above, it would leave the
    // page.
    const double x1 = std::min(e.p, cible.CurrentX());
    const double y1 = cible.CurrentY();
    const QStringList lignes = adresse.split(QStringLiteral("\r\n"));
    double plusLarge = x1;
    QString ligneLaPlusLarge;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        cible.setCurrentX(x1);
        if (i == 0)
            cible.setCurrentY(y1);
        const QString imprimee = QLatin1Char(' ') + lignes.at(i);
        cible.Print(imprimee, false);
        if (ligneLaPlusLarge.isNull() || cible.CurrentX() > plusLarge) {
            plusLarge = cible.CurrentX();
            ligneLaPlusLarge = imprimee;
        }
        e.rangDernier = std::max(e.rangDernier, cible.CurrentY());
        cible.Print();
    }
    e.p = plusLarge;
    e.bloc = true;
    cible.setCurrentY(y1);
    cible.setCurrentX(e.p);
    return ligneLaPlusLarge;
}

} // namespace

QString FichierCertificat(const Chemins& chemins)
{
    if (chemins.RepDonnees.isEmpty())
        return {};
    return Dossiers::joint(Dossiers::joint(chemins.RepDonnees, Noms::Certificats), QStringLiteral("Tmp.txt"));
}

QString RemplaceMacrosCertificat(const Programme& p, const QString& mot)
{
    const PatientCourant& patient = p.PatientCourant;
    QString w = mot;
    w.replace(QStringLiteral("<N>"), patient.NomAffichePatient);
    w.replace(QStringLiteral("<DN>"), patient.NaissancePatient);
    w.replace(QStringLiteral("<DJ>"), p.DocumentCourant.DateOrdonnance);
    w.replace(MacroAdresse, patient.AdressePatient);
    w.replace(QStringLiteral("<DR>"), p.NomSignature);
    w.replace(QStringLiteral("<EL>"), QStringLiteral("(Signature électronique)"));
    return w;
}

double SautCertificat(QString& texteSaut)
{
    if (texteSaut.isEmpty())
        texteSaut = QStringLiteral("0");
    // Compared as text, as the box's text always was: "10" sorts before "2".
    if (QString::compare(texteSaut, QStringLiteral("2"), Qt::CaseSensitive) >= 0)
        return 1;
    return Texte::litDecimalSaisi(texteSaut).value_or(0);
}

bool EstLigneALD(const QString& ligne)
{
    static const QString Marques[] = {
        QStringLiteral("affection de longue durée"),
        QString(22, QLatin1Char('_')),
        QStringLiteral("AFFECTION* EXONERANTE"),
        QStringLiteral("MALADIES* INTERCURRENTES"),
    };
    return std::any_of(std::begin(Marques), std::end(Marques),
                       [&](const QString& m) { return ligne.contains(m, Qt::CaseSensitive); });
}

void ImprimeCertificat(Programme& p, CibleDessin& cible)
{
    const Marges& m = p.Marges;
    const float decalage = p.EtatCertificat.DecalageCertificat;
    if (p.EtatCertificat.IdentiteCertificat == 1)
        ImprimePatient(p, cible);

    cible.setScaleMode(CibleDessin::Millimetres);
    cible.setForeColor(0);
    // The page shows no header: the text starts higher there.
    cible.setCurrentY(cible.estImprimante() ? m.MargeHautePrescriptions : m.MargeHautePrescriptions / 2);
    cible.setScaleLeft(-(m.MargeGauchePrescriptions + decalage));
    cible.setScaleTop(-m.MargeHaute);
    cible.setCurrentX(0);

    const std::optional<QStringList> lignes = FichierLignes::litLignes(FichierCertificat(p.Chemins));
    if (!lignes)
        return;
    const QString& adresse = p.PatientCourant.AdressePatient;
    for (const QString& ligne : *lignes) {
        const StylePolice police = EstLigneALD(ligne) ? EtatCertificat::PoliceTxtCert() : p.PoliceCertificat;
        police.appliqueA(cible);

        EtatLigne e;
        VarianteMots v = VarianteMots::certificat(police);
        v.remplaceMacros = [&p, &e](const QString& mot) {
            e.motAdresse = mot.contains(MacroAdresse);
            return RemplaceMacrosCertificat(p, mot);
        };
        // Only the word where "<AD>" stood is the address: a word that
        // happens to hold the same text (a town typed in the certificate) is
        // printed as typed. Whatever that word held besides the address, a
        // comma typed against it for instance, is not printed.
        v.imprimeMot = [&adresse, &e](CibleDessin& c, const QString& mot) {
            if (e.motAdresse && !adresse.isEmpty())
                return imprimeAdresse(c, adresse, e);
            c.Print(mot, false);
            e.p = c.CurrentX();
            return QString();
        };
        ImprimeMots(cible, ligne, 0, m.LongueurLigne - decalage, v);

        // The next line starts below the block, or below the rest of the line
        // when that wrapped lower than the block.
        if (e.bloc)
            cible.setCurrentY(std::max(cible.CurrentY(), e.rangDernier));
        const double saut = SautCertificat(p.TexteSautPersonnalise);
        cible.setCurrentX(0);
        cible.setCurrentY(cible.CurrentY() + saut);
        cible.Print();
    }
}

bool RedessineCertificat(Programme& p, CibleDessin& cible)
{
    const QString fichier = FichierCertificat(p.Chemins);
    if (fichier.isEmpty() || !QFileInfo::exists(fichier))
        return false;
    ImprimeCertificat(p, cible);
    return true;
}
