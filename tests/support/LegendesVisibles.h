#pragma once

// Every caption a window shows, measured in its own font where the window
// paints it: a caption must lie whole inside the rectangle it is drawn in,
// inside every control that holds it, and clear of the other controls. The
// measures come from the style and the font, not from the program's own
// growth rule, so that a slip in that rule shows here.

#include "platform/Legendes.h"
#include "platform/PanneauDegrade.h"
#include "platform/controles/ControleQV.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

#include <cmath>
#include <vector>

namespace LegendesVisibles {

// One caption: who paints it, its text, the rectangle it may use and where
// its text is painted (window coordinates).
struct Legende
{
    const QWidget* controle;
    QString texte;
    QRectF zone;
    QRectF encre;
    QFont police;
    // The indicator a check box or an option button draws before its caption.
    QRectF indicateur = {};
};

inline QString nom(const QWidget* w)
{
    QString n = w->objectName();
    if (n.isEmpty())
        n = QString::fromLatin1(w->metaObject()->className());
    return n;
}

inline QString chemin(const QWidget* w, const QWidget* fenetre)
{
    QStringList noms;
    for (const QWidget* x = w; x && x != fenetre; x = x->parentWidget())
        noms.prepend(nom(x));
    noms.prepend(nom(fenetre));
    return noms.join(QLatin1Char('/'));
}

using Legendes::sansMnemonique;
using Legendes::tailleTexte;

// The extent of a text wrapped at word boundaries to the zone's width; a
// word longer than the line is not broken.
inline QSizeF tailleEnveloppee(const QFont& police, const QRectF& zone, Qt::Alignment alignement,
                               const QString& texte)
{
    const QFontMetricsF fm(police);
    QSizeF taille = fm.boundingRect(zone, Qt::TextWordWrap | alignement, texte).size();
    for (const QString& mot : texte.split(QRegularExpression(QStringLiteral("\\s+"))))
        taille.setWidth(std::max(taille.width(), fm.horizontalAdvance(mot)));
    return taille;
}

inline QRectF aligne(const QSizeF& taille, Qt::Alignment alignement, const QRectF& zone)
{
    QRectF r(QPointF(), taille);
    if (alignement & Qt::AlignRight)
        r.moveRight(zone.right());
    else if (alignement & Qt::AlignHCenter)
        r.moveLeft(zone.left() + (zone.width() - taille.width()) / 2);
    else
        r.moveLeft(zone.left());
    if (alignement & Qt::AlignBottom)
        r.moveBottom(zone.bottom());
    else if (alignement & Qt::AlignTop)
        r.moveTop(zone.top());
    else
        r.moveTop(zone.top() + (zone.height() - taille.height()) / 2);
    return r;
}

inline QRectF dansFenetre(const QWidget* w, const QWidget* fenetre, const QRectF& r)
{
    return r.translated(w->mapTo(fenetre, QPoint(0, 0)));
}

// The captions of one control, in its own coordinates.
inline std::vector<Legende> legendesDe(const QWidget* w)
{
    std::vector<Legende> res;
    if (Legendes::estApercu(w))
        return res;
    const auto ajoute = [&res, w](const QString& texte, const QRectF& zone, const QRectF& encre,
                                  const QFont& police) {
        res.push_back({w, texte, zone, encre, police});
    };
    if (const auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().trimmed().isEmpty() || l->textFormat() == Qt::RichText)
            return res;
        const int m = l->margin();
        const QRectF zone = QRectF(l->contentsRect()).adjusted(m, m, -m, -m);
        const Qt::Alignment al = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        const QSizeF taille = l->wordWrap() ? tailleEnveloppee(l->font(), zone, al, l->text())
                                            : tailleTexte(l->font(), l->text());
        ajoute(l->text(), zone, aligne(taille, al, zone), l->font());
        return res;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        if (b->text().isEmpty())
            return res;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        const bool caseACocher = qobject_cast<const QCheckBox*>(w) != nullptr;
        const QRectF zone = b->style()->subElementRect(
            caseACocher ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt, b);
        const QString texte = sansMnemonique(b->text());
        ajoute(b->text(), zone, aligne(tailleTexte(b->font(), texte), Qt::AlignLeft | Qt::AlignVCenter, zone),
               b->font());
        res.back().indicateur = b->style()->subElementRect(
            caseACocher ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &opt, b);
        return res;
    }
    if (const auto* b = qobject_cast<const QPushButton*>(w)) {
        if (b->text().isEmpty())
            return res;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        // A blank clear of the button's frame.
        const qreal blanc = QFontMetricsF(b->font()).horizontalAdvance(QLatin1Char(' '));
        QRectF zone = QRectF(b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b))
                          .adjusted(blanc, 0, -blanc, 0);
        if (!b->icon().isNull())
            zone.adjust(b->iconSize().width() + 4, 0, 0, 0);
        const QString texte = sansMnemonique(b->text());
        ajoute(b->text(), zone, aligne(tailleTexte(b->font(), texte), Qt::AlignCenter, zone), b->font());
        return res;
    }
    if (const auto* b = qobject_cast<const QToolButton*>(w)) {
        if (b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return res;
        const QRectF zone = QRectF(b->rect()).adjusted(3, 3, -3, -3);
        ajoute(b->text(), zone,
               aligne(tailleTexte(b->font(), sansMnemonique(b->text())), Qt::AlignCenter, zone), b->font());
        return res;
    }
    if (const auto* t = qobject_cast<const QTabBar*>(w)) {
        const int espace = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        for (int i = 0; i < t->count(); ++i) {
            const QRectF onglet = t->tabRect(i);
            const QRectF zone = onglet.adjusted(espace / 2.0, 0, -espace / 2.0, 0);
            const QString texte = sansMnemonique(t->tabText(i));
            ajoute(t->tabText(i), zone, aligne(tailleTexte(t->font(), texte), Qt::AlignCenter, zone),
                   t->font());
        }
        return res;
    }
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        if (g->title().isEmpty())
            return res;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.midLineWidth = 0;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        const QRectF encre =
            g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        ajoute(g->title(), g->rect(), encre, g->font());
        return res;
    }
    if (const auto* p = qobject_cast<const PanneauDegrade*>(w)) {
        if (p->legende().isEmpty())
            return res;
        const int m = p->margeLegende();
        const QRectF zone = QRectF(p->rect()).adjusted(m, m, -m, -m);
        const Qt::Alignment al = p->alignementLegende();
        ajoute(p->legende(), zone, aligne(tailleEnveloppee(p->font(), zone, al, p->legende()), al, zone),
               p->font());
        return res;
    }
    if (const auto* c = qobject_cast<const ControleQV*>(w)) {
        const QWidget* s = c->surface();
        const QObject* lbl = s ? s->findChild<QObject*>(QStringLiteral("Lbl")) : nullptr;
        if (!lbl || !lbl->property("Visible").toBool())
            return res;
        const QString texte = lbl->property("Caption").toString();
        if (texte.trimmed().isEmpty())
            return res;
        // The label library places its parts in twips, the button library in pixels.
        const qreal echelle = s->inherits("Etiquette_QV") ? 15.0 : 1.0;
        const QRectF cadre(
            lbl->property("Left").toFloat() / echelle, lbl->property("Top").toFloat() / echelle,
            lbl->property("Width").toFloat() / echelle, lbl->property("Height").toFloat() / echelle);
        const QFont police = lbl->property("Font").value<QFont>();
        const qreal blanc = QFontMetricsF(police).horizontalAdvance(QLatin1Char(' '));
        QRectF zone = cadre.intersected(QRectF(s->rect()));
        // The caption stays inside the body or the relief frame that the
        // control draws, a blank clear of its sides: a button's edge lines
        // when it shows them, else the body's outline.
        const QObject* corps = s->findChild<QObject*>(QStringLiteral("Shp"));
        if (corps) {
            QRectF bord(
                corps->property("Left").toFloat() / echelle, corps->property("Top").toFloat() / echelle,
                corps->property("Width").toFloat() / echelle, corps->property("Height").toFloat() / echelle);
            const QObject* gauche = s->findChild<QObject*>(QStringLiteral("Line1"));
            const QObject* droite = s->findChild<QObject*>(QStringLiteral("Line3"));
            if (echelle == 1.0 && gauche && droite && gauche->property("Visible").toBool() &&
                droite->property("Visible").toBool())
                bord.setCoords(gauche->property("X1").toFloat(), bord.top(), droite->property("X1").toFloat(),
                               bord.bottom());
            zone = zone.intersected(bord.adjusted(1 + blanc, 0, -1 - blanc, 0));
        }
        const int alignement = lbl->property("Alignment").toInt();
        const Qt::Alignment al = (alignement == 0   ? Qt::AlignLeft
                                  : alignement == 1 ? Qt::AlignRight
                                                    : Qt::AlignHCenter) |
                                 Qt::AlignTop;
        ajoute(texte, zone, aligne(tailleTexte(police, texte), al, cadre), police);
        return res;
    }
    return res;
}

