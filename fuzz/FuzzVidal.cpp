// The drug database stand-in's settings file on any bytes.

#include "vidal/ReglagesRemplacant.h"

#include <cstddef>
#include <cstdint>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    std::istringstream texte(std::string(reinterpret_cast<const char*>(donnees), taille));
    const ReglagesRemplacant r = ReglagesRemplacant::depuis(texte);
    r.installe(1);
    return 0;
}
