#include "platform/StyleProgramme.h"

int StyleProgramme::styleHint(StyleHint quoi, const QStyleOption* option, const QWidget* controle,
                              QStyleHintReturn* retour) const
{
    // A list that drops from its box, not a menu laid over it.
    if (quoi == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(quoi, option, controle, retour);
}
