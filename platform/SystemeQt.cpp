#include "platform/SystemeQt.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSystemTrayIcon>
#include <QThread>
#include <QUrl>

SystemeQt::SystemeQt() = default;
SystemeQt::~SystemeQt() = default;

bool SystemeQt::ajouteIcone(const IconeNotification& icone)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    if (!m_icone)
        m_icone = std::make_unique<QSystemTrayIcon>();
    m_icone->setIcon(icone.Icone);
    m_icone->setToolTip(icone.texteInfobulle());
    // Each add brings its own handler; the previous one goes with it.
    QObject::disconnect(m_icone.get(), &QSystemTrayIcon::activated, nullptr, nullptr);
    const auto rappel = icone.Rappel;
    QObject::connect(m_icone.get(), &QSystemTrayIcon::activated, m_icone.get(),
                     [rappel](QSystemTrayIcon::ActivationReason raison) {
                         if (!rappel)
                             return;
                         if (raison == QSystemTrayIcon::Trigger)
                             rappel(IconeNotification::BoutonGaucheEnfonce);
                         else if (raison == QSystemTrayIcon::Context)
                             rappel(IconeNotification::BoutonDroitEnfonce);
                     });
    m_icone->show();
    return true;
}

void SystemeQt::retireIcone(const IconeNotification& icone)
{
    if (m_icone)
        m_icone->hide();
}

bool SystemeQt::iconePresente() const
{
    return m_icone && m_icone->isVisible();
}

bool SystemeQt::ouvre(const QString& cheminOuAdresse)
{
    // A path is a local file whatever it holds (spaces, "#", ":"); only what
    // is not an existing path is read as an address.
    const QFileInfo fichier(cheminOuAdresse);
    const QUrl url =
        fichier.exists() ? QUrl::fromLocalFile(fichier.absoluteFilePath()) : QUrl(cheminOuAdresse);
    if (!url.isValid() || url.isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

void SystemeQt::attend(int millisecondes)
{
    if (millisecondes > 0)
        QThread::msleep(static_cast<unsigned long>(millisecondes));
}
