#pragma once

#include <QByteArray>
#include <QList>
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

// Environment variables set for one test and put back as they were after it
// (an empty value removes the variable meanwhile).
class VariablesTemporaires
{
public:
    VariablesTemporaires() = default;
    VariablesTemporaires(const VariablesTemporaires&) = delete;
    VariablesTemporaires& operator=(const VariablesTemporaires&) = delete;
    ~VariablesTemporaires();
    void pose(const char* nom, const QByteArray& valeur);

private:
    struct Avant
    {
        QByteArray nom;
        bool posee;
        QByteArray valeur;
    };
    QList<Avant> m_avant;
};

// A fresh user account for one test: an empty home folder (no Desktop, no
// Documents) with its own settings folder.
struct CompteNeuf
{
    CompteNeuf()
    {
        env.pose("HOME", maison.chemin().toUtf8());
        env.pose("XDG_CONFIG_HOME", maison.fichier(QStringLiteral(".config")).toUtf8());
    }
    DossierTemporaire maison;
    VariablesTemporaires env;
};
