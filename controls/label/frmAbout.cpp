/*
 * Builds the label's about box in one constructor: a drawn icon, coloured texts made by a common
 * helper, and an OK button that accepts the dialog. The children are parented to the dialog and
 * die with it. The version label starts with a bare word and gets its numbers from the class
 * constants in the constructor's last call. The icon is painted by a static function, so it needs
 * no image file and can be asked for at another size.
 */
#include "controls/label/frmAbout.h"

#include "controls/OutilsControles.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

using OutilsControles::px;

namespace {

QLabel* etiquette(QWidget* parent, const char* nom, const QString& texte, const QRect& place, quint32 couleur)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QLatin1String(nom));
    l->setGeometry(place);
    QPalette p = l->palette();
    // WindowText is the role a QLabel draws its plain text with; the other roles keep what the
    // palette already held.
    p.setColor(QPalette::WindowText, CouleurControle::versQColor(couleur));
    l->setPalette(p);
    return l;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QString());
    // No control box: OK is the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(px(5730), px(2205));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(px(240), px(480), px(480), px(480));
    picIcon->setPixmap(icone(32));

    lblDescription =
        etiquette(this, "lblDescription",
                  QString(54, QLatin1Char(' ')) +
                      QStringLiteral("Etiquette  relief permettant l'inscription de plusieurs lignes "),
                  QRect(px(1080), px(240), px(3885), px(1005)), CouleurControle::rgb(0x80, 0x80, 0x80));
    lblDescription->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblDescription->setWordWrap(true);
    lblDescription->setFont(OutilsControles::policeTitre());

    lblVersion = etiquette(this, "lblVersion", QStringLiteral("Version"),
                           QRect(px(1080), px(1920), px(1845), px(225)), CouleurControle::TexteBouton);
    lblDisclaimer =
        etiquette(this, "lblDisclaimer", QStringLiteral("Kelvora, décembre 2026"),
                  QRect(px(120), px(1440), px(3735), px(345)), CouleurControle::rgb(0x80, 0x40, 0x40));
    lblDisclaimer->setAlignment(Qt::AlignCenter);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(4200), px(1680), px(1020), px(345));
    // Default and cancel button: Enter and Escape close the box too.
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // There may be no primary screen; the box then stays where the window system puts it. rect()
    // already has the fixed size set above, which the centring relies on.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
    Form_Load();
}

void frmAbout::Form_Load()
{
    lblVersion->setText(
        QStringLiteral("Version %1.%2.%3").arg(VersionMajeure).arg(VersionMineure).arg(VersionRevision));
}

QPixmap frmAbout::icone(int cote)
{
    QPixmap image(cote, cote);
    // A new pixmap holds undefined pixels, so it is cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    // The drawing lies on a 16 x 16 grid. For cote 32, u is 2 and the frame starts at (2, 6) and
    // measures 28 x 20.
    const qreal u = cote / 16.0;
    const QRectF cadre(u, 3 * u, 14 * u, 10 * u);
    p.fillRect(cadre, QColor(222, 222, 222));
    p.setPen(QPen(QColor(128, 128, 128), u));
    p.drawRect(cadre);
    // Drawn after the grey outline so that white covers its top and left sides, which gives the
    // relief.
    p.setPen(QPen(Qt::white, u));
    p.drawLine(cadre.topLeft(), cadre.topRight());
    p.drawLine(cadre.topLeft(), cadre.bottomLeft());
    p.setPen(QPen(QColor(48, 126, 173), u));
    p.drawLine(QPointF(4 * u, 6.5 * u), QPointF(12 * u, 6.5 * u));
    p.drawLine(QPointF(5 * u, 9.5 * u), QPointF(11 * u, 9.5 * u));
    return image;
}
