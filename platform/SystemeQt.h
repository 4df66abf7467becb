#pragma once

#include "platform/Systeme.h"

#include <memory>

class QSystemTrayIcon;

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
    bool ouvre(const QString& cheminOuAdresse) override;
    void notifie(const QString& titre, const QString& texte) override;
    void attend(int millisecondes) override;

    QSystemTrayIcon* icone() const { return m_icone.get(); }

    // The desktop's open command; tests name their own.
    void setCommandeOuverture(const QString& programme) { m_commandeOuverture = programme; }

private:
    std::unique_ptr<QSystemTrayIcon> m_icone;
    // Shown only for a notice while the tray option keeps the icon away.
    std::unique_ptr<QSystemTrayIcon> m_iconeAvis;
    QString m_commandeOuverture = QStringLiteral("xdg-open");
};
