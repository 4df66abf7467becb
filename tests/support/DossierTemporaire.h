#pragma once

#include <QString>
#include <QTemporaryDir>

// A private folder for one test, removed with it.
class DossierTemporaire
{
public:
    DossierTemporaire();
    QString chemin() const { return m_dossier.path(); }
    QString fichier(const QString& nom) const { return m_dossier.filePath(nom); }

    // Writes raw bytes to a file of the folder (parents created); returns its path.
    QString ecrit(const QString& nom, const QByteArray& octets) const;
    // Reads a file back as raw bytes ("" when missing).
    static QByteArray lit(const QString& chemin);

private:
    QTemporaryDir m_dossier;
};
