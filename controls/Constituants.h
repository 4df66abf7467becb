#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QObject>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

// The parts a control is drawn from: a shape, lines, a caption and a picture.
// They hold positions in the control's own unit (the button's float pixels,
// the label's twips) and draw nothing themselves: the control paints them in
// their stacking order. Each is a named child of the control, its settings
// readable as properties.

class FormeQV : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float Left MEMBER Left)
    Q_PROPERTY(float Top MEMBER Top)
    Q_PROPERTY(float Width MEMBER Width)
    Q_PROPERTY(float Height MEMBER Height)
    Q_PROPERTY(int Shape MEMBER Shape)
    Q_PROPERTY(int BorderStyle MEMBER BorderStyle)
    Q_PROPERTY(int BorderWidth MEMBER BorderWidth)
    Q_PROPERTY(quint32 BorderColor MEMBER BorderColor)
    Q_PROPERTY(int FillStyle MEMBER FillStyle)
    Q_PROPERTY(quint32 FillColor MEMBER FillColor)
    Q_PROPERTY(bool Visible MEMBER Visible)
public:
    using QObject::QObject;

    float Left = 0, Top = 0, Width = 0, Height = 0;
    int Shape = 4;       // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square
    int BorderStyle = 1; // 0 none, 1 solid
    int BorderWidth = 1;
    quint32 BorderColor = 0;
    int FillStyle = 1; // 0 solid, 1 transparent
    quint32 FillColor = 0;
    bool Visible = true;
};

class LigneQV : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float X1 MEMBER X1)
    Q_PROPERTY(float Y1 MEMBER Y1)
    Q_PROPERTY(float X2 MEMBER X2)
    Q_PROPERTY(float Y2 MEMBER Y2)
    Q_PROPERTY(quint32 BorderColor MEMBER BorderColor)
    Q_PROPERTY(int BorderWidth MEMBER BorderWidth)
    Q_PROPERTY(bool Visible MEMBER Visible)
public:
    using QObject::QObject;

    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    quint32 BorderColor = 0;
    int BorderWidth = 2;
    bool Visible = true;
};

class LegendeQV : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float Left MEMBER Left READ left)
    Q_PROPERTY(float Top MEMBER Top READ top)
    Q_PROPERTY(float Width MEMBER Width READ width)
    Q_PROPERTY(float Height MEMBER Height READ height)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(quint32 ForeColor MEMBER ForeColor)
    Q_PROPERTY(QFont Font MEMBER Font)
    Q_PROPERTY(QString ToolTipText MEMBER ToolTipText)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(int Alignment MEMBER Alignment)
    Q_PROPERTY(int BorderStyle MEMBER BorderStyle)
    Q_PROPERTY(quint32 BackColor MEMBER BackColor)
    Q_PROPERTY(int BackStyle MEMBER BackStyle)
    Q_PROPERTY(bool AutoSize MEMBER AutoSize)
public:
    using QObject::QObject;

    float Left = 0, Top = 0, Width = 0, Height = 0;
    QString Caption;
    quint32 ForeColor = 0;
    QFont Font;
    QString ToolTipText;
    bool Visible = true;
    int Alignment = 2;   // 0 left, 1 right, 2 centre
    int BorderStyle = 0; // 0 none, 1 a single flat line
    quint32 BackColor = 0;
    int BackStyle = 0; // 0 transparent, 1 opaque
    bool AutoSize = false;

    // A control that measures its caption only when its place is needed
    // measures it here before its place is read.
    std::function<void()> avantLecture;
    float left() const { return mesuree().Left; }
    float top() const { return mesuree().Top; }
    float width() const { return mesuree().Width; }
    float height() const { return mesuree().Height; }

    // The caption's own extent in pixels on surface, one line per line feed:
    // its widest line by as many line spacings as it has lines, unrounded.
    QSizeF etendue(const QPaintDevice* surface) const
    {
        const QFontMetricsF fm(Font, surface);
        const QStringList lignes = Caption.split(QLatin1Char('\n'));
        qreal largeur = 0;
        for (const QString& l : lignes)
            largeur = std::max(largeur, fm.horizontalAdvance(l));
        return {largeur, fm.lineSpacing() * lignes.size()};
    }

private:
    const LegendeQV& mesuree() const
    {
        if (avantLecture)
            avantLecture();
        return *this;
    }
};

class ImageQV : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float Left MEMBER Left)
    Q_PROPERTY(float Top MEMBER Top)
    Q_PROPERTY(float Width MEMBER Width)
    Q_PROPERTY(float Height MEMBER Height)
    Q_PROPERTY(bool Stretch MEMBER Stretch)
    Q_PROPERTY(QPixmap Picture READ picture)
    Q_PROPERTY(QString ToolTipText MEMBER ToolTipText)
    Q_PROPERTY(bool Visible MEMBER Visible)
public:
    using QObject::QObject;

    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Stretch = true;
    QPixmap Picture;
    QPixmap picture() const { return Picture; }
    QString ToolTipText;
    bool Visible = true;
};
