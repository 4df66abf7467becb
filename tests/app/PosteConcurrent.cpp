// One workstation of the doctors race: loads the shared list, waits for the
// start signal, then adds or deletes the doctors named on its command line,
// one after the other, answering every question as the user would.
//
//     poste_concurrent PROGRAMME BASE DEPART ajoute|supprime NOM...
//
// Prints one line per doctor: "ok NOM" or "echec NOM: message".

#include "app/Medecins.h"
#include "app/Programme.h"
#include "tests/app/DialoguesPoste.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6)
        return 2;
    DialoguesPoste d;
    Programme p(d);
    p.Chemins.RepProgramme = args.at(1);
    p.Chemins.RepDonnees = args.at(2);
    p.Chemins.RepBase = args.at(2);
    const QString depart = args.at(3);
    const bool ajoute = args.at(4) == QLatin1String("ajoute");
    Medecins::ChargeListe(p);
    while (!QFileInfo::exists(depart))
        QThread::usleep(200);

    for (const QString& nom : args.mid(5)) {
        d.messages.clear();
        bool reussi = false;
        if (ajoute) {
            d.nom = nom;
            reussi = Medecins::Nouveau(p);
        } else {
            // The user picks him in the list as it was when he looked.
            Medecins::ChargeListe(p);
            const int index = p.ListesMedecins.noms().indexOf(nom);
            if (index >= 0)
                p.ListesMedecins.choisit(index);
            reussi = index >= 0 && Medecins::Supprime(p);
        }
        const QString ligne =
            reussi && d.messages.isEmpty()
                ? QStringLiteral("ok %1").arg(nom)
                : QStringLiteral("echec %1: %2").arg(nom, d.messages.join(QLatin1Char('|')));
        std::printf("%s\n", ligne.toUtf8().constData());
        std::fflush(stdout);
    }
    return 0;
}
