/*
 * Converts the tray tip between text and its fixed-size byte field, and writes or removes the
 * desktop entry that starts a program at logon. Switching the entry on builds its whole text
 * first, then hands it to the atomic writer; switching it off only unlinks the file. No state is
 * kept between calls.
 */
#include "platform/Systeme.h"

#include "platform/FichierLignes.h"
#include "platform/Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

QString IconeNotification::texteInfobulle() const
{
    // With no NUL, indexOf gives -1 and the whole array is decoded.
    const int fin = Infobulle.indexOf('\0');
    return Texte::depuisWindows1252(fin < 0 ? Infobulle : Infobulle.left(fin));
}

QByteArray IconeNotification::champInfobulle(const QString& texte)
{
    // Cut after conversion, since the limit counts bytes: at most 63 remain, so the NUL fits.
    // "abc" gives 3 bytes, the NUL and 60 blanks.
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
    // Must follow the first pass, whose added backslashes need doubling too: '$' becomes \$ and
    // then \\$, and one backslash ends up as four.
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
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Kelvora\nExec=\"%1\"\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(valeur);
}

bool Systeme::posteDemarrageAuto(const QString& fichier, bool actif, const QString& executable,
                                 QString* erreur)
{
    const QFileInfo info(fichier);
    if (actif) {
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(info.path())) {
            if (erreur)
                *erreur =
                    QStringLiteral("Impossible d'écrire le fichier %1 : le répertoire %2 ne peut être créé.")
                        .arg(QDir::toNativeSeparators(fichier), QDir::toNativeSeparators(info.path()));
            return false;
        }
        // The atomic writer refuses a link at the name, dangling or not.
        return ecritAtomique(fichier, entreeDemarrageAuto(executable).toUtf8(), erreur);
    }
    // unlink(2) removes a link itself, never what it points to.
    if (::unlink(QFile::encodeName(fichier).constData()) == 0 || errno == ENOENT)
        return true;
    // Reached only when unlink failed for a reason other than a missing entry; a null `erreur`
    // loses the message, not the false result.
    if (erreur)
        *erreur = QStringLiteral("Impossible de supprimer le fichier %1 : %2")
                      .arg(QDir::toNativeSeparators(fichier), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
}
