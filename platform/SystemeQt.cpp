#include "platform/SystemeQt.h"

#include "platform/Dialogues.h"
#include "platform/Fenetre.h"
#include "platform/Icones.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// How long a notice stays, and how long the icon shown for it stays after.
constexpr int DureeAvis = 8000;
constexpr int DureeIconeAvis = 12000;
// The open command hands the file over and ends at once, or fails at once
// when the desktop has no program for that kind of file; one that runs
// longer is the program it started, left to run.
constexpr int AttenteOuverture = 1000;

} // namespace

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

bool SystemeQt::demarrageAuto(bool actif, const QString& executable, QString* erreur)
{
    // The user's autostart folder of the desktop session.
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/autostart");
    return posteDemarrageAuto(dossier + QLatin1Char('/') + NomEntreeDemarrageAuto, actif, executable, erreur);
}

bool SystemeQt::ouvre(const QString& cheminOuAdresse)
{
    // A path is a local file whatever it holds (spaces, "#", ":"); only what
    // is not an existing path is read as an address.
    const QFileInfo fichier(cheminOuAdresse);
    const QUrl url =
        fichier.exists() ? QUrl::fromLocalFile(fichier.absoluteFilePath()) : QUrl(cheminOuAdresse);
    if (!url.isValid() || url.isEmpty() || url.scheme().isEmpty())
        return false;
    const QString commande = QStandardPaths::findExecutable(m_commandeOuverture);
    if (commande.isEmpty())
        return false;
    // One argument, never read by a shell.
    auto* processus = new QProcess;
    processus->setProgram(commande);
    processus->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    processus->setStandardInputFile(QProcess::nullDevice());
    processus->setStandardOutputFile(QProcess::nullDevice());
    processus->setStandardErrorFile(QProcess::nullDevice());
    processus->start();
    if (!processus->waitForStarted()) {
        delete processus;
        return false;
    }
    if (processus->waitForFinished(AttenteOuverture)) {
        const bool ouvert = processus->exitStatus() == QProcess::NormalExit && processus->exitCode() == 0;
        delete processus;
        return ouvert;
    }
    QObject::connect(processus, &QProcess::finished, processus, &QObject::deleteLater);
    return true;
}

bool SystemeQt::ouvreAide(const QString& fichierAide)
{
    const QFileInfo fichier(fichierAide);
    if (!fichier.isFile() || !fichier.isReadable())
        return false;
    if (!m_aide) {
        m_aide = std::make_unique<Fenetre>();
        m_aide->setObjectName(QStringLiteral("FenetreAide"));
        m_aide->setWindowTitle(QStringLiteral("Aide de ") + Dialogues::titreApplication());
        m_aide->setPlacement(Fenetre::Placement::CentreFenetre);
        m_aide->resize(720, 620);
        m_pageAide = new QTextBrowser(m_aide.get());
        m_pageAide->setObjectName(QStringLiteral("PageAide"));
        // Addresses outside the help go to the desktop's programs.
        m_pageAide->setOpenExternalLinks(true);
        auto* disposition = new QVBoxLayout(m_aide.get());
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(m_pageAide);
    }
    m_pageAide->setSource(QUrl::fromLocalFile(fichier.absoluteFilePath()));
    // Asked from a modal dialog, help comes over it and takes the input:
    // a window behind a modal one would not scroll. Modality takes hold only
    // when the window is shown anew.
    const Qt::WindowModality modalite =
        QApplication::activeModalWidget() && QApplication::activeModalWidget() != m_aide.get()
            ? Qt::ApplicationModal
            : Qt::NonModal;
    if (m_aide->windowModality() != modalite) {
        m_aide->hide();
        m_aide->setWindowModality(modalite);
    }
    m_aide->show();
    m_aide->raise();
    m_aide->activateWindow();
    return true;
}

void SystemeQt::notifie(const QString& titre, const QString& texte)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    if (iconePresente()) {
        m_icone->showMessage(titre, texte, QSystemTrayIcon::Information, DureeAvis);
        return;
    }
    // The tray option keeps the icon away: it comes for the notice only.
    if (!m_iconeAvis) {
        m_iconeAvis = std::make_unique<QSystemTrayIcon>(Icones::programme());
        m_iconeAvis->setToolTip(Dialogues::titreApplication());
    }
    m_iconeAvis->show();
    m_iconeAvis->showMessage(titre, texte, QSystemTrayIcon::Information, DureeAvis);
    QPointer<QSystemTrayIcon> icone(m_iconeAvis.get());
    QTimer::singleShot(DureeIconeAvis, m_iconeAvis.get(), [icone] {
        if (icone)
            icone->hide();
    });
}

void SystemeQt::attend(int millisecondes)
{
    if (millisecondes > 0)
        QThread::msleep(static_cast<unsigned long>(millisecondes));
}
