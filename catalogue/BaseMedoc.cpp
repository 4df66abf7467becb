#include "catalogue/BaseMedoc.h"

#include <QDir>
#include <QFileInfo>

bool BaseMedoc::ouvre(const QString& repBase, QString* erreur)
{
    const QString chemin = QDir(repBase).filePath(QStringLiteral("Medoc.mdb"));
    // The same text as given last time spares making both paths absolute
    // and clean to compare them.
    if (m_connexion.estOuverte() &&
        (m_connexion.fichier() == chemin ||
         QFileInfo(m_connexion.fichier()).absoluteFilePath() == QFileInfo(chemin).absoluteFilePath()))
        return true;
    return m_connexion.ouvre(chemin, erreur);
}
