#pragma once

#include <QProxyStyle>

// The toolkit's own look, with one change for the whole program: a
// drop-down list opens just below its box, or just above it where the screen
// has no room below, as on the desktop the program was designed for. The
// toolkit's style would open it over its box, the current entry laid on the
// box, hiding the box and the caption above it.
class StyleProgramme : public QProxyStyle
{
public:
    int styleHint(StyleHint quoi, const QStyleOption* option = nullptr, const QWidget* controle = nullptr,
                  QStyleHintReturn* retour = nullptr) const override;
};
