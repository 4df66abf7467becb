/*
 * Normalises a version text through QVersionNumber; the overload without argument feeds it the
 * build's ORDONNANCE_VERSION.
 */
#include "app/Version.h"

#include <QVersionNumber>

QString texteVersion()
{
    return texteVersion(QStringLiteral(ORDONNANCE_VERSION));
}

QString texteVersion(const QString& version)
{
    const QVersionNumber v = QVersionNumber::fromString(version);
    return QStringLiteral("%1.%2.%3").arg(v.majorVersion()).arg(v.minorVersion()).arg(v.microVersion());
}
