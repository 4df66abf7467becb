/*
 * Gives a test files and environment variables of its own. VariablesTemporaires notes the state of
 * a variable before each change, and its destructor undoes the notes.
 */
#include "tests/support/DossierTemporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DossierTemporaire::DossierTemporaire()
    : m_dossier(QDir::tempPath() + QStringLiteral("/ordonnance-test-XXXXXX"))
{}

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

void VariablesTemporaires::pose(const char* nom, const QByteArray& valeur)
{
    // The flag is needed because qgetenv() returns an empty value both for an unset variable and
    // for an empty one.
    m_avant.append({nom, qEnvironmentVariableIsSet(nom), qgetenv(nom)});
    if (valeur.isEmpty())
        qunsetenv(nom);
    else
        qputenv(nom, valeur);
}

VariablesTemporaires::~VariablesTemporaires()
{
    // Undone from last to first: a variable at "a", set to "b" then "c", goes back to "b" and then
    // "a".
    for (auto it = m_avant.crbegin(); it != m_avant.crend(); ++it) {
        if (it->posee)
            qputenv(it->nom.constData(), it->valeur);
        else
            qunsetenv(it->nom.constData());
    }
}
