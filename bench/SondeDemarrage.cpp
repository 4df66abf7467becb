// Loaded into a program before it starts (LD_PRELOAD): the first time the
// window named by SONDE_FENETRE has been painted, writes the CPU time and
// the peak memory of the process so far to the file descriptor SONDE_FD and
// ends the process at once. A window of another name painted before it is
// reported instead: a start that stops on a question never passes for one
// that reached its dialog.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

namespace {

class Sonde : public QObject
{
public:
    Sonde(QString cible, int descripteur) : m_cible(std::move(cible)), m_descripteur(descripteur) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (m_vue || e->type() != QEvent::Paint || !objet->isWidgetType())
            return false;
        auto* fenetre = static_cast<QWidget*>(objet);
        if (!fenetre->isWindow())
            return false;
        m_vue = true;
        m_autre = fenetre->objectName() == m_cible
                      ? QByteArray()
                      : QByteArray(fenetre->metaObject()->className()) + ' ' + fenetre->objectName().toUtf8() +
                            ' ' + fenetre->windowTitle().toUtf8();
        // Once this paint is over.
        QMetaObject::invokeMethod(this, &Sonde::rapporte, Qt::QueuedConnection);
        return false;
    }

private:
    void rapporte()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long long processeur = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                                     usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
        char ligne[512];
        const int n = m_autre.isNull()
                          ? std::snprintf(ligne, sizeof ligne, "vu %lld %ld\n", processeur, usage.ru_maxrss)
                          : std::snprintf(ligne, sizeof ligne, "autre %s\n", m_autre.left(400).constData());
        if (n > 0 && ::write(m_descripteur, ligne, static_cast<size_t>(n)) < 0)
            _exit(2);
        _exit(0);
    }

    QString m_cible;
    int m_descripteur;
    bool m_vue = false;
    QByteArray m_autre;
};

void installe()
{
    const QString cible = qEnvironmentVariable("SONDE_FENETRE");
    bool ok = false;
    const int descripteur = qEnvironmentVariableIntValue("SONDE_FD", &ok);
    if (cible.isEmpty() || !ok)
        return;
    QCoreApplication::instance()->installEventFilter(new Sonde(cible, descripteur));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installe)
