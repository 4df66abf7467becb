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
    void attend(int millisecondes) override;

    QSystemTrayIcon* icone() const { return m_icone.get(); }

private:
    std::unique_ptr<QSystemTrayIcon> m_icone;
};
