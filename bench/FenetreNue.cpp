// The floor of the start-up: a bare window with what the start dialog shows
// (a label, a list box and a button), or with nothing (--vide), shown by a
// program that does nothing else.

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget fenetre;
    fenetre.setObjectName(QStringLiteral("FenetreNue"));
    if (QCoreApplication::arguments().value(1) != QLatin1String("--vide")) {
        auto* disposition = new QVBoxLayout(&fenetre);
        disposition->addWidget(new QLabel(QStringLiteral("Base de travail")));
        auto* liste = new QListWidget;
        liste->addItems({QStringLiteral("Disque dur"), QStringLiteral("Support amovible"),
                         QStringLiteral("Serveur")});
        disposition->addWidget(liste);
        disposition->addWidget(new QPushButton(QStringLiteral("Poursuivre ...")));
    }
    fenetre.show();
    return QApplication::exec();
}
