#pragma once

#include "platform/Systeme.h"

#include <memory>

class Fenetre;
class QSystemTrayIcon;
class QTextBrowser;

// The desktop's tray (when it has one), its file and address handlers, the
// real clock and sleeper.
class SystemeQt : public Systeme
{
public:
    SystemeQt();
    ~SystemeQt() override;

    bool ajouteIcone(const IconeNotification& icone) override;
    void retireIcone(const IconeNotification& icone) override;
    bool iconePresente() const override;
    bool demarrageAuto(bool actif, const QString& executable, QString* erreur = nullptr) override;
    bool ouvre(const QString& cheminOuAdresse) override;
    // The help file (an HTML page) in the program's own help window, which
    // needs nothing of the desktop.
    bool ouvreAide(const QString& fichierAide) override;
    void notifie(const QString& titre, const QString& texte) override;
    void attend(int millisecondes) override;

    QSystemTrayIcon* icone() const { return m_icone.get(); }
    // The help window, once help has been shown.
    Fenetre* fenetreAide() const { return m_aide.get(); }
    QTextBrowser* pageAide() const { return m_pageAide; }

    // The desktop's open command; tests name their own.
    void setCommandeOuverture(const QString& programme) { m_commandeOuverture = programme; }

private:
    std::unique_ptr<QSystemTrayIcon> m_icone;
    // Shown only for a notice while the tray option keeps the icon away.
    std::unique_ptr<QSystemTrayIcon> m_iconeAvis;
    QString m_commandeOuverture = QStringLiteral("xdg-open");
    std::unique_ptr<Fenetre> m_aide;
    QTextBrowser* m_pageAide = nullptr;
};
