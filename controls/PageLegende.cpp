/*
 * Shows one caption in a text field and writes it back through the control's numbered properties,
 * so that the page needs no knowledge of the control's class. A derived page adds its own fields
 * through montreAutres and appliqueAutres, which run before the caption and stop the whole step
 * when they fail.
 */
#include "controls/PageLegende.h"

#include "controls/OutilsControles.h"

#include <QLabel>
#include <QLineEdit>

PageLegende::PageLegende(QWidget* parent, qint32 idLegende, const QRect& placeTitre, const QRect& placeTexte)
    : QWidget(parent), m_idLegende(idLegende)
{
    setObjectName(QStringLiteral("PropertyPage1"));
    // Twips become whole pixels: 316 by 233.
    resize(OutilsControles::px(4740), OutilsControles::px(3495));
    Label1 = OutilsControles::etiquetteTitre(this, QStringLiteral("Label1"),
                                             QStringLiteral("Propriété Caption du contrôle"), placeTitre);
    Txt = new QLineEdit(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setGeometry(placeTexte);
    // Every change of the text, by hand or by the page, marks the page changed.
    connect(Txt, &QLineEdit::textChanged, this, &PageLegende::marqueModifiee);
}

StatutControle PageLegende::selectionChangee(const QList<InstanceControle*>& selection)
{
    SelectedControls = selection;
    if (selection.isEmpty() || !selection.first())
        return StatutControle::Ok;
    InstanceControle* premier = selection.first();
    StatutControle statut = montreAutres(premier);
    if (statut != StatutControle::Ok)
        return statut;
    QVariant legende;
    statut = premier->lit(m_idLegende, legende);
    if (statut != StatutControle::Ok)
        return statut;
    Txt->setText(legende.toString());
    // Setting the text above may itself have marked the page changed, so the mark is cleared last.
    Changed = false;
    return StatutControle::Ok;
}

StatutControle PageLegende::appliqueModifications()
{
    if (SelectedControls.isEmpty() || !SelectedControls.first())
        return StatutControle::Ok;
    InstanceControle* premier = SelectedControls.first();
    // If this fails, the caption is not written.
    const StatutControle statut = appliqueAutres(premier);
    if (statut != StatutControle::Ok)
        return statut;
    return premier->ecrit(m_idLegende, Txt->text());
}
