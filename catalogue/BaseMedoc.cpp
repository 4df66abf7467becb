#include "catalogue/BaseMedoc.h"

#include <QDir>
#include <QFileInfo>

bool BaseMedoc::ouvre(const QString& repBase, QString* erreur)
{
    const QString chemin = QDir(repBase).filePath(QStringLiteral("Medoc.mdb"));
    // The same path as given last time: no need to ask the file system.
    if (m_connexion.estOuverte() &&
        (m_connexion.fichier() == chemin ||
         QFileInfo(m_connexion.fichier()).absoluteFilePath() == QFileInfo(chemin).absoluteFilePath()))
        return true;
    return m_connexion.ouvre(chemin, erreur);
}
