#pragma once

#include "platform/BaseDonnees.h"

#include <QSet>
#include <QString>

// The drug window's one connection to Medoc.mdb of the working base, bound to
// one record source at a time (every access binds its own). The memorised
// prescriptions use the same connection for their tables.
class BaseMedoc
{
public:
    // Column positions of the four drug tables.
    struct BddMed
    {
        static constexpr int num = 0;
        static constexpr int Reserve1 = 1;
        static constexpr int Reserve2 = 2;
        static constexpr int Indications = 3;
        static constexpr int Posologie = 4;
        static constexpr int NomMed = 5;
    };
    struct Vidal
    {
        static constexpr int CIP = 0;
        static constexpr int Posologie = 1;
    };
    struct Biblio
    {
        static constexpr int Titre = 0;
        static constexpr int Posologie = 1;
    };
    struct MedUtile
    {
        static constexpr int CIP = 0;
    };

    // Sets the database file to RepBase + "/Medoc.mdb" and opens it; a
    // connection already open on that file is kept as it is.
    bool ouvre(const QString& repBase, QString* erreur = nullptr);
    void ferme() { m_connexion.ferme(); }
    bool estOuverte() const { return m_connexion.estOuverte(); }
    QString fichier() const { return m_connexion.fichier(); }

    BaseDonnees& connexion() { return m_connexion; }

    // The CIP codes of table MedUtile as they were last read, and where the
    // file's rows stood then: the drug tree reads them again only once rows
    // may have changed (TablesMedicaments::cipUtilises). A state left as it
    // is built (no connection's) says they were never read.
    struct CodesUtilises
    {
        BaseDonnees::EtatDonnees etat;
        QSet<QString> cips;
    };
    CodesUtilises& codesUtilises() { return m_codesUtilises; }

private:
    BaseDonnees m_connexion;
    CodesUtilises m_codesUtilises;
};
