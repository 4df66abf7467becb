/*
 * Builds the label's property page: the base page receives the caption's identifier and two
 * rectangles, and this class adds a centred, wrapped hint saying that * separates the lines.
 */
#include "controls/label/PropertyPage1.h"

#include "controls/OutilsControles.h"

#include <QLabel>

using OutilsControles::px;

PropertyPage1::PropertyPage1(QWidget* parent)
    : PageLegende(parent, IdEtiquette::Caption, QRect(px(600), px(960), px(3255), px(375)),
                  QRect(px(720), px(1320), px(2775), px(375)))
{
    // Parented to the page, which deletes it.
    Label2 = new QLabel(
        QStringLiteral("Pour avoir plusieurs lignes, mettre une étoile (*) entre chaque ligne"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(px(240), px(1800), px(4335), px(495));
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setWordWrap(true);
}
