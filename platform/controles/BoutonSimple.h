#pragma once

#include "platform/controles/InterfaceControle.h"

#include <QPushButton>

// The button handed out while the button library is not installed: a plain
// push button with the run-time properties the windows assign (Caption,
// Enabled, BackColor, ForeColor) and the Click event. Its widget is itself.
class BoutonSimple : public QPushButton, public InstanceControle
{
public:
    explicit BoutonSimple(QWidget* conteneur);

    QWidget* surface() override { return this; }
    void installeSite(SiteControle* site, RecepteurEvenements* recepteur) override;
    StatutControle initProprietes() override;
    StatutControle litProprietes(SacProprietes& sac) override;
    StatutControle ecritProprietes(SacProprietes& sac) override;
    StatutControle lit(qint32 id, QVariant& valeur) override;
    StatutControle ecrit(qint32 id, const QVariant& valeur) override;
    StatutControle appelle(qint32 id, const QVariantList& arguments, QVariant& resultat) override;

    // The caption rule: the text up to the first "*", a line feed, the text up
    // to the second; whatever follows is dropped.
    static QString regleLegende(const QString& texte);

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    StatutControle ecritSansAvis(qint32 id, const QVariant& valeur);
    void appliqueCouleur(QPalette::ColorRole role, const QColor& couleur);
    void signale(qint32 evenement);

    SiteControle* m_site = nullptr;
    RecepteurEvenements* m_recepteur = nullptr;
    quint32 m_backColor = CouleurControle::FaceBouton;
    quint32 m_foreColor = CouleurControle::TexteBouton;
};
