#include "platform/Systeme.h"

#include "platform/Texte.h"

QString IconeNotification::texteInfobulle() const
{
    const int fin = Infobulle.indexOf('\0');
    return Texte::depuisWindows1252(fin < 0 ? Infobulle : Infobulle.left(fin));
}

QByteArray IconeNotification::champInfobulle(const QString& texte)
{
    QByteArray champ = Texte::versWindows1252(texte).left(TailleInfobulle - 1);
    champ.append('\0');
    return champ.leftJustified(TailleInfobulle, ' ');
}
