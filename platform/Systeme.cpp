/*
 * Converts the tray tip to and from its fixed 64-byte field, and builds the text of the autostart
 * desktop entry in two escaping passes.
 */
#include "platform/Systeme.h"

#include "platform/Texte.h"

QString IconeNotification::texteInfobulle() const
{
    // The blanks that pad the field lie after the NUL, so cutting there drops them; without a NUL
    // the whole array is the tip.
    const int fin = Infobulle.indexOf('\0');
    return Texte::depuisWindows1252(fin < 0 ? Infobulle : Infobulle.left(fin));
}

QByteArray IconeNotification::champInfobulle(const QString& texte)
{
    // Cut after conversion, at one byte per character, so 63 bytes at most leave room for the NUL:
    // "Menu" gives 4 bytes, the NUL and 59 blanks.
    QByteArray champ = Texte::versWindows1252(texte).left(TailleInfobulle - 1);
    champ.append('\0');
    return champ.leftJustified(TailleInfobulle, ' ');
}

QString Systeme::entreeDemarrageAuto(const QString& executable)
{
    // Inside the double quotes of an Exec argument '"', '`', '$' and '\' take
    // a backslash, and '%' is doubled; the file's own string escapes then
    // double every backslash.
    QString argument;
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            argument += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            argument += QLatin1Char('%');
        argument += c;
    }
    QString valeur;
    // Must run second, to double the backslashes just added too: "$" becomes "\$", then "\\$"; a
    // lone backslash ends as four.
    for (const QChar c : argument) {
        if (c == QLatin1Char('\\'))
            valeur += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            valeur += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            valeur += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t'))
            valeur += QStringLiteral("\\t");
        else
            valeur += c;
    }
    // A further arg() call would replace a "%1" that came from the path.
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Kelvora\nExec=\"%1\"\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(valeur);
}
