#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// A font as the page engine sets it, one property at a time; the size is in
// points and may be fractional.
struct PoliceDessin
{
    QString nom = QStringLiteral("Arial");
    double taille = 10;
    bool gras = false;
    bool italique = false;
    bool souligne = false;

    friend bool operator==(const PoliceDessin&, const PoliceDessin&) = default;
};

// One drawing call, in millimetres from the drawing area's top-left corner.
struct OperationDessin
{
    enum Genre { Texte, Ligne, Rectangle, Image, Effacement };
    Genre genre = Texte;
    QPointF debut;    // text: its top-left corner; line: its first point
    QPointF fin;      // line: its second point
    QRectF rectangle; // box or picture
    QString texte;    // one line, no line feed
    PoliceDessin police;
    QColor couleur;
    double epaisseurMm = 0;
    bool plein = false;
    QImage image;
};

// The surface every page-drawing procedure draws on: the printer, a picture
// box, a window. It keeps a frame (unit and origin), a pen, a font, an ink and
// a line width, and draws text, lines, boxes and pictures through a few
// primitives that its implementations give in millimetres from the top-left
// corner of their drawing area.
//
// Frame rules the page engine relies on:
// - setting the unit (even to the one in force) puts the origin back at the
//   drawing area's corner; setting the origin keeps the unit; neither moves
//   the pen on the surface, only its coordinates change;
// - the pen is the top-left corner of the next text;
// - a line end, and a line feed inside a printed text, bring the pen back to
//   X = 0 of the frame in force and down by one line of the current font.
class CibleDessin
{
public:
    enum Unite : int { Twips = 1, Points = 2, Pixels = 3, Pouces = 5, Millimetres = 6, Centimetres = 7 };
    enum class Trace { Ligne, Boite, BoitePleine };

    virtual ~CibleDessin();

    // --- Frame ---
    int ScaleMode() const { return m_unite; }
    // An unknown unit is ignored.
    void setScaleMode(int unite);
    double ScaleLeft() const { return m_gauche; }
    void setScaleLeft(double gauche) { m_gauche = gauche; }
    double ScaleTop() const { return m_haut; }
    void setScaleTop(double haut) { m_haut = haut; }
    double ScaleWidth() const;
    double ScaleHeight() const;

    // --- Pen ---
    double CurrentX() const;
    void setCurrentX(double x);
    double CurrentY() const;
    void setCurrentY(double y);

    // --- Ink, font, line width ---
    // The ink as the settings store it: a long &H00BBGGRR.
    qint32 ForeColor() const { return m_encre; }
    void setForeColor(qint32 bgr) { m_encre = bgr; }
    static QColor couleurDe(qint32 bgr);
    static qint32 rgb(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }

    const PoliceDessin& police() const { return m_police; }
    void setPolice(const PoliceDessin& police)
    {
        m_police = police;
        m_police.taille = bornePoints(police.taille);
    }
    // The largest font size, in points.
    static constexpr double TailleMaxPoints = 1638;
    // How far from the drawing area a position may lie, in millimetres: far
    // beyond any page, yet small enough for every device's whole numbers.
    static constexpr double LimiteMm = 100000;
    static double bornePoints(double points);
    static double borneMm(double mm);
    QString FontName() const { return m_police.nom; }
    void setFontName(const QString& nom) { m_police.nom = nom; }
    double FontSize() const { return m_police.taille; }
    // A size beyond any font (a damaged row) is brought back to the largest.
    void setFontSize(double points) { m_police.taille = bornePoints(points); }
    bool FontBold() const { return m_police.gras; }
    void setFontBold(bool gras) { m_police.gras = gras; }
    bool FontItalic() const { return m_police.italique; }
    void setFontItalic(bool italique) { m_police.italique = italique; }
    bool FontUnderline() const { return m_police.souligne; }
    void setFontUnderline(bool souligne) { m_police.souligne = souligne; }

    // In pixels of the target; at least 1.
    int DrawWidth() const { return m_epaisseur; }
    void setDrawWidth(int pixels) { m_epaisseur = pixels < 1 ? 1 : pixels; }

    // --- Drawing ---
    // Draws the text at the pen, which moves to its right end; then ends the
    // line when asked. Printing nothing with a line end is a new line.
    void Print(const QString& texte = QString(), bool finDeLigne = true);
    // A number in its print form: a blank (or the sign), the digits, a blank.
    void PrintNombre(double valeur, bool finDeLigne = true);
    // Width of the widest line of the text, and height of all its lines, in
    // the current unit.
    double TextWidth(const QString& texte) const;
    double TextHeight(const QString& texte) const;
    // A line or a box between two points, in the ink unless a colour is given;
    // the pen then stands at the second point.
    void Line(double x1, double y1, double x2, double y2, Trace trace = Trace::Ligne);
    void Line(double x1, double y1, double x2, double y2, qint32 couleur, Trace trace = Trace::Ligne);
    // The picture stretched into the rectangle; the pen does not move. False
    // for an empty picture.
    bool PaintPicture(const QImage& image, double x, double y, double largeur, double hauteur);
    // Clears the surface and puts the pen at 0, 0 of the frame.
    void Cls();
    // Shows what was drawn so far (a window repaints).
    void Refresh() { rafraichit(); }

    // --- Identity ---
    virtual bool estImprimante() const { return false; }
    virtual bool estFenetrePrincipale() const { return false; }

    // Size of one unit in millimetres, for the unit in force.
    double millimetresParUnite() const { return millimetresPar(m_unite); }

protected:
    // Primitives, in millimetres from the drawing area's top-left corner.
    virtual QSizeF tailleZoneMm() const = 0;
    virtual double pixelMm() const = 0;
    virtual double largeurTexteMm(const QString& ligne, const PoliceDessin& police) const = 0;
    virtual double hauteurLigneMm(const PoliceDessin& police) const = 0;
    // Draws (or records) one call: a text line, a line, a box or a picture.
    virtual void dessine(OperationDessin operation) = 0;
    virtual void efface() = 0;
    // Called before anything is drawn: the printer opens its document there.
    virtual void avantDessin() {}
    virtual void rafraichit() {}

    // The pen in millimetres from the drawing area's corner.
    QPointF stylo() const { return {m_x, m_y}; }
    void placeStylo(const QPointF& mm)
    {
        m_x = borneMm(mm.x());
        m_y = borneMm(mm.y());
    }

private:
    double millimetresPar(int unite) const;
    double versMmX(double x) const { return borneMm((x - m_gauche) * millimetresParUnite()); }
    double versMmY(double y) const { return borneMm((y - m_haut) * millimetresParUnite()); }
    void finDeLigne();

    int m_unite = Twips;
    double m_gauche = 0;
    double m_haut = 0;
    double m_x = 0;
    double m_y = 0;
    qint32 m_encre = 0;
    PoliceDessin m_police;
    int m_epaisseur = 1;
};
