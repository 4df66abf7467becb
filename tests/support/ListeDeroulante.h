#pragma once

// Where a drop-down list opens on the screen: just below its box, its left
// edge on the box's, or just above the box when the screen has no room for
// it below; never over the box, where it hides the box and what stands above.

#include <QAbstractItemView>
#include <QComboBox>
#include <QRect>
#include <QScreen>
#include <QString>

namespace ListeDeroulante {

// The box's list opened, as a click opens it, then closed again: where it stood.
inline QRect ouvre(QComboBox* boite)
{
    boite->showPopup();
    const QWidget* liste = boite->view()->window();
    const QRect place = liste->isVisible() ? liste->geometry() : QRect();
    boite->hidePopup();
    return place;
}

// What is wrong with where the list opened; empty when it dropped from its box.
inline QString faute(const QComboBox* boite, const QRect& liste)
{
    const QRect b(boite->mapToGlobal(QPoint(0, 0)), boite->size());
    const QString ou = QStringLiteral("box at %1,%2 %3x%4, list at %5,%6 %7x%8")
                           .arg(b.x())
                           .arg(b.y())
                           .arg(b.width())
                           .arg(b.height())
                           .arg(liste.x())
                           .arg(liste.y())
                           .arg(liste.width())
                           .arg(liste.height());
    if (liste.isEmpty())
        return QStringLiteral("no list opened");
    if (qAbs(liste.left() - b.left()) > 2)
        return QStringLiteral("not on its box's left edge: ") + ou;
    // The list's top edge may lie on the box's bottom edge.
    if (liste.top() >= b.bottom() - 1 && liste.top() <= b.bottom() + 3)
        return {};
    const bool dessus = liste.bottom() <= b.top() + 1 && liste.bottom() >= b.top() - 3;
    if (dessus && boite->screen()->availableGeometry().bottom() - b.bottom() < liste.height())
        return {};
    return QStringLiteral("not just below its box: ") + ou;
}

} // namespace ListeDeroulante
