/*
 * Postpones a piece of work on a widget to its first Show event, or runs it at once when the
 * widget is already visible. The picture and icon helpers wrap their factory in such a work, so
 * the factory is not called before then.
 */
#include "platform/AuPremierAffichage.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

namespace {

// Runs its work once, when its widget is first shown.
class Guet : public QObject
{
public:
    Guet(QWidget* widget, std::function<void()> travail) : QObject(widget), m_travail(std::move(travail)) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override
    {
        if (e->type() == QEvent::Show) {
            // Removed before the work runs, so that a show caused by the work cannot run it twice;
            // deleteLater, because this object is still in its own method.
            objet->removeEventFilter(this);
            m_travail();
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> m_travail;
};

} // namespace

namespace AuPremierAffichage {

void fait(QWidget* widget, std::function<void()> travail)
{
    if (widget->isVisible()) {
        travail();
        return;
    }
    widget->installEventFilter(new Guet(widget, std::move(travail)));
}

void image(QLabel* etiquette, std::function<QPixmap()> fabrique)
{
    fait(etiquette, [etiquette, fabrique = std::move(fabrique)] { etiquette->setPixmap(fabrique()); });
}

void icone(QAbstractButton* bouton, std::function<QIcon()> fabrique)
{
    fait(bouton, [bouton, fabrique = std::move(fabrique)] { bouton->setIcon(fabrique()); });
}

} // namespace AuPremierAffichage
