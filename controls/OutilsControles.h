#pragma once

// What the control libraries share: the conversions at the dispatch
// boundary, the mouse pointer, the mouse events' arguments, the property
// pages' title labels and the entry points' registration. Compiled into each
// library, which links nothing else of the program.

#include "platform/controles/InterfaceControle.h"

#include <QFont>
#include <QPixmap>
#include <QRect>

#include <optional>
#include <span>

class QLabel;
class QMouseEvent;
class QWidget;

namespace OutilsControles {

// Twips to the pixel, for the positions the designs give in twips.
constexpr float TwipsParPixel = 15.0f;
// The largest font the platform's font object takes.
constexpr double TaillePoliceMax = 2160.0;

inline int px(int twips)
{
    return twips / 15;
}

// A whole number within 16 or 32 bits, the way the platform converts it
// (an overflow is refused).
bool versEntier16(const QVariant& v, qint16& n);
bool versEntier32(const QVariant& v, qint32& n);

// A picture handed over as a pixmap, an image or an icon; an empty value is
// no picture.
bool versImage(const QVariant& v, QPixmap& image);
QVariant depuisImage(const QPixmap& image);

// A colour the controls can draw: TypeIncorrect for no whole number,
// ValeurRefusee for a value that names no colour.
StatutControle versCouleur(const QVariant& v, quint32& couleur);
bool couleurValide(quint32 couleur);

// A size the font object can take (more than 0, at most its largest).
bool tailleAcceptable(const QFont& police);

// The pointer of a control's surface, by its number (0 the default, 1 to 15
// the standard ones, 99 the control's own icon), and that icon.
class PointeurSouris
{
public:
    QVariant icone() const { return depuisImage(m_icone); }
    qint16 numero() const { return m_numero; }
    // Any other 16-bit number is kept, and shows the default pointer.
    StatutControle metNumero(QWidget* surface, const QVariant& valeur);
    StatutControle metIcone(QWidget* surface, const QVariant& valeur);

private:
    QPixmap m_icone;
    qint16 m_numero = 0;
};

// Button, Shift, X, Y as the mouse events carry them: 1 left, 2 right, 4
// middle; 1 Shift, 2 Ctrl, 4 Alt.
QVariantList argumentsSouris(const QMouseEvent* e, Qt::MouseButtons boutons, const QPointF& position);

// The bold font of the titles of the property pages and about boxes.
QFont policeTitre();
// The bold title of a property page.
QLabel* etiquetteTitre(QWidget* parent, const QString& nom, const QString& texte, const QRect& place);

// --- Entry points ---

struct ClasseInscrite
{
    const char* progId;
    const char* idClasse;
    FabriqueControle* fabrique;
};

// Given by each library: its classes, and how many of its controls are
// alive. The four entry points, shared by the libraries, use them.
std::span<const ClasseInscrite> classesBibliotheque();
int instancesVivantesBibliotheque();

template <class Controle> class FabriqueInstance : public FabriqueControle
{
public:
    StatutControle creeInstance(QWidget* conteneur, InstanceControle** instance) override
    {
        if (!instance)
            return StatutControle::Echec;
        *instance = new Controle(conteneur);
        return StatutControle::Ok;
    }
};

template <class Page> class FabriquePage : public FabriqueControle
{
public:
    StatutControle creeInstance(QWidget*, InstanceControle** instance) override
    {
        if (instance)
            *instance = nullptr;
        return StatutControle::ClasseInconnue;
    }
    StatutControle creePage(QWidget* parent, PageProprietes** page) override
    {
        if (!page)
            return StatutControle::Echec;
        *page = new Page(parent);
        return StatutControle::Ok;
    }
};

} // namespace OutilsControles
