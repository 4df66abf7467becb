#include "platform/Legendes.h"

#include "platform/PanneauDegrade.h"
#include "platform/controles/ControleQV.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>
#include <vector>

using Legendes::sansMnemonique;
using Legendes::tailleTexte;

namespace {

// What a control that grew keeps from a neighbour it pushes, and from the
// edge of what holds it, when the design left more.
constexpr int Ecart = 4;

// Two controls whose designs overlap by this much at most stand side by
// side: the slip of a design in twips, not a control laid over another.
constexpr int Frange = 2;

constexpr const char* ProprieteApercu = "apercuTexteImprime";

qreal blanc(const QFont& police)
{
    return QFontMetricsF(police).horizontalAdvance(QLatin1Char(' '));
}

// Whole pixels, without turning a width that rounding left a hair over a
// pixel into one more pixel.
int pixels(qreal x)
{
    return static_cast<int>(std::ceil(x - 0.01));
}

// A text that wraps needs its longest word on one line.
qreal motLePlusLong(const QFont& police, const QString& texte)
{
    const QFontMetricsF fm(police);
    qreal largeur = 0;
    for (const QString& mot : texte.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        largeur = std::max(largeur, fm.horizontalAdvance(mot));
    return largeur;
}

QSize pourEtiquette(const QLabel* l)
{
    const QString texte = l->text();
    if (texte.trimmed().isEmpty() || !l->pixmap().isNull() || l->textFormat() == Qt::RichText ||
        (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(texte)))
        return {};
    const int m = l->margin();
    const QRect zone = l->contentsRect().adjusted(m, m, -m, -m);
    const int horsTexteL = l->width() - zone.width() + std::max(0, l->indent());
    const int horsTexteH = l->height() - zone.height();
    // A centred caption keeps a blank on each side: two of them side by side
    // never read as one.
    const qreal b = (l->alignment() & Qt::AlignHCenter) ? blanc(l->font()) : 0;
    if (l->wordWrap()) {
        const int largeur = pixels(horsTexteL + motLePlusLong(l->font(), texte) + 2 * b);
        return {largeur, l->heightForWidth(std::max(largeur, l->width()))};
    }
    const QSizeF t = tailleTexte(l->font(), texte);
    return {pixels(horsTexteL + t.width() + 2 * b), pixels(horsTexteH + t.height())};
}

// A check box or an option button: its indicator, then its text.
QSize pourCase(const QAbstractButton* c, QStyle::SubElement contenu)
{
    if (c->text().isEmpty())
        return {};
    QStyleOptionButton opt;
    opt.initFrom(c);
    opt.text = c->text();
    opt.icon = c->icon();
    opt.iconSize = c->iconSize();
    // The style's width holds the focus frame around the text, and a blank
    // follows it: what stands next on the row (another box's indicator) never
    // reads as this caption's. The height is the text's, so that a column of
    // boxes keeps its rows.
    const QRect zone = c->style()->subElementRect(contenu, &opt, c);
    const QSizeF t = tailleTexte(c->font(), sansMnemonique(c->text()));
    const qreal b = blanc(c->font());
    return {std::max(pixels(c->sizeHint().width() + b), pixels(c->width() - zone.width() + t.width() + b)),
            pixels(c->height() - zone.height() + t.height())};
}

QSize pourBouton(const QPushButton* b)
{
    if (b->text().isEmpty())
        return {};
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    const QRect zone = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    // A blank clear of the button's frame on each side.
    const QSizeF t = tailleTexte(b->font(), sansMnemonique(b->text()));
    return {pixels(b->width() - zone.width() + icone + t.width() + 2 * blanc(b->font())),
            pixels(b->height() - zone.height() + t.height())};
}

QSize pourPanneau(const PanneauDegrade* p)
{
    if (p->legende().isEmpty())
        return {};
    // The caption wraps inside the panel less its margin.
    const int m = p->margeLegende();
    const int largeur = pixels(2 * m + motLePlusLong(p->font(), p->legende()));
    const QRectF zone(0, 0, std::max(largeur, p->width()) - 2 * m, 1 << 16);
    const QRectF texte = QFontMetricsF(p->font()).boundingRect(
        zone, int(p->alignementLegende() | Qt::AlignTop) | Qt::TextWordWrap, p->legende());
    return {largeur, pixels(2 * m + texte.height())};
}

// Controls whose parts are their own: the rule sizes them, never what they hold.
bool estFeuille(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QProgressBar*>(w) ||
           qobject_cast<const QLabel*>(w) || qobject_cast<const ControleQV*>(w);
}

// Buttons show their width: those of one column stay alike.
bool estBouton(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const ControleQV*>(w);
}

// A caption drawn centred: its control may grow on both sides.
bool estCentree(const QWidget* w)
{
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return (l->alignment() & Qt::AlignHCenter) != 0;
    return estBouton(w);
}

QList<QWidget*> enfants(QWidget* c)
{
    QList<QWidget*> res;
    for (QObject* o : c->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            res.append(w);
    return res;
}

// Sizes a control, through its fixed width or height where it has one.
void redimensionne(QWidget* w, const QSize& taille)
{
    if (w->minimumWidth() == w->maximumWidth())
        w->setFixedWidth(taille.width());
    else if (w->maximumWidth() < taille.width())
        w->setMaximumWidth(taille.width());
    if (w->minimumHeight() == w->maximumHeight())
        w->setFixedHeight(taille.height());
    else if (w->maximumHeight() < taille.height())
        w->setMaximumHeight(taille.height());
    w->resize(taille);
}

// Grows a container, and with it what filled it to its far edge: a control
// that starts at its near edge, or a container reaching that far edge.
void etire(QWidget* c, const QSize& taille)
{
    const QSize avant = c->size();
    if (taille == avant)
        return;
    redimensionne(c, taille);
    for (QWidget* e : enfants(c)) {
        const QRect g = e->geometry();
        QSize t = g.size();
        const bool conteneur = !estFeuille(e);
        if (g.right() >= avant.width() - 1 && (g.left() <= 0 || conteneur))
            t.setWidth(std::max(t.width(), c->width() - g.left()));
        if (g.bottom() >= avant.height() - 1 && (g.top() <= 0 || conteneur))
            t.setHeight(std::max(t.height(), c->height() - g.top()));
        etire(e, t);
    }
}

void ajusteConteneur(QWidget* c)
{
    const QList<QWidget*> liste = enfants(c);
    const int n = static_cast<int>(liste.size());
    // Where each control stands as designed (`avant`) and before it grows
    // (`depart`). A control never sized takes its natural size when first
    // shown, and is measured at that size; a label placed by its corner alone
    // has no extent of its own in the design.
    std::vector<QRect> avant(n);
    std::vector<QRect> depart(n);
    for (int i = 0; i < n; ++i) {
        QWidget* e = liste[i];
        const bool naturelle = estFeuille(e) && !e->testAttribute(Qt::WA_Resized);
        const QPoint coin = e->pos();
        if (naturelle)
            e->adjustSize();
        avant[i] = naturelle && qobject_cast<QLabel*>(e) ? QRect(coin, QSize(0, 0)) : e->geometry();
        depart[i] = e->geometry();
    }

    // What each control holds is settled first.
    for (QWidget* e : liste)
        if (!estFeuille(e) && !enfants(e).isEmpty())
            ajusteConteneur(e);

    std::vector<QSize> besoins(n);
    for (int i = 0; i < n; ++i)
        besoins[i] = Legendes::tailleNecessaire(liste[i]).expandedTo(liste[i]->size());
    std::map<std::pair<int, int>, std::vector<int>> colonnes;
    for (int i = 0; i < n; ++i)
        if (estBouton(liste[i]))
            colonnes[{avant[i].left(), avant[i].width()}].push_back(i);
    for (auto& [cle, membres] : colonnes) {
        int largeur = 0;
        for (int i : membres)
            largeur = std::max(largeur, besoins[i].width());
        for (int i : membres)
            besoins[i].setWidth(largeur);
    }

    // Where a control that grows may go: rightwards, on both sides, or
    // leftwards. It takes the first of its ways that keeps it inside what
    // holds it and clear of every control it stood clear of; a caption drawn
    // centred tries both sides first. With none free, it grows rightwards and
    // its neighbours move aside.
    enum Sens { Droite, DeuxCotes, Gauche };
    const auto place = [&](int i, Sens sens) {
        const QRect r = liste[i]->geometry();
        const int dl = besoins[i].width() - r.width();
        const int gauche = sens == Droite ? 0 : sens == Gauche ? dl : dl / 2;
        return QRect(r.left() - gauche, r.top(), besoins[i].width(), besoins[i].height());
    };
    const auto libre = [&](int i, const QRect& r) {
        if (r.left() < 0 || r.right() >= c->width() || r.bottom() >= c->height())
            return false;
        for (int k = 0; k < n; ++k) {
            if (k == i || avant[k].intersects(avant[i]))
                continue;
            // The room the design left between them, a few pixels at most, stays.
            const QRect& a = avant[i];
            const QRect& b = avant[k];
            const int h = std::max(b.left() - a.right(), a.left() - b.right()) - 1;
            const int v = std::max(b.top() - a.bottom(), a.top() - b.bottom()) - 1;
            const int garde = std::clamp(std::max(h, v), 0, Ecart);
            if (r.adjusted(-garde, -garde, garde, garde).intersects(liste[k]->geometry()))
                return false;
        }
        return true;
    };
    const auto sensPossibles = [&](int i) {
        return estCentree(liste[i]) ? std::vector<Sens>{DeuxCotes, Droite, Gauche}
                                    : std::vector<Sens>{Droite, Gauche};
    };
    std::vector<Sens> sens(n, Droite);
    for (int i = 0; i < n; ++i) {
        for (Sens s : sensPossibles(i))
            if (libre(i, place(i, s))) {
                sens[i] = s;
                break;
            }
    }
    // A column of buttons grows the same way throughout.
    for (auto& [cle, membres] : colonnes) {
        Sens commun = Droite;
        for (Sens s : sensPossibles(membres.front())) {
            bool tous = true;
            for (int i : membres)
                tous = tous && libre(i, place(i, s));
            if (tous) {
                commun = s;
                break;
            }
        }
        for (int i : membres)
            sens[i] = commun;
    }
    std::vector<QRect> places(n);
    for (int i = 0; i < n; ++i)
        places[i] = place(i, sens[i]);
    for (int i = 0; i < n; ++i) {
        if (besoins[i] == liste[i]->size())
            continue;
        redimensionne(liste[i], places[i].size());
        liste[i]->move(places[i].topLeft());
    }

    // What stood beside or below a control that grew or moved moves aside,
    // in the direction the control spread, keeping at most a few pixels of
    // the room the design left between them.
    const auto ecart = [](int design) { return design < 0 ? Ecart : std::min(design, Ecart); };
    // Designs that overlap by a sliver only: the two touch.
    const auto frange = [&](int i, int j) {
        const QRect x = avant[i] & avant[j];
        return !x.isEmpty() && std::min(x.width(), x.height()) <= Frange;
    };
    std::deque<int> file;
    for (int i = 0; i < n; ++i)
        if (liste[i]->geometry() != avant[i])
            file.push_back(i);
    while (!file.empty()) {
        const int i = file.front();
        file.pop_front();
        const QRect g = liste[i]->geometry();
        const QRect& di = depart[i];
        for (int j = 0; j < n; ++j) {
            const QRect h = liste[j]->geometry();
            const bool touche = frange(i, j);
            if (j == i || !h.intersects(g) || (avant[j].intersects(avant[i]) && !touche))
                continue;
            const QRect& dj = depart[j];
            // Controls that touch through a sliver share a row when the
            // sliver is their width, not their height.
            const int f = touche && (avant[i] & avant[j]).height() <= Frange ? Frange : 0;
            const bool rangee = di.top() + f <= dj.bottom() && dj.top() + f <= di.bottom();
            const auto garde = [&](int design) { return touche ? 0 : ecart(design); };
            QPoint d;
            if (rangee && dj.left() >= di.left() && g.right() > avant[i].right())
                d.setX(g.right() + 1 + garde(dj.left() - di.right() - 1) - h.left());
            else if (rangee && dj.left() < di.left() && g.left() < avant[i].left())
                d.setX(g.left() - 1 - garde(di.left() - dj.right() - 1) - h.right());
            else if (!rangee && dj.top() >= di.top() && g.bottom() > avant[i].bottom())
                d.setY(g.bottom() + 1 + garde(dj.top() - di.bottom() - 1) - h.top());
            else if (!rangee && dj.top() < di.top() && g.top() < avant[i].top())
                d.setY(g.top() - 1 - garde(di.top() - dj.bottom() - 1) - h.bottom());
            if (d.isNull())
                continue;
            liste[j]->move(h.topLeft() + d);
            file.push_back(j);
        }
    }

    // The container holds what grew or moved, with the room it had on that side.
    QSize taille = c->size();
    for (int i = 0; i < n; ++i) {
        const QRect g = liste[i]->geometry();
        if (g == avant[i])
            continue;
        const int droite = std::max(0, c->width() - 1 - avant[i].right());
        const int bas = std::max(0, c->height() - 1 - avant[i].bottom());
        taille = taille.expandedTo(
            QSize(g.right() + 1 + std::min(droite, Ecart), g.bottom() + 1 + std::min(bas, Ecart)));
    }
    etire(c, taille);
}

} // namespace

namespace Legendes {

QString sansMnemonique(QString texte)
{
    texte.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texte.remove(QLatin1Char('&'));
    texte.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return texte;
}

QSizeF tailleTexte(const QFont& police, const QString& texte)
{
    const QFontMetricsF fm(police);
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    qreal largeur = 0;
    for (const QString& l : lignes)
        largeur = std::max(largeur, fm.horizontalAdvance(l));
    return {largeur, fm.height() + fm.lineSpacing() * (lignes.size() - 1)};
}

QSize tailleNecessaire(const QWidget* controle)
{
    if (estApercu(controle))
        return {};
    if (const auto* l = qobject_cast<const QLabel*>(controle))
        return pourEtiquette(l);
    if (const auto* c = qobject_cast<const QCheckBox*>(controle))
        return pourCase(c, QStyle::SE_CheckBoxContents);
    if (const auto* o = qobject_cast<const QRadioButton*>(controle))
        return pourCase(o, QStyle::SE_RadioButtonContents);
    if (const auto* b = qobject_cast<const QPushButton*>(controle))
        return pourBouton(b);
    if (const auto* t = qobject_cast<const QTabBar*>(controle))
        return t->count() > 0 ? t->sizeHint() : QSize();
    if (const auto* p = qobject_cast<const PanneauDegrade*>(controle))
        return pourPanneau(p);
    // The control libraries measure their own captions.
    if (const auto* q = qobject_cast<const ControleQV*>(controle))
        return q->minimumSizeHint();
    return {};
}

void ajuste(QWidget* fenetre)
{
    ajusteConteneur(fenetre);
}

QList<QWidget*> controlesDisposes(QWidget* fenetre)
{
    QList<QWidget*> res = enfants(fenetre);
    for (qsizetype i = 0; i < res.size(); ++i)
        if (!estFeuille(res[i]))
            res += enfants(res[i]);
    return res;
}

void marqueApercu(QWidget* controle)
{
    controle->setProperty(ProprieteApercu, true);
}

bool estApercu(const QWidget* controle)
{
    return controle->property(ProprieteApercu).toBool();
}

} // namespace Legendes
