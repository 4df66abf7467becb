#pragma once

#include <QString>

// The program's version as the build gives it: major, minor and revision in
// plain decimal (no leading zero), joined by ".".
QString texteVersion();
// The same from a version text ("1.02.3" gives "1.2.3"; missing numbers are 0).
QString texteVersion(const QString& version);
