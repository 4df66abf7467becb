#include "tests/support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DossierTemporaire::DossierTemporaire() : m_dossier(QDir::tempPath() + QStringLiteral("/ordonnance-test-XXXXXX")) {}

QString DossierTemporaire::ecrit(const QString& nom, const QByteArray& octets) const
{
    const QString chemin = fichier(nom);
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(octets);
    return chemin;
}

QByteArray DossierTemporaire::lit(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
