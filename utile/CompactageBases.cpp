/*
 * Finds the databases of a data folder, checks each one with SQLite, compacts those that pass and
 * words the outcome. dossierDonnees gives the folder to basesDe, whose paths go one by one to
 * verifieEtCompacte; rapport turns the collected results into one text. Each Resultat carries its
 * own flags and error detail, so nothing is shared between two files. VACUUM runs only after a
 * passed integrity check.
 */
#include "utile/CompactageBases.h"

#include "platform/Dossiers.h"
#include "platform/FichierValeurs.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

const QString medoc = QStringLiteral("Medoc.mdb");
const QString ordo = QStringLiteral("Ordo.mdb");

// Copies the message at once, because SQLite may overwrite its text at the next call on the same
// connection.
QString erreurDe(sqlite3* base)
{
    return QString::fromUtf8(sqlite3_errmsg(base));
}

// Every row of the integrity check: "ok" alone means sound.
bool verifie(sqlite3* base, QString& detail)
{
    sqlite3_stmt* instruction = nullptr;
    if (sqlite3_prepare_v2(base, "PRAGMA integrity_check", -1, &instruction, nullptr) != SQLITE_OK) {
        detail = erreurDe(base);
        return false;
    }
    QStringList lignes;
    int etat = SQLITE_ROW;
    while ((etat = sqlite3_step(instruction)) == SQLITE_ROW)
        lignes.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(instruction, 0))));
    // The statement has to be finished before the caller goes on: VACUUM refuses to run while
    // another statement is active, and sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(instruction);
    // Any end other than SQLITE_DONE means the check itself broke off, so the rows read so far
    // prove nothing.
    if (etat != SQLITE_DONE) {
        detail = erreurDe(base);
        return false;
    }
    if (lignes != QStringList{QStringLiteral("ok")}) {
        // Three findings at most, to keep the closing message short.
        detail = lignes.mid(0, 3).join(QStringLiteral(" ; "));
        return false;
    }
    return true;
}

} // namespace

namespace CompactageBases {

QString dossierDonnees(const QString& dossierProgramme)
{
    auto lecteur = LitValeurs::ouvre(Dossiers::joint(dossierProgramme, QStringLiteral("CheminData.cfg")));
    if (!lecteur)
        return {};
    QString rep;
    lecteur->texte(rep);
    // An empty path is no directory either, so it also ends in the empty result.
    return QFileInfo(rep).isDir() ? rep : QString();
}

QStringList basesDe(const QString& repDonnees)
{
    QStringList bases;
    const QString principale = Dossiers::joint(repDonnees, medoc);
    if (QFileInfo(principale).isFile())
        bases.append(principale);
    // Looks one level down only, and skips linked folders.
    const QFileInfoList dossiers =
        QDir(repDonnees).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& dossier : dossiers) {
        const QString base = Dossiers::joint(dossier.filePath(), ordo);
        if (QFileInfo(base).isFile())
            bases.append(base);
    }
    return bases;
}

Resultat verifieEtCompacte(const QString& fichier)
{
    Resultat r;
    r.fichier = fichier;
    // SQLite takes an empty file for an empty database, which VACUUM would
    // then make into a file without a single table.
    if (QFileInfo(fichier).size() == 0) {
        r.detail = QStringLiteral("fichier vide : ce n'est pas une base de données");
        return r;
    }
    sqlite3* base = nullptr;
    // Without the create flag a missing file is an error. SQLite usually hands out a connection
    // even when opening fails, which is why it is read for the message and then closed; closing a
    // null one does nothing.
    if (sqlite3_open_v2(fichier.toUtf8().constData(), &base, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        r.detail = base ? erreurDe(base) : QStringLiteral("mémoire insuffisante");
        sqlite3_close(base);
        return r;
    }
    // Another workstation may be finishing a write.
    sqlite3_busy_timeout(base, 5000);
    r.intacte = verifie(base, r.detail);
    // Opening does not yet read the file, so one that is no database shows up only during the
    // check, as SQLITE_NOTADB. The code must be read before any other call on the connection
    // replaces it.
    r.ouverte = r.intacte || sqlite3_errcode(base) != SQLITE_NOTADB;
    if (r.intacte) {
        char* message = nullptr;
        r.compactee = sqlite3_exec(base, "VACUUM", nullptr, nullptr, &message) == SQLITE_OK;
        if (!r.compactee)
            r.detail = QString::fromUtf8(message ? message : "VACUUM");
        sqlite3_free(message);
    }
    sqlite3_close(base);
    return r;
}

QString rapport(const QString& repDonnees, const QList<Resultat>& resultats)
{
    if (resultats.isEmpty())
        return QStringLiteral("Aucune base de données n'a été trouvée dans le répertoire \"%1\".")
            .arg(QDir::toNativeSeparators(repDonnees));
    QStringList lignes{QStringLiteral("Vérification et compactage des bases de données terminés :"),
                       QString()};
    for (const Resultat& r : resultats) {
        // The flags are tested from the best outcome down, so the first match is the furthest
        // stage reached. Path and detail go into a single arg call, so a "%2" inside a path is not
        // taken for a placeholder.
        const QString nom = QDir::toNativeSeparators(r.fichier);
        if (r.compactee)
            lignes.append(QStringLiteral("- %1 : vérifiée et compactée.").arg(nom));
        else if (r.intacte)
            lignes.append(QStringLiteral("- %1 : vérifiée, mais non compactée (%2).").arg(nom, r.detail));
        else if (r.ouverte)
            lignes.append(
                QStringLiteral("- %1 : ENDOMMAGÉE, laissée telle quelle (%2) ; restaurez une sauvegarde.")
                    .arg(nom, r.detail));
        else
            lignes.append(QStringLiteral("- %1 : illisible (%2).").arg(nom, r.detail));
    }
    return lignes.join(QLatin1Char('\n'));
}

} // namespace CompactageBases
