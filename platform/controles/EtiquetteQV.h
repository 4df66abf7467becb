#pragma once

#include "platform/controles/ControleQV.h"

// A multi-line label of the windows, with the run-time properties they set.
// Made by HoteControles::creeEtiquette.
class EtiquetteQV : public ControleQV
{
    Q_OBJECT
public:
    explicit EtiquetteQV(QWidget* parent = nullptr);

    // The stored settings of a relief label as a designer leaves them: its
    // dark and light edges, the surface around the frame, its caption and
    // font. The window adds its own colours of text and face.
    static SacProprietes reglagesRelief(const QString& legende, const QFont& police, quint32 bordSombre,
                                        quint32 bordClair, quint32 fond);

    // Read back as shown: a line feed where a "*" was given.
    QString Caption() const;
    bool setCaption(const QString& texte);
    quint32 ForeColor() const;
    bool setForeColor(quint32 couleur);
    QString FontName() const;
    bool setFontName(const QString& nom);
    float FontSize() const;
    bool setFontSize(float points);
    bool FontItalic() const;
    bool setFontItalic(bool italique);
    bool FontBold() const;
    bool setFontBold(bool gras);
};
