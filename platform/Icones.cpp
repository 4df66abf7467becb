#include "platform/Icones.h"

namespace Icones {

// Drawn at every size asked by the SVG icon engine (libqt6svg6).

QIcon programme()
{
    static const QIcon icone(CheminProgramme);
    return icone;
}

QIcon information()
{
    static const QIcon icone(QStringLiteral(":/icones/Information.svg"));
    return icone;
}

QIcon question()
{
    static const QIcon icone(QStringLiteral(":/icones/Question.svg"));
    return icone;
}

} // namespace Icones
