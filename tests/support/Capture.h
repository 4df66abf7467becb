#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

// With KELVORA_CAPTURE set to a number of seconds, a window test keeps its
// window on screen that long where it calls laissePourCapture, so that a
// screenshot of the run can be taken (scripts/capture-ecran.sh). Unset, the
// tests run straight through.
inline int dureeCaptureMs()
{
    const int secondes = qEnvironmentVariableIntValue("KELVORA_CAPTURE");
    return secondes > 0 ? secondes * 1000 : 0;
}

inline void laissePourCapture(QWidget* fenetre = nullptr)
{
    const int duree = dureeCaptureMs();
    if (duree == 0)
        return;
    if (fenetre) {
        fenetre->raise();
        fenetre->activateWindow();
    }
    QElapsedTimer montre;
    montre.start();
    while (montre.elapsed() < duree)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}
