#pragma once

#include <QCoreApplication>
#include <QEventLoop>

// Lets pending paints and timers run, never the user's input: long handlers
// call it between steps so that the windows keep painting.
inline void laisseAfficher()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
