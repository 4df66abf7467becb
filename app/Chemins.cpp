/*
 * Recognises a data folder by its path alone, without touching the disk.
 */
#include "app/Chemins.h"

bool Chemins::estDossierDonnees(const QString& chemin)
{
    return chemin.contains(Noms::DataKelvora, Qt::CaseSensitive);
}
