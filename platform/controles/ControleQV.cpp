#include "platform/controles/ControleQV.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPointer>

#include <utility>

ControleQV::ControleQV(QWidget* parent) : QWidget(parent) {}

// The control goes before QWidget's destructor deletes the children, so that
// it never outlives its surface, nor this site.
ControleQV::~ControleQV()
{
    m_instance.reset();
}

StatutControle ControleQV::adopte(std::unique_ptr<InstanceControle> instance, const SacProprietes* reglages)
{
    if (!instance)
        return StatutControle::Echec;
    m_instance = std::move(instance);
    // The site comes before the settings: a control such as BoutonSimple asks it for the ambient
    // font and colour while loading.
    m_instance->installeSite(this, this);
    StatutControle statut = StatutControle::Ok;
    if (reglages) {
        // Reading works on a rewound copy, so the caller can use the same settings for several
        // controls.
        SacProprietes sac = *reglages;
        sac.recommenceLecture();
        statut = m_instance->litProprietes(sac);
    } else {
        statut = m_instance->initProprietes();
    }
    // Done whatever the status: a control whose settings failed to load is still placed and shown.
    // The size hint is taken after loading, when caption and font are known.
    if (QWidget* s = surface()) {
        setFocusProxy(s);
        setFocusPolicy(s->focusPolicy());
        resize(s->sizeHint());
        s->setGeometry(rect());
        s->show();
    }
    return statut;
}

void ControleQV::cree() const
{
    if (m_creation) {
        const std::function<void()> creation = std::exchange(m_creation, {});
        creation();
        // Made after its window's load began: laid out at once, as the
        // others were before the load.
        const_cast<ControleQV*>(this)->dimensionne();
    }
}

InstanceControle* ControleQV::instance() const
{
    cree();
    return m_instance.get();
}

QWidget* ControleQV::surface() const
{
    InstanceControle* i = instance();
    return i ? i->surface() : nullptr;
}

void ControleQV::dimensionne()
{
    // A control made at its first use is laid out when it is made.
    if (m_creation)
        return;
    QWidget* s = surface();
    if (!s)
        return;
    s->setGeometry(rect());
    if (s->testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent e(s->size(), QSize(-1, -1));
        QCoreApplication::sendEvent(s, &e);
        s->setAttribute(Qt::WA_PendingResizeEvent, false);
    }
}

StatutControle ControleQV::litPropriete(qint32 id, QVariant& valeur) const
{
    InstanceControle* i = instance();
    return i ? i->lit(id, valeur) : StatutControle::MembreInconnu;
}

StatutControle ControleQV::ecritPropriete(qint32 id, const QVariant& valeur)
{
    InstanceControle* i = instance();
    return i ? i->ecrit(id, valeur) : StatutControle::MembreInconnu;
}

StatutControle ControleQV::sauvegarde(SacProprietes& sac) const
{
    InstanceControle* i = instance();
    return i ? i->ecritProprietes(sac) : StatutControle::Echec;
}

bool ControleQV::event(QEvent* e)
{
    if (e->type() == QEvent::Show)
        cree();
    return QWidget::event(e);
}

quint32 ControleQV::couleurFondAmbiante() const
{
    // Without a parent, the container's own palette supplies the colour.
    const QWidget* conteneur = parentWidget() ? parentWidget() : this;
    return CouleurControle::depuisQColor(conteneur->palette().color(conteneur->backgroundRole()));
}

QFont ControleQV::policeAmbiante() const
{
    return parentWidget() ? parentWidget()->font() : font();
}

void ControleQV::notifieProprieteModifiee(const QString& nom)
{
    emit proprieteModifiee(nom);
}

// The surface follows at once, shown or not: the control lays itself out
// again for its new width before it goes on.
bool ControleQV::changeLargeur(int pixels)
{
    if (pixels < 0)
        return false;
    resize(pixels, height());
    // On a visible container resize() has already moved the surface through resizeEvent; on a
    // hidden one Qt delays that event, so the surface is placed here.
    if (QWidget* s = surface(); s && s->geometry() != rect())
        s->setGeometry(rect());
    return true;
}

void ControleQV::evenement(qint32 id, QVariantList& arguments)
{
    evenementRecu(id, arguments);
}

QSize ControleQV::sizeHint() const
{
    const QWidget* s = surface();
    return s ? s->sizeHint() : QWidget::sizeHint();
}

QSize ControleQV::minimumSizeHint() const
{
    const QWidget* s = surface();
    return s ? s->minimumSizeHint() : QWidget::minimumSizeHint();
}

QString ControleQV::litTexte(qint32 id) const
{
    QVariant v;
    return litPropriete(id, v) == StatutControle::Ok ? v.toString() : QString();
}

bool ControleQV::litBooleen(qint32 id) const
{
    QVariant v;
    bool resultat = false;
    if (litPropriete(id, v) != StatutControle::Ok || !ValeurControle::versBooleen(v, resultat))
        return false;
    return resultat;
}

quint32 ControleQV::litCouleur(qint32 id) const
{
    // A failed read gives 0, which is also black, so callers that must tell them apart should use
    // litPropriete.
    QVariant v;
    quint32 couleur = 0;
    if (litPropriete(id, v) != StatutControle::Ok || !CouleurControle::depuisVariant(v, couleur))
        return 0;
    return couleur;
}

double ControleQV::litNombre(qint32 id) const
{
    QVariant v;
    double n = 0;
    if (litPropriete(id, v) != StatutControle::Ok || !ValeurControle::versNombre(v, n))
        return 0;
    return n;
}

void ControleQV::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // A control still to be made takes the size it is given then.
    if (QWidget* s = m_instance ? m_instance->surface() : nullptr)
        s->setGeometry(rect());
}

void ControleQV::mousePressEvent(QMouseEvent* e)
{
    relaie(e);
}

void ControleQV::mouseReleaseEvent(QMouseEvent* e)
{
    relaie(e);
}

void ControleQV::mouseDoubleClickEvent(QMouseEvent* e)
{
    relaie(e);
}

void ControleQV::mouseMoveEvent(QMouseEvent* e)
{
    relaie(e);
}

void ControleQV::relaie(QMouseEvent* e)
{
    QWidget* s = surface();
    // An event the control's part let through comes back here: it stops.
    if (m_relaie || !s) {
        e->ignore();
        return;
    }
    // The surface follows the container even while hidden (a hidden widget
    // gets its resize events only when shown).
    if (s->geometry() != rect())
        s->setGeometry(rect());
    const QPoint ici = e->position().toPoint();
    // The deepest child at that point, possibly a part inside the surface.
    QWidget* cible = childAt(ici);
    if (!cible || !cible->isEnabled()) {
        e->ignore();
        return;
    }
    // Only the local position changes: for a target at (10, 5) in the container, a press at (12,
    // 9) arrives as (2, 4).
    QMouseEvent copie(e->type(), cible->mapFrom(this, e->position()), e->scenePosition(), e->globalPosition(),
                      e->button(), e->buttons(), e->modifiers(), e->pointingDevice());
    // A click handler may delete this container, for instance by closing its window; m_relaie must
    // not be touched after that.
    const QPointer<ControleQV> garde(this);
    m_relaie = true;
    QCoreApplication::sendEvent(cible, &copie);
    if (!garde)
        return;
    m_relaie = false;
    e->setAccepted(copie.isAccepted());
}
