#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QVariant>

#include <cmath>
#include <optional>

// Colours as the controls exchange them: a 32-bit value, &H00BBGGRR for an
// ordinary colour, the top bit set for a system colour. Header-only, since the
// control libraries share it and link nothing of the program.
namespace CouleurControle {

constexpr quint32 FaceBouton = 0x8000000F;
constexpr quint32 TexteBouton = 0x80000012;
constexpr quint32 TexteFenetre = 0x80000008;
constexpr quint32 OmbreBouton = 0x80000010;
constexpr quint32 Relief3D = 0x80000014;

constexpr quint32 rgb(int r, int g, int b)
{
    return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}

constexpr bool estSysteme(quint32 couleur)
{
    return (couleur & 0x80000000u) != 0;
}

// The palette role that stands for a system colour, over the whole range of
// the system's colour numbers (0 to 24); empty for any other.
inline std::optional<QPalette::ColorRole> roleSysteme(quint32 couleur)
{
    if (!estSysteme(couleur) || couleur > 0x80000018u)
        return std::nullopt;
    static constexpr QPalette::ColorRole roles[] = {
        QPalette::Button,          // 0 scroll bar
        QPalette::Dark,            // 1 desktop
        QPalette::Highlight,       // 2 active title bar
        QPalette::Mid,             // 3 inactive title bar
        QPalette::Window,          // 4 menu
        QPalette::Base,            // 5 window
        QPalette::Shadow,          // 6 window frame
        QPalette::WindowText,      // 7 menu text
        QPalette::WindowText,      // 8 window text
        QPalette::HighlightedText, // 9 title bar text
        QPalette::Button,          // 10 active border
        QPalette::Button,          // 11 inactive border
        QPalette::Mid,             // 12 application workspace
        QPalette::Highlight,       // 13 selection
        QPalette::HighlightedText, // 14 selected text
        QPalette::Button,          // 15 button face
        QPalette::Dark,            // 16 button shadow
        QPalette::PlaceholderText, // 17 grey text
        QPalette::ButtonText,      // 18 button text
        QPalette::Text,            // 19 inactive title bar text
        QPalette::Light,           // 20 3-D highlight
        QPalette::Shadow,          // 21 3-D dark shadow
        QPalette::Midlight,        // 22 3-D light
        QPalette::ToolTipText,     // 23 tooltip text
        QPalette::ToolTipBase,     // 24 tooltip background
    };
    return roles[couleur & 0xFFu];
}

// An invalid QColor for a system colour we do not map, or for a value whose
// high byte is neither 0 nor a system colour's.
inline QColor versQColor(quint32 couleur, const QPalette& palette)
{
    if (estSysteme(couleur)) {
        const auto role = roleSysteme(couleur);
        return role ? palette.color(QPalette::Active, *role) : QColor();
    }
    if (couleur > 0x00FFFFFFu)
        return QColor();
    return QColor(int(couleur & 0xFF), int((couleur >> 8) & 0xFF), int((couleur >> 16) & 0xFF));
}

inline QColor versQColor(quint32 couleur)
{
    return versQColor(couleur, QGuiApplication::palette());
}

inline quint32 depuisQColor(const QColor& c)
{
    return rgb(c.red(), c.green(), c.blue());
}

// A colour handed over as any whole number: signed (system colours are
// negative as 32-bit longs) or unsigned. False when it is no whole number
// within 32 bits.
inline bool depuisVariant(const QVariant& valeur, quint32& couleur)
{
    bool ok = false;
    qint64 n = 0;
    switch (valeur.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valeur.toDouble();
        if (!std::isfinite(d) || d != std::floor(d))
            return false;
        n = qint64(d);
        ok = std::fabs(d) < 9.0e18;
        break;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QString:
        n = valeur.toLongLong(&ok);
        break;
    case QMetaType::ULongLong: {
        const quint64 u = valeur.toULongLong(&ok);
        ok = ok && u <= 0xFFFFFFFFull;
        n = qint64(u);
        break;
    }
    default:
        return false;
    }
    if (!ok || n < -2147483648LL || n > 0xFFFFFFFFLL)
        return false;
    couleur = quint32(n);
    return true;
}

} // namespace CouleurControle
