#include "controls/button/PropertyPage1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

int px(int twips)
{
    return twips / 15;
}

QLabel* etiquetteTitre(QWidget* parent, const QString& nom, const QString& texte, const QRect& place)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(nom);
    l->setGeometry(place);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

PropertyPage1::PropertyPage1(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PropertyPage1"));
    resize(px(4740), px(3495));
    LblStyle = etiquetteTitre(this, QStringLiteral("LblStyle"), QStringLiteral("Style du Bouton"),
                              QRect(px(600), px(360), px(2655), px(375)));
    Cbo = new QComboBox(this);
    Cbo->setObjectName(QStringLiteral("Cbo"));
    Cbo->setEditable(false);
    Cbo->setGeometry(px(600), px(720), px(2295), Cbo->sizeHint().height());
    Label1 = etiquetteTitre(this, QStringLiteral("Label1"), QStringLiteral("Propriété Caption du contrôle"),
                            QRect(px(600), px(1920), px(3255), px(375)));
    Txt = new QLineEdit(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setGeometry(px(600), px(2280), px(2775), px(375));
    Label2 = new QLabel(QStringLiteral("pour style Etiquette ou BleuEtiquette"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(px(600), px(2640), px(3975), px(255));

    // Every change of either box, by hand or by the page, marks the page changed.
    connect(Cbo, &QComboBox::currentIndexChanged, this, [this] { Changed = true; });
    connect(Txt, &QLineEdit::textChanged, this, [this] { Changed = true; });
    Initialize();
}

void PropertyPage1::Initialize()
{
    // An item's index is the style it names.
    Cbo->addItems({QStringLiteral("Image"), QStringLiteral("Etiquette"), QStringLiteral("BleuImage "),
                   QStringLiteral("BleuEtiquette")});
    Cbo->setCurrentIndex(0);
}

StatutControle PropertyPage1::selectionChangee(const QList<InstanceControle*>& selection)
{
    SelectedControls = selection;
    if (selection.isEmpty() || !selection.first())
        return StatutControle::Ok;
    InstanceControle* premier = selection.first();
    QVariant style;
    StatutControle statut = premier->lit(IdBouton::Style, style);
    if (statut != StatutControle::Ok)
        return statut;
    for (int i = 0; i < Cbo->count(); ++i) {
        bool ok = false;
        if (style.toDouble(&ok) == i && ok)
            Cbo->setCurrentIndex(i);
    }
    QVariant legende;
    statut = premier->lit(IdBouton::Caption, legende);
    if (statut != StatutControle::Ok)
        return statut;
    Txt->setText(legende.toString());
    Changed = false;
    return StatutControle::Ok;
}

StatutControle PropertyPage1::appliqueModifications()
{
    if (SelectedControls.isEmpty() || !SelectedControls.first())
        return StatutControle::Ok;
    InstanceControle* premier = SelectedControls.first();
    const StatutControle statut = premier->ecrit(IdBouton::Style, qint16(Cbo->currentIndex()));
    if (statut != StatutControle::Ok)
        return statut;
    return premier->ecrit(IdBouton::Caption, Txt->text());
}
