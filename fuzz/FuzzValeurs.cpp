// The value-file reader on any bytes: every item type, in the turns the
// settings records take them.

#include "platform/FichierValeurs.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    if (taille == 0)
        return 0;
    // The first byte chooses the order of the types, the rest is the file.
    const std::uint8_t ordre = donnees[0];
    LitValeurs lecteur(
        QByteArray(reinterpret_cast<const char*>(donnees + 1), static_cast<qsizetype>(taille - 1)));
    QString texte;
    quint8 octet = 0;
    qint16 entier = 0;
    qint32 entierLong = 0;
    float decimal = 0;
    for (int i = 0; i < 64 && !lecteur.enEchec(); ++i) {
        switch ((i + ordre) % 5) {
        case 0:
            lecteur.texte(texte);
            break;
        case 1:
            lecteur.octet(octet);
            break;
        case 2:
            lecteur.entier(entier);
            break;
        case 3:
            lecteur.entierLong(entierLong);
            break;
        default:
            lecteur.decimal(decimal);
            break;
        }
    }
    // What was read writes back.
    EcritValeurs().texte(texte).octet(octet).entier(entier).entierLong(entierLong).decimal(decimal).contenu();
    return 0;
}
