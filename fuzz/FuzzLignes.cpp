// The line-file reader on any bytes, and the lines written back.

#include "platform/FichierLignes.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const QByteArray contenu(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    const QStringList lignes = FichierLignes::decoupe(contenu);
    EcritLignes ecrit;
    for (const QString& ligne : lignes)
        ecrit.texte(ligne);
    // A line holds no CR: written back and read again, the same lines.
    if (FichierLignes::decoupe(ecrit.contenu()).size() != lignes.size())
        std::abort();
    return 0;
}
