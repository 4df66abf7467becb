#include "platform/Icones.h"

namespace Icones {

QIcon programme()
{
    // Drawn at every size asked by the SVG icon engine (libqt6svg6).
    static const QIcon icone(CheminProgramme);
    return icone;
}

} // namespace Icones
