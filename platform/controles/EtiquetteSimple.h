#pragma once

#include "platform/controles/ControleSimple.h"

#include <QLabel>

// The label handed out while the label library is not installed: a framed,
// centred text with the run-time properties the windows assign (Caption,
// ForeColor, FontName, FontSize, FontItalic, FontBold). Its widget is itself.
class EtiquetteSimple : public QLabel, public ControleSimple
{
public:
    explicit EtiquetteSimple(QWidget* conteneur);

    QWidget* surface() override { return this; }
    StatutControle initProprietes() override;
    StatutControle litProprietes(SacProprietes& sac) override;
    StatutControle ecritProprietes(SacProprietes& sac) override;
    StatutControle lit(qint32 id, QVariant& valeur) override;

    // Every "*" starts a new line.
    static QString regleLegende(const QString& texte);

private:
    StatutControle ecritSansAvis(qint32 id, const QVariant& valeur) override;
    QString nomPropriete(qint32 id) const override;
    bool remplit(quint32 couleur);
    void appliqueCouleurTexte(const QColor& couleur);

    quint32 m_foreColor = CouleurControle::TexteBouton;
    quint32 m_fillColor = CouleurControle::FaceBouton;
};
