#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIcon>
#include <QString>

#include <functional>

// The notification-area record of the tray icon: built once, kept for the
// whole run so that the icon can be added and removed again.
struct IconeNotification
{
    quint32 TailleEnregistrement = 88;
    quintptr Fenetre = 0; // the window the icon's mouse messages go to
    quint32 IdIcone = 1;
    quint32 Drapeaux = 7;        // callback message, icon and tip given
    quint32 MessageRappel = 512; // the icon's messages come as mouse moves
    QIcon Icone;
    QByteArray Infobulle; // 64 bytes, Western code page, NUL-ended
    // The window's handler: receives the icon's mouse message (513 left
    // button down, 516 right button down).
    std::function<void(int)> Rappel;

    static constexpr int TailleInfobulle = 64;
    static constexpr int BoutonGaucheEnfonce = 513;
    static constexpr int BoutonDroitEnfonce = 516;

    // The tip up to its NUL, as shown.
    QString texteInfobulle() const;
    // The tip field for `texte`: its Western code page bytes, one NUL, then
    // blanks up to 64 bytes (a longer text is cut, keeping the NUL).
    static QByteArray champInfobulle(const QString& texte);
};

// The platform's services that are neither dialogs nor windows: the tray
// icon, opening a file or address with the desktop's program, help, the
// clock and the sleeper. This base class is an inert system (no tray, nothing
// opens, no waiting): tests derive their fakes from it; the program uses the
// desktop's (SystemeQt).
class Systeme
{
public:
    virtual ~Systeme() = default;

    // Adds the icon to the notification area; false when there is none.
    virtual bool ajouteIcone(const IconeNotification& icone) { return false; }
    virtual void retireIcone(const IconeNotification& icone) {}
    virtual bool iconePresente() const { return false; }

    // Opens a file, a folder or an address ("mailto:", "https:") with the
    // desktop's program for it, without waiting.
    virtual bool ouvre(const QString& cheminOuAdresse) { return false; }
    // Shows the contents of a help file.
    virtual bool ouvreAide(const QString& fichierAide) { return ouvre(fichierAide); }

    // A short notice from the tray icon, which goes away by itself; nothing
    // where the desktop has no notification area.
    virtual void notifie(const QString& titre, const QString& texte) {}

    // The desktop session starts `executable` when the user logs on (true),
    // or no longer does (false). False, with a message naming the entry's
    // file, when that could not be done (a link in its place, a folder that
    // cannot be written).
    virtual bool demarrageAuto(bool actif, const QString& executable, QString* erreur = nullptr)
    {
        return true;
    }
    // Writes (actif) or removes the autostart entry `fichier`. A link at its
    // name is refused, never written through; removing a missing entry is
    // no failure.
    static bool posteDemarrageAuto(const QString& fichier, bool actif, const QString& executable,
                                   QString* erreur = nullptr);
    // The autostart desktop entry that starts `executable`: its Exec line
    // quotes the path so that blanks, quotes and '%' reach the program whole.
    static QString entreeDemarrageAuto(const QString& executable);
    static inline const QString NomEntreeDemarrageAuto = QStringLiteral("Kelvora.desktop");

    virtual QDateTime maintenant() const { return QDateTime::currentDateTime(); }
    // Blocks for that many milliseconds (no event runs meanwhile).
    virtual void attend(int millisecondes) {}
};
