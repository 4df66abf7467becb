/*
 * Builds the button's about dialog in code: a filled band with the product text above a dark grey
 * line with the contact address, both centred and placed through px. The constructor makes both
 * labels, then Form_Load fills the band.
 */
#include "controls/button/FrmAbout.h"

#include "controls/OutilsControles.h"
#include "platform/controles/CouleursControle.h"

#include <QLabel>
#include <QStyle>

using OutilsControles::px;

FrmAbout::FrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    resize(px(4755), px(1245));

    Lbl = new QLabel(this);
    Lbl->setObjectName(QStringLiteral("Lbl"));
    Lbl->setGeometry(px(120), px(240), px(4455), px(495));
    Lbl->setAlignment(Qt::AlignCenter);
    // A QLabel leaves its Window colour unpainted unless it fills its background: without this the
    // band's shadow colour would not show.
    Lbl->setAutoFillBackground(true);
    QPalette bande = Lbl->palette();
    bande.setColor(QPalette::Window, CouleurControle::versQColor(CouleurControle::OmbreBouton));
    bande.setColor(QPalette::WindowText, bande.color(QPalette::HighlightedText));
    Lbl->setPalette(bande);

    // The maker's address, the one the program's own about box gives.
    Label1 = new QLabel(QStringLiteral(ORDONNANCE_COURRIEL), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(px(120), px(960), px(4455), px(255));
    Label1->setAlignment(Qt::AlignCenter);
    QPalette gris = Label1->palette();
    gris.setColor(QPalette::WindowText, CouleurControle::versQColor(CouleurControle::rgb(0x40, 0x40, 0x40)));
    Label1->setPalette(gris);

    // Last, since Form_Load writes through Lbl, which has to exist by then.
    Form_Load();
}

void FrmAbout::Form_Load()
{
    Lbl->setText(QStringLiteral("ActiveX simulant un bouton à la mode XP") + QLatin1Char('\n') +
                 QStringLiteral("Tarvex 1.01 pour Kelvora - décembre 2026"));
}
