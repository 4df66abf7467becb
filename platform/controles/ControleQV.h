#pragma once

#include "platform/controles/InterfaceControle.h"

#include <QWidget>

#include <functional>
#include <memory>

// The container a window places, in the stead of the control itself: it holds
// the control's surface, gives the control its site, and receives its events.
// Visibility, geometry and focus are the container's, like any other widget;
// the window addresses it by its object name.
class ControleQV : public QWidget, public SiteControle, public RecepteurEvenements
{
    Q_OBJECT
public:
    explicit ControleQV(QWidget* parent = nullptr);
    ~ControleQV() override;

    // Takes the control made for this container, then runs its stored
    // settings when given, its start values otherwise.
    StatutControle adopte(std::unique_ptr<InstanceControle> instance, const SacProprietes* reglages);

    // The control made only at its first use: when the container is shown,
    // a property read or written, its settings saved or its surface asked
    // for. `creation` adopts it then, once.
    void differe(std::function<void()> creation) { m_creation = std::move(creation); }

    InstanceControle* instance() const;
    QWidget* surface() const;
    // Gives the control its size at once, as a window is created with its
    // controls laid out: a hidden widget hears of its size only when shown,
    // and a layout run then would undo what the window's load set since (a
    // disabled button's tan border). Fenetre does it for every control of a
    // window just before its load.
    void dimensionne();

    // Dispatch by identifier; MembreInconnu when no control is held.
    StatutControle litPropriete(qint32 id, QVariant& valeur) const;
    StatutControle ecritPropriete(qint32 id, const QVariant& valeur);
    // The control's settings as a window definition would store them.
    StatutControle sauvegarde(SacProprietes& sac) const;

    quint32 couleurFondAmbiante() const override;
    QFont policeAmbiante() const override;
    void notifieProprieteModifiee(const QString& nom) override;
    bool changeLargeur(int pixels) override;
    void evenement(qint32 id, QVariantList& arguments) override;

    QSize sizeHint() const override;
    // The least size that shows the control's caption whole, as the control measures it.
    QSize minimumSizeHint() const override;

signals:
    void proprieteModifiee(const QString& nom);

protected:
    virtual void evenementRecu(qint32 id, QVariantList& arguments) {}

    // Typed reads for the wrappers; the fallback value when the get fails.
    QString litTexte(qint32 id) const;
    bool litBooleen(qint32 id) const;
    quint32 litCouleur(qint32 id) const;
    double litNombre(qint32 id) const;

    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // Mouse events sent to the container itself (synthetic clicks) go on to
    // the part of the control under the pointer.
    void relaie(QMouseEvent* e);

    // Makes the control when it waits for its first use.
    void cree() const;

    std::unique_ptr<InstanceControle> m_instance;
    mutable std::function<void()> m_creation;
    bool m_relaie = false;
};
