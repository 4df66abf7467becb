// enregistre_controle FICHIER BIBLIOTHEQUE: registers a control library into
// a registration file, as the program's host does, and says why it failed.

#include "platform/controles/HoteControles.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream erreurs(stderr);
    if (arguments.size() != 3) {
        erreurs << "usage : enregistre_controle FICHIER BIBLIOTHEQUE\n";
        return 2;
    }
    const HoteControles hote(arguments.at(1));
    QString erreur;
    const StatutControle statut = hote.enregistreBibliotheque(arguments.at(2), &erreur);
    if (statut != StatutControle::Ok) {
        erreurs << arguments.at(2) << " : " << erreur << "\n";
        return 1;
    }
    return 0;
}
