/*
 * Edits the style and the caption of a button on a property page. The base page receives the
 * caption's property id and two rectangles, while this class adds the style's combo box.
 * montreAutres reads the style from a control into the combo, and appliqueAutres writes the
 * combo's index back as a 16-bit number.
 */
#include "controls/button/PropertyPage1.h"

#include "controls/OutilsControles.h"

#include <QComboBox>
#include <QLabel>

using OutilsControles::etiquetteTitre;
using OutilsControles::px;

PropertyPage1::PropertyPage1(QWidget* parent)
    : PageLegende(parent, IdBouton::Caption, QRect(px(600), px(1920), px(3255), px(375)),
                  QRect(px(600), px(2280), px(2775), px(375)))
{
    LblStyle = etiquetteTitre(this, QStringLiteral("LblStyle"), QStringLiteral("Style du Bouton"),
                              QRect(px(600), px(360), px(2655), px(375)));
    Cbo = new QComboBox(this);
    Cbo->setObjectName(QStringLiteral("Cbo"));
    Cbo->setEditable(false);
    Cbo->setGeometry(px(600), px(720), px(2295), Cbo->sizeHint().height());
    Label2 = new QLabel(QStringLiteral("pour style Etiquette ou BleuEtiquette"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(px(600), px(2640), px(3975), px(255));

    // Every change of the style, by hand or by the page, marks the page changed.
    connect(Cbo, &QComboBox::currentIndexChanged, this, &PropertyPage1::marqueModifiee);
    // Runs after the connection, so filling the empty list already emits currentIndexChanged and
    // calls marqueModifiee during construction.
    Initialize();
}

void PropertyPage1::Initialize()
{
    // An item's index is the style it names.
    Cbo->addItems({QStringLiteral("Image"), QStringLiteral("Etiquette"), QStringLiteral("BleuImage "),
                   QStringLiteral("BleuEtiquette")});
    Cbo->setCurrentIndex(0);
}

StatutControle PropertyPage1::montreAutres(InstanceControle* premier)
{
    QVariant style;
    const StatutControle statut = premier->lit(IdBouton::Style, style);
    if (statut != StatutControle::Ok)
        return statut;
    // A style that is no number, or that matches no index, such as 7, leaves the selection as it
    // was.
    for (int i = 0; i < Cbo->count(); ++i) {
        bool ok = false;
        if (style.toDouble(&ok) == i && ok)
            Cbo->setCurrentIndex(i);
    }
    return StatutControle::Ok;
}

StatutControle PropertyPage1::appliqueAutres(InstanceControle* premier)
{
    return premier->ecrit(IdBouton::Style, qint16(Cbo->currentIndex()));
}