inline bool contient(const QRectF& zone, const QRectF& encre)
{
    // Half a pixel for the rounding of the fonts' advances.
    return zone.adjusted(-0.5, -0.5, 0.5, 0.5).contains(encre);
}

inline bool estAscendant(const QWidget* a, const QWidget* w)
{
    for (const QWidget* x = w->parentWidget(); x; x = x->parentWidget())
        if (x == a)
            return true;
    return false;
}

// What a visible caption of the window runs into: its rectangle, a control
// that holds it, another control, another caption. One line per fault.
inline QStringList legendesQuiDebordent(const QWidget* fenetre)
{
    QList<const QWidget*> visibles;
    for (const QWidget* w : fenetre->findChildren<QWidget*>())
        if (w->isVisibleTo(fenetre) && !w->isWindow() && w->width() > 0 && w->height() > 0)
            visibles.append(w);
    std::vector<Legende> toutes;
    for (const QWidget* w : visibles) {
        // The tab bar's scroll arrows hide tabs: its captions are not all shown.
        if (const auto* t = qobject_cast<const QTabBar*>(w)) {
            for (const QToolButton* fleche : t->findChildren<QToolButton*>())
                if (fleche->isVisibleTo(fenetre)) {
                    toutes.push_back({w, QStringLiteral("(flèches de défilement)"), QRectF(),
                                      QRectF(0, 0, 1, 1), t->font()});
                    break;
                }
        }
        for (Legende& l : legendesDe(w)) {
            l.zone = dansFenetre(w, fenetre, l.zone);
            l.encre = dansFenetre(w, fenetre, l.encre);
            if (!l.indicateur.isEmpty())
                l.indicateur = dansFenetre(w, fenetre, l.indicateur);
            toutes.push_back(l);
        }
    }
    QStringList fautes;
    const auto faute = [&](const Legende& l, const QString& quoi) {
        fautes.append(QStringLiteral("%1 « %2 » (%3 × %4 px) %5")
                          .arg(chemin(l.controle, fenetre), l.texte.simplified())
                          .arg(std::ceil(l.encre.width()))
                          .arg(std::ceil(l.encre.height()))
                          .arg(quoi));
    };
    for (const Legende& l : toutes) {
        if (!contient(l.zone, l.encre)) {
            faute(l, QStringLiteral("ne tient pas dans sa place (%1 × %2 px)")
                         .arg(std::floor(l.zone.width()))
                         .arg(std::floor(l.zone.height())));
            continue;
        }
        bool coupee = false;
        for (const QWidget* a = l.controle->parentWidget(); a && !coupee; a = a->parentWidget()) {
            const QRectF r = a == fenetre ? QRectF(fenetre->rect()) : dansFenetre(a, fenetre, a->rect());
            if (!contient(r, l.encre)) {
                faute(l, QStringLiteral("sort de %1").arg(nom(a)));
                coupee = true;
            }
            if (a == fenetre)
                break;
        }
        if (coupee)
            continue;
        const QRectF propre = dansFenetre(l.controle, fenetre, l.controle->rect());
        for (const QWidget* autre : visibles) {
            if (autre == l.controle || estAscendant(autre, l.controle) || estAscendant(l.controle, autre))
                continue;
            const QRectF r = dansFenetre(autre, fenetre, autre->rect());
            // A panel under the whole control is its background, not a neighbour.
            if (r.contains(propre))
                continue;
            // The caption's own control may lie over its neighbour by design
            // (a box on the place of a hidden button): only the ink counts.
            if (r.adjusted(0.5, 0.5, -0.5, -0.5).intersects(l.encre))
                faute(l, QStringLiteral("passe sous %1").arg(chemin(autre, fenetre)));
        }
    }
    // Two captions side by side stand clearly wider apart than a word space,
    // so that they never read as one phrase.
    for (size_t i = 0; i < toutes.size(); ++i)
        for (size_t j = i + 1; j < toutes.size(); ++j) {
            const Legende& a = toutes[i];
            const Legende& b = toutes[j];
            if (a.controle == b.controle && qobject_cast<const QTabBar*>(a.controle))
                continue;
            const qreal blancs = 1.5 * QFontMetricsF(a.police).horizontalAdvance(QLatin1Char(' '));
            if (a.encre.adjusted(-blancs, 0, blancs, 0).intersects(b.encre))
                faute(a, QStringLiteral("touche « %1 »").arg(b.texte.simplified()));
        }
    // A box's indicator goes with the caption it stands nearer to: the
    // caption before it on its row keeps further off than the box's own
    // caption, by a blank at least.
    for (const Legende& b : toutes) {
        if (b.indicateur.isEmpty())
            continue;
        const qreal propre = b.encre.left() - b.indicateur.right();
        for (const Legende& a : toutes) {
            if (a.controle == b.controle || a.encre.right() > b.indicateur.left() ||
                a.encre.bottom() <= b.indicateur.top() || a.encre.top() >= b.indicateur.bottom())
                continue;
            const qreal blanc = QFontMetricsF(a.police).horizontalAdvance(QLatin1Char(' '));
            if (b.indicateur.left() - a.encre.right() < propre + blanc)
                faute(a, QStringLiteral("se lit avec la case de « %1 »").arg(b.texte.simplified()));
        }
    }
    return fautes;
}

} // namespace LegendesVisibles
