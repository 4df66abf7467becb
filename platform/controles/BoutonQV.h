#pragma once

#include "platform/controles/ControleQV.h"

// A push button of the windows, as they use it: four run-time properties and
// Click. Made by HoteControles::creeBouton; the windows never see dispatch
// identifiers.
class BoutonQV : public ControleQV
{
    Q_OBJECT
public:
    explicit BoutonQV(QWidget* parent = nullptr);

    // Stored settings of the windows' two kinds of buttons, as a designer
    // leaves them: a caption button (caption style, with its focus look), and
    // a picture button without border, its picture at its own size.
    static SacProprietes reglagesLegende(const QString& legende, const QFont& police, bool gras = false);
    static SacProprietes reglagesImage(const QPixmap& image, const QString& bulle, const QFont& police);

    QString Caption() const;
    bool setCaption(const QString& texte);
    bool Enabled() const;
    // Also enables the container, so that the window sees the state it set.
    bool setEnabled(bool actif);
    quint32 BackColor() const;
    bool setBackColor(quint32 couleur);
    quint32 ForeColor() const;
    bool setForeColor(quint32 couleur);

signals:
    void Click();

protected:
    void evenementRecu(qint32 id, QVariantList& arguments) override;
};
