#pragma once

#include "platform/controles/ControleSimple.h"

#include <QPushButton>

// The button handed out while the button library is not installed: a plain
// push button with the run-time properties the windows assign (Caption,
// Enabled, BackColor, ForeColor) and the Click event. Its widget is itself.
class BoutonSimple : public QPushButton, public ControleSimple
{
public:
    explicit BoutonSimple(QWidget* conteneur);

    QWidget* surface() override { return this; }
    StatutControle initProprietes() override;
    StatutControle litProprietes(SacProprietes& sac) override;
    StatutControle ecritProprietes(SacProprietes& sac) override;
    StatutControle lit(qint32 id, QVariant& valeur) override;

    // The caption rule: the text up to the first "*", a line feed, the text up
    // to the second; whatever follows is dropped.
    static QString regleLegende(const QString& texte);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    StatutControle ecritSansAvis(qint32 id, const QVariant& valeur) override;
    QString nomPropriete(qint32 id) const override;
    void appliqueCouleur(QPalette::ColorRole role, const QColor& couleur);

    quint32 m_backColor = CouleurControle::FaceBouton;
    quint32 m_foreColor = CouleurControle::TexteBouton;
};
