// Medecin.ini on any bytes: the counter and the doctors read, the rule that
// keeps a listed name inside the working base, and the list written back.

#include "app/FichierMedecins.h"
#include "app/Medecins.h"
#include "platform/Dossiers.h"
#include "platform/FichierLignes.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray contenu(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    const FichierMedecins::Contenu liste = FichierMedecins::depuisLignes(FichierLignes::decoupe(contenu));
    EcritLignes ecrit;
    ecrit.nombre(liste.compteur);
    QStringList noms;
    for (const FichierMedecins::Medecin& m : liste.medecins) {
        if (Dossiers::nomAcceptable(m.nom))
            noms.append(m.nom);
        ecrit.texte(m.nom + QLatin1Char('-') + QString::number(m.numero));
        Medecins::NomDocteur(m.nom);
    }
    // A name typed as one of the listed ones is judged without a file system.
    if (!noms.isEmpty())
        Medecins::examineNom(noms.first(), noms, QStringLiteral("/nonexistent"));
    return 0;
}
