#include "platform/Polices.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>

#include <memory>

namespace {

// Metrics are taken from the outlines at 2048 pixels to the em (the design
// grid of the installed families) and scaled to the size asked: a text's
// width is then exactly proportional to the font size, with no rounding to
// whole pixels of any device.
constexpr int PixelsMesure = 2048;

const QString FamilleParDefaut = QStringLiteral("Liberation Sans");

struct Substitution
{
    const char* nom;
    const char* famille;
};

// Names used by the settings and their installed stand-ins: the Liberation
// families have the widths of the first three; the others get the nearest
// look among the installed families.
constexpr Substitution Substitutions[] = {
    {"arial", "Liberation Sans"},       {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"}, {"ms sans serif", "Liberation Sans"},
    {"verdana", "DejaVu Sans"},         {"perpetua", "Liberation Serif"},
};

struct Cle
{
    QString nom;
    double taille;
    int drapeaux;
    friend bool operator==(const Cle&, const Cle&) = default;
};

size_t qHash(const Cle& c, size_t graine = 0)
{
    return qHashMulti(graine, c.nom, c.taille, c.drapeaux);
}

Cle cleDe(const PoliceDessin& p)
{
    return {p.nom, p.taille, (p.gras ? 1 : 0) | (p.italique ? 2 : 0) | (p.souligne ? 4 : 0)};
}

// A page uses a handful of fonts over and over, and a header redraws the
// same texts: keep the metrics of each font and the widths measured.
struct Mesures
{
    QFont affichage; // the font drawn, at its point size
    QFont police;    // the same at the measuring size
    std::unique_ptr<QFontMetricsF> metriques;
    double mmParPixel = 0;
    QHash<QString, double> largeurs;
    QHash<QPair<int, QString>, QList<QGlyphRun>> glyphes;
};

QFont construitPolice(const PoliceDessin& p)
{
    QFont f(Polices::famille(p.nom));
    f.setPointSizeF(p.taille > 0 ? p.taille : 1);
    f.setBold(p.gras);
    f.setItalic(p.italique);
    f.setUnderline(p.souligne);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

Mesures& mesuresDe(const PoliceDessin& p)
{
    static QHash<Cle, std::shared_ptr<Mesures>> cache;
    const Cle k = cleDe(p);
    auto it = cache.find(k);
    if (it == cache.end()) {
        auto m = std::make_shared<Mesures>();
        m->affichage = construitPolice(p);
        m->police = m->affichage;
        m->police.setPixelSize(PixelsMesure);
        m->metriques = std::make_unique<QFontMetricsF>(m->police);
        m->mmParPixel = (p.taille > 0 ? p.taille : 1) / 72.0 * 25.4 / PixelsMesure;
        it = cache.insert(k, m);
    }
    return *it.value();
}

} // namespace

QString Polices::substitut(const QString& nom)
{
    const QString bas = nom.trimmed().toLower();
    for (const Substitution& s : Substitutions)
        if (bas == QLatin1String(s.nom))
            return QString::fromLatin1(s.famille);
    return QString();
}

void Polices::installeSubstitutions()
{
    for (const Substitution& s : Substitutions)
        QFont::insertSubstitution(QString::fromLatin1(s.nom), QString::fromLatin1(s.famille));
}

QString Polices::famille(const QString& nom)
{
    static QHash<QString, QString> connues;
    const QString bas = nom.trimmed().toLower();
    auto it = connues.constFind(bas);
    if (it != connues.constEnd())
        return it.value();
    QString resultat = substitut(nom);
    if (resultat.isEmpty())
        resultat =
            !bas.isEmpty() && QFontDatabase::hasFamily(nom.trimmed()) ? nom.trimmed() : FamilleParDefaut;
    connues.insert(bas, resultat);
    return resultat;
}

QFont Polices::police(const PoliceDessin& p)
{
    // Every text drawn asks for its font: build each one once.
    return mesuresDe(p).affichage;
}

double Polices::largeurMm(const PoliceDessin& police, const QString& texte)
{
    Mesures& m = mesuresDe(police);
    auto it = m.largeurs.constFind(texte);
    if (it != m.largeurs.constEnd())
        return it.value();
    // Bounded: a long session measures many different words.
    if (m.largeurs.size() > 4096)
        m.largeurs.clear();
    const double largeur = m.metriques->horizontalAdvance(texte) * m.mmParPixel;
    m.largeurs.insert(texte, largeur);
    return largeur;
}

const QList<QGlyphRun>& Polices::glyphes(const PoliceDessin& police, const QString& texte,
                                         QPaintDevice* appareil)
{
    Mesures& m = mesuresDe(police);
    const QPair<int, QString> cle(appareil ? appareil->logicalDpiY() : 0, texte);
    auto it = m.glyphes.constFind(cle);
    if (it != m.glyphes.constEnd())
        return it.value();
    if (m.glyphes.size() > 4096)
        m.glyphes.clear();
    // Laid out for the device, as a painter on it would draw the text.
    QTextLayout mise(texte, m.affichage, appareil);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    mise.setTextOption(option);
    mise.beginLayout();
    QTextLine ligne = mise.createLine();
    mise.endLayout();
    QList<QGlyphRun> runs;
    if (ligne.isValid()) {
        const qreal ascendante = ligne.ascent();
        for (QGlyphRun& r : ligne.glyphRuns()) {
            // A character the font has no glyph for (a form feed, a soft
            // hyphen before an emoji) can make a run of no glyph, which the
            // painter cannot draw with an underline: it is left out.
            if (r.glyphIndexes().isEmpty())
                continue;
            QList<QPointF> positions = r.positions();
            for (QPointF& pt : positions)
                pt.ry() -= ascendante;
            r.setPositions(positions);
            runs.append(r);
        }
    }
    return m.glyphes.insert(cle, runs).value();
}

double Polices::hauteurLigneMm(const PoliceDessin& police)
{
    const Mesures& m = mesuresDe(police);
    return m.metriques->height() * m.mmParPixel;
}

double Polices::ascendanteMm(const PoliceDessin& police)
{
    const Mesures& m = mesuresDe(police);
    return m.metriques->ascent() * m.mmParPixel;
}

QFont Polices::police(const QString& nom, double points, bool gras, bool italique)
{
    QFont f(nom);
    f.setPointSizeF(points);
    f.setBold(gras);
    f.setItalic(italique);
    return f;
}

QFont Polices::policeAffichee(const QString& nom, double points, bool gras, bool italique)
{
    const QString installee = substitut(nom);
    return police(installee.isEmpty() ? nom : installee, points, gras, italique);
}
