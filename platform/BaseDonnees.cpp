/*
 * Opens one SQLite file through Qt's driver, takes the raw sqlite3 handle out of it and runs its
 * SQL with the C API. A bound source, a table with optional equality groups, is read whole into
 * rows, cells and one byte store; moving and reading work on that copy. A row is changed by ajoute
 * or modifie, then ecritChamp, then enregistre, which writes it by rowid and reads it back.
 * Whole-table work (copy from an attached file, scans, mass updates) bypasses the bound source and
 * calls back into the program through SQL functions registered for one operation. Failures return
 * false and leave their text in m_derniereErreur.
 */
#include "platform/BaseDonnees.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QStringView>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

// The collation is known to one connection only: ouvre registers it under this name, and
// lieRequete writes the name into its text comparisons.
const char* const NomCollation = "SANS_CASSE";

// Numbers the openings from 1. The number makes the name in Qt's global connection list unique,
// and etatDonnees gives it out to tell one opening from another; 0 is left to mean that nothing is
// open.
std::atomic<int> compteurConnexions{0};

// Letter case ignored the Unicode way: é = É, but e ≠ é (no accent stripping).
int compareSansCasse(void*, int longueur1, const void* texte1, int longueur2, const void* texte2)
{
    // The engine gives lengths in bytes, the view counts UTF-16 units: "été" arrives as 6 and is
    // viewed as 3. The cast needs the two-byte alignment that the SQLITE_UTF16_ALIGNED
    // registration in ouvre asks for.
    const QStringView a(static_cast<const char16_t*>(texte1), longueur1 / 2);
    const QStringView b(static_cast<const char16_t*>(texte2), longueur2 / 2);
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Names reach the SQL text only when they look like plain identifiers and the
// file's schema knows them.
bool estIdentifiant(const QString& nom)
{
    static const QRegularExpression motif(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return motif.match(nom).hasMatch();
}

// A name quoted for the SQL text, whatever it holds (a file's own schema
// may name anything).
QString entreGuillemets(const QString& nom)
{
    // An inner quote is doubled, as SQL wants it: a"b gives "a""b".
    QString cite = nom;
    cite.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cite + QLatin1Char('"');
}

// Finalises its statement whatever path leaves the function, so that no read
// keeps a shared lock on the file between two calls.
class InstructionLocale
{
public:
    InstructionLocale() = default;
    // Finalising a null pointer does nothing, so an instance whose statement was never prepared,
    // or was refused, is destroyed without a special case.
    ~InstructionLocale() { sqlite3_finalize(m_instruction); }
    // A copy would finalise the same statement a second time.
    InstructionLocale(const InstructionLocale&) = delete;
    InstructionLocale& operator=(const InstructionLocale&) = delete;
    sqlite3_stmt** adresse() { return &m_instruction; }
    sqlite3_stmt* get() const { return m_instruction; }

private:
    sqlite3_stmt* m_instruction = nullptr;
};

// The file as an SQLite URI, so that the driver can be told not to create it
// ("mode=rw"). Every character that means something in a URI is escaped.
QString uriDe(const QString& chemin)
{
    // A question mark in the path itself is encoded as %3F, so the one that opens "?mode=rw" is
    // the only one in the result. attacheSource counts on this when it replaces that ending to
    // open a file for reading only.
    return QUrl::fromLocalFile(QFileInfo(chemin).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?mode=rw");
}

} // namespace

BaseDonnees::BaseDonnees() = default;

BaseDonnees::~BaseDonnees()
{
    ferme();
}

// The result is always false, so that a caller can fail with a single return. The text is kept in
// m_derniereErreur even when the caller passes no pointer.
bool BaseDonnees::echec(QString* erreur, const QString& texte)
{
    m_derniereErreur = texte;
    if (erreur)
        *erreur = texte;
    return false;
}

// The engine's message describes its latest call on the connection, so this has to run before
// another statement does. Callers return it directly, while their own statement is still alive.
bool BaseDonnees::erreurMoteur(QString* erreur, const QString& contexte)
{
    QString detail = m_base ? QString::fromUtf8(sqlite3_errmsg(m_base)) : QString();
    // An extended code carries its primary code in the low byte: 517, a kind of busy, gives 517 &
    // 0xff = 5, which is SQLITE_BUSY. The delay is named only if attendVerrou really used it up,
    // in seconds when it is a whole number of them: 5000 reads as 5 seconds, 2500 as 2500
    // milliseconds.
    if (m_base && (sqlite3_extended_errcode(m_base) & 0xff) == SQLITE_BUSY)
        detail = QStringLiteral("la base %1 est occupée par un autre poste%2 ; réessayez dans un moment.")
                     .arg(QDir::toNativeSeparators(m_fichier),
                          !m_attenteDepassee ? QString()
                          : m_delaiOccupationMs % 1000 == 0
                              ? QStringLiteral(" depuis plus de %1 secondes").arg(m_delaiOccupationMs / 1000)
                              : QStringLiteral(" depuis plus de %1 millisecondes").arg(m_delaiOccupationMs));
    // Used once: a later busy error that comes without any wait must not claim that the delay has
    // passed.
    m_attenteDepassee = false;
    return echec(erreur, QStringLiteral("%1 : %2").arg(contexte, detail));
}

// The engine calls this each time a lock is refused. A non-zero result makes it try again; zero
// makes the statement fail as busy. `base` is the object that ouvre gave when it registered the
// handler.
int BaseDonnees::attendVerrou(void* base, int appels)
{
    BaseDonnees* b = static_cast<BaseDonnees*>(base);
    // `appels` counts the earlier calls for the same lock, so zero marks a new wait: the clock
    // restarts and the mark of an earlier wait goes.
    if (appels == 0) {
        b->m_attenteVerrou.start();
        b->m_attenteDepassee = false;
    }
    // Measured by the clock, not by adding up the pauses, because a pause may last longer than
    // asked and the attempts between pauses take time too.
    const qint64 reste = b->m_delaiOccupationMs - b->m_attenteVerrou.elapsed();
    if (reste <= 0) {
        b->m_attenteDepassee = true;
        return 0;
    }
    // Short pauses first: most locks are held for a single row's write.
    const int pause = appels < 4 ? 1 : appels < 12 ? 5 : 20;
    // The last pause is cut to what is left: with 7 ms remaining and a pause of 20, it sleeps 7.
    // The first twelve calls ask for 4 x 1 + 8 x 5 = 44 ms in all, the following ones for 20 ms
    // each.
    sqlite3_sleep(static_cast<int>(std::min<qint64>(pause, reste)));
    return 1;
}

// --- The file ---

bool BaseDonnees::ouvre(const QString& chemin, QString* erreur)
{
    // The former connection goes first, whatever follows: after a refused opening no base is open,
    // not even the previous one.
    ferme();
    const QFileInfo info(chemin);
    // Every change would go to the file the link points to, maybe another
    // user's, planted in a shared folder; a dangling link too, the engine
    // then creating its target. The engine's rollback journal beside it is
    // written the same way.
    for (const QString& fichier : {chemin, chemin + QStringLiteral("-journal")})
        if (QFileInfo(fichier).isSymLink())
            return echec(
                erreur,
                QStringLiteral("Le fichier %1 est un lien symbolique : il n'est pas ouvert.").arg(fichier));
    if (!info.exists())
        return echec(erreur, QStringLiteral("Le fichier %1 est introuvable.").arg(chemin));
    // An empty file would pass for a new, empty database.
    if (!info.isFile() || info.size() == 0)
        return echec(erreur, QStringLiteral("%1 n'est pas une base de données.").arg(chemin));

    const int ouverture = ++compteurConnexions;
    const QString nom = QStringLiteral("BaseDonnees-%1").arg(ouverture);
    QString texteErreur;
    sqlite3* base = nullptr;
    {
        // This handle lives in a block of its own because removeDatabase, used on failure, expects
        // that no QSqlDatabase object still refers to the connection.
        QSqlDatabase connexion = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        connexion.setDatabaseName(uriDe(chemin));
        connexion.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        if (!connexion.isValid())
            texteErreur = QStringLiteral("Le pilote SQLite est absent.");
        else if (!connexion.open())
            texteErreur = connexion.lastError().text();
        else {
            // The driver gives its connection as a pointer inside a QVariant. The type name is
            // checked before the cast, since the bytes of any other type would be read as a
            // sqlite3 pointer.
            const QVariant poignee = connexion.driver()->handle();
            if (poignee.isValid() && qstrcmp(poignee.typeName(), "sqlite3*") == 0)
                base = *static_cast<sqlite3* const*>(poignee.constData());
            if (!base)
                texteErreur = QStringLiteral("Le pilote SQLite ne donne pas sa connexion.");
        }
    }
    if (!base) {
        // The connection may be open although its handle could not be had, hence the close. The
        // `false` fetches it without trying to open it again, and the temporary is gone before the
        // next line removes the name.
        QSqlDatabase::database(nom, false).close();
        QSqlDatabase::removeDatabase(nom);
        return echec(erreur, QStringLiteral("Impossible d'ouvrir %1 : %2").arg(chemin, texteErreur));
    }
    // From here on ferme can undo everything, and the failure branch below relies on it. The
    // members are set before the first statement because prepare needs m_base and the busy message
    // needs m_fichier.
    m_base = base;
    m_ouverture = ouverture;
    m_nomConnexion = nom;
    m_fichier = chemin;
    // In place of the driver's own timeout, which counts its pauses and
    // says only "database is locked".
    sqlite3_busy_handler(m_base, &BaseDonnees::attendVerrou, this);

    QString detail;
    // A collation belongs to the connection and not to the file, so each opening registers it
    // again. This call writes nothing into `detail`; the branch below then takes the engine's own
    // message.
    bool ok = sqlite3_create_collation_v2(m_base, NomCollation, SQLITE_UTF16_ALIGNED, nullptr,
                                          compareSansCasse, nullptr) == SQLITE_OK;
    // Reading the schema is what tells a database from any other file.
    ok = ok && executeSimple(QStringLiteral("SELECT count(*) FROM sqlite_master"), &detail);
    // The rollback journal works on shared folders, where a write-ahead log
    // (shared memory) does not.
    ok = ok && executeSimple(QStringLiteral("PRAGMA journal_mode=DELETE"), &detail);
    // For a file it may not write, the engine quietly falls back to reading even though the URI
    // asks for both. Asking here refuses such a file at once instead of at the first change.
    if (ok && sqlite3_db_readonly(m_base, "main") == 1) {
        ok = false;
        detail = QStringLiteral("le fichier est en lecture seule");
    }
    if (!ok) {
        if (detail.isEmpty())
            detail = QString::fromUtf8(sqlite3_errmsg(m_base));
        // Comes after the message has been read: ferme drops the connection that holds it.
        ferme();
        return echec(erreur, QStringLiteral("Impossible d'ouvrir %1 : %2").arg(chemin, detail));
    }
    return true;
}

// May run twice, or on an object that was never opened: an empty m_nomConnexion stops it before Qt
// is asked for anything. The destructor and ouvre both come through here.
void BaseDonnees::ferme()
{
    videSource();
    m_table.clear();
    m_colonnes.clear();
    m_condition.clear();
    m_parametres.clear();
    m_colonnesParTable.clear();
    // Closing the connection detaches the source file as well, so only the flag has to follow.
    m_sourceAttachee = false;
    // A statement left open would keep the connection from closing.
    sqlite3_finalize(m_versionFichier);
    m_versionFichier = nullptr;
    m_ouverture = 0;
    if (m_nomConnexion.isEmpty())
        return;
    {
        // As in ouvre, the handle must be destroyed before removeDatabase is called, hence the
        // inner block.
        QSqlDatabase connexion = QSqlDatabase::database(m_nomConnexion, false);
        connexion.close();
    }
    QSqlDatabase::removeDatabase(m_nomConnexion);
    m_nomConnexion.clear();
    m_base = nullptr;
    m_fichier.clear();
}

// Here a closed base is refused for the methods that go straight to a statement. When the engine
// refuses the text it leaves a null statement, which InstructionLocale accepts. The -1 reads up to
// the terminating zero that utf16() provides.
bool BaseDonnees::prepare(const QString& sql, sqlite3_stmt** instruction, QString* erreur)
{
    if (!m_base)
        return echec(erreur, QStringLiteral("Aucune base de données n'est ouverte."));
    if (sqlite3_prepare16_v2(m_base, sql.utf16(), -1, instruction, nullptr) != SQLITE_OK)
        return erreurMoteur(erreur, QStringLiteral("Requête refusée"));
    return true;
}

bool BaseDonnees::executeSimple(const QString& sql, QString* erreur)
{
    InstructionLocale instruction;
    if (!prepare(sql, instruction.adresse(), erreur))
        return false;
    int rc;
    while ((rc = sqlite3_step(instruction.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        return erreurMoteur(erreur, QStringLiteral("Échec de la base de données"));
    return true;
}

// Gives up protection for speed: if the process or the machine stops in the middle of a write, the
// file may be left unusable, so it has to be one that can be made again. "main." keeps an attached
// source out of it. Both settings end with the connection.
bool BaseDonnees::ecritureDeTravail(QString* erreur)
{
    return executeSimple(QStringLiteral("PRAGMA main.journal_mode=MEMORY"), erreur) &&
           executeSimple(QStringLiteral("PRAGMA main.synchronous=OFF"), erreur);
}

// The three numbers are meant to be compared with an earlier set. data_version can only be
// compared within one connection, which is why the opening's number goes with it.
bool BaseDonnees::etatDonnees(EtatDonnees& etat, QString* erreur)
{
    if (!m_versionFichier && !prepare(QStringLiteral("PRAGMA data_version"), &m_versionFichier, erreur))
        return false;
    // The version the file gives changes with every change another
    // connection commits; this connection's own changes are counted apart.
    const int rc = sqlite3_step(m_versionFichier);
    const qint64 version = rc == SQLITE_ROW ? sqlite3_column_int64(m_versionFichier, 0) : 0;
    // The statement stays prepared for the next call, but the reset ends its read; without it a
    // shared lock could remain on the file. The version is taken first, because a reset statement
    // has no row any more.
    sqlite3_reset(m_versionFichier);
    if (rc != SQLITE_ROW)
        return erreurMoteur(erreur, QStringLiteral("Lecture de l'état de la base"));
    etat = {m_ouverture, version, sqlite3_total_changes64(m_base)};
    return true;
}

// Tables come in the order of the schema's rows, and the engine's own, such as sqlite_sequence,
// are among them when the file has some. `noms` is changed only if the whole reading succeeds.
bool BaseDonnees::listeTables(QStringList& noms, QString* erreur)
{
    InstructionLocale instruction;
    if (!prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
                 instruction.adresse(), erreur))
        return false;
    QStringList resultat;
    int rc;
    while ((rc = sqlite3_step(instruction.get())) == SQLITE_ROW)
        resultat << QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(instruction.get(), 0)));
    if (rc != SQLITE_DONE)
        return erreurMoteur(erreur, QStringLiteral("Lecture des tables"));
    noms = resultat;
    return true;
}

// Serves as the gate for table names too: compteLignes and cleMaximale call it and ignore the
// list. Lists are cached under the spelling asked for, until ferme, or until lisSource meets
// another number of columns.
bool BaseDonnees::colonnesDe(const QString& table, QStringList& colonnes, QString* erreur)
{
    if (!estIdentifiant(table))
        return echec(erreur, QStringLiteral("Nom de table refusé : %1").arg(table));
    const auto trouve = m_colonnesParTable.constFind(table);
    if (trouve != m_colonnesParTable.constEnd()) {
        colonnes = *trouve;
        return true;
    }
    QStringList noms;
    if (!lisNomsColonnes(QStringLiteral("PRAGMA table_info(%1)").arg(entreGuillemets(table)),
                         QStringLiteral("Lecture de la table %1").arg(table), noms, erreur))
        return false;
    // table_info gives no row and no error for a table that does not exist, so an empty list is
    // the only sign of it.
    if (noms.isEmpty())
        return echec(erreur, QStringLiteral("La table %1 n'existe pas.").arg(table));
    m_colonnesParTable.insert(table, noms);
    colonnes = noms;
    return true;
}

// Column 1 of a table_info row is the name. Rows come in the table's own order, so an index in the
// list is the field position used throughout the class.
bool BaseDonnees::lisNomsColonnes(const QString& pragma, const QString& contexte, QStringList& noms,
                                  QString* erreur)
{
    InstructionLocale instruction;
    if (!prepare(pragma, instruction.adresse(), erreur))
        return false;
    QStringList lus;
    int rc;
    while ((rc = sqlite3_step(instruction.get())) == SQLITE_ROW)
        lus << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(instruction.get(), 1)));
    if (rc != SQLITE_DONE)
        return erreurMoteur(erreur, contexte);
    noms = lus;
    return true;
}

// `indice` counts from 1, as the engine's parameters do; callers that loop from 0 add one.
bool BaseDonnees::lieValeur(sqlite3_stmt* instruction, int indice, const QVariant& valeur, QString* erreur)
{
    int rc = SQLITE_OK;
    if (!valeur.isValid() || valeur.isNull()) {
        rc = sqlite3_bind_null(instruction, indice);
    } else {
        switch (valeur.typeId()) {
        case QMetaType::Bool:
            // True is stored as -1, and versMoteur does the same, so a value written by a row edit
            // and one written by a mass copy compare equal.
            rc = sqlite3_bind_int64(instruction, indice, valeur.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(instruction, indice, valeur.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(instruction, indice, valeur.toDouble());
            break;
        case QMetaType::QByteArray: {
            // `octets` dies at the end of this case, before the statement runs, so
            // SQLITE_TRANSIENT makes the engine take its own copy. The text below is bound in the
            // same way.
            const QByteArray octets = valeur.toByteArray();
            rc = sqlite3_bind_blob64(instruction, indice, octets.constData(),
                                     static_cast<sqlite3_uint64>(octets.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            // Types not listed above go in as their toString(). The length is in bytes, two for
            // each UTF-16 unit: "abc" gives 6.
            const QString texte = valeur.toString();
            rc = sqlite3_bind_text16(instruction, indice, texte.utf16(), static_cast<int>(texte.size() * 2),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK)
        return erreurMoteur(erreur, QStringLiteral("Valeur refusée"));
    return true;
}

// --- Binding a source ---

void BaseDonnees::videSource()
{
    // Leaves m_table, the columns and the condition alone, so that rafraichit and enTransaction
    // can read the same source again. With no live row, finDesLignes and debutDesLignes are both
    // true.
    m_lignes.clear();
    m_cellules.clear();
    m_octets.clear();
    m_position = -1;
    m_nombreVivantes = 0;
    m_edition = Edition::Aucune;
    m_tampon.clear();
    m_ecrits.clear();
}

bool BaseDonnees::lieTable(const QString& table, QString* erreur)
{
    // One group without any equality becomes the condition "1", which lieRequete then drops: the
    // whole table is read.
    return lieRequete(table, QList<Groupe>{Groupe{}}, erreur);
}

bool BaseDonnees::lieRequete(const QString& table, const QString& colonne, const QVariant& valeur,
                             QString* erreur)
{
    return lieRequete(table, QList<Groupe>{Groupe{Egalite{colonne, valeur}}}, erreur);
}

bool BaseDonnees::lieRequete(const QString& table, const QList<Groupe>& groupes, QString* erreur)
{
    // The previous source goes first, whatever happens to the new one.
    videSource();
    m_table.clear();
    m_colonnes.clear();
    m_condition.clear();
    m_parametres.clear();

    QStringList colonnes;
    if (!colonnesDe(table, colonnes, erreur))
        return false;
    if (groupes.isEmpty())
        return echec(erreur, QStringLiteral("Requête sans condition sur la table %1.").arg(table));

    // Equalities within a group are joined by AND, groups by OR. Groups {a = 1, b = 2} and {c = 3}
    // give ("a" = ? AND "b" = ?) OR ("c" = ?), with the parameters 1, 2, 3 collected in the order
    // of the question marks.
    QStringList textesGroupes;
    QVariantList parametres;
    for (const Groupe& groupe : groupes) {
        QStringList egalites;
        for (const Egalite& egalite : groupe) {
            QString nomSchema;
            for (const QString& c : colonnes) {
                // The caller's spelling only serves to find the column; the name that reaches the
                // SQL text is the schema's.
                if (c.compare(egalite.colonne, Qt::CaseInsensitive) == 0) {
                    nomSchema = c;
                    break;
                }
            }
            if (nomSchema.isEmpty() || !estIdentifiant(nomSchema))
                return echec(
                    erreur, QStringLiteral("La table %1 n'a pas de colonne %2.").arg(table, egalite.colonne));
            QString texte = entreGuillemets(nomSchema) + QStringLiteral(" = ?");
            // Only strings get the collation, so "DUPONT" finds "Dupont"; numbers are compared by
            // the engine's own rules. A null value matches no row, since nothing equals NULL in
            // SQL.
            if (egalite.valeur.typeId() == QMetaType::QString)
                texte += QStringLiteral(" COLLATE ") + QLatin1String(NomCollation);
            egalites << texte;
            parametres << egalite.valeur;
        }
        // A group without condition keeps every row (the whole table).
        textesGroupes << (egalites.isEmpty()
                              ? QStringLiteral("1")
                              : QLatin1Char('(') + egalites.join(QStringLiteral(" AND ")) + QLatin1Char(')'));
    }

    // Set only once all the conditions are accepted: after a refusal m_table is empty, and ajoute
    // and rafraichit refuse to work.
    m_table = table;
    m_colonnes = colonnes;
    m_condition = textesGroupes.size() == 1 && textesGroupes.first() == QLatin1String("1")
                      ? QString()
                      : textesGroupes.join(QStringLiteral(" OR "));
    m_parametres = parametres;
    return lisSource(erreur);
}

bool BaseDonnees::rafraichit(QString* erreur)
{
    if (m_table.isEmpty())
        return echec(erreur, QStringLiteral("Aucune source n'est liée."));
    // Drops any edit in progress; after the reading, the position is on the first row again.
    videSource();
    return lisSource(erreur);
}

void BaseDonnees::lisCellules(sqlite3_stmt* instruction, int premiereColonne)
{
    // Appends one cell per column at the end of m_cellules, so a row's cells lie side by side and
    // field i is at premiereCellule + i. The pointer is taken after the resize, which may move the
    // array, and holds because the loop adds only to m_octets.
    const int n = static_cast<int>(m_colonnes.size());
    const qsizetype premiere = m_cellules.size();
    m_cellules.resize(premiere + n);
    Cellule* cellule = m_cellules.data() + premiere;
    for (int i = 0; i < n; ++i, ++cellule) {
        // One call into the statement per field, then plain reads of the
        // value, protected by the connection's mutex that the caller holds.
        sqlite3_value* valeur = sqlite3_column_value(instruction, premiereColonne + i);
        // Read before the value is asked for as text or blob, because such a request may convert
        // the value.
        cellule->type = sqlite3_value_type(valeur);
        switch (cellule->type) {
        case SQLITE_INTEGER:
            cellule->valeur = sqlite3_value_int64(valeur);
            break;
        case SQLITE_FLOAT: {
            // The bits of the real are kept in the integer member and valeurDe copies them back.
            // Converting the number would lose its fraction.
            const double reel = sqlite3_value_double(valeur);
            std::memcpy(&cellule->valeur, &reel, sizeof reel);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // Texts are kept as the engine's UTF-8 bytes and decoded only
            // when a field is read: most walks read two fields of six.
            const char* octets = cellule->type == SQLITE_TEXT
                                     ? reinterpret_cast<const char*>(sqlite3_value_text(valeur))
                                     : static_cast<const char*>(sqlite3_value_blob(valeur));
            // Asked after the text or blob, so that it measures the form just obtained. The cell
            // keeps an offset and not a pointer, because m_octets moves as it grows: with 10 bytes
            // stored, "Léa" (4 bytes) gets offset 10 and the next text 14.
            cellule->longueur = sqlite3_value_bytes(valeur);
            cellule->valeur = static_cast<qint64>(m_octets.size());
            // For an empty blob the engine may give a null pointer, which must not be used.
            if (cellule->longueur > 0)
                m_octets.insert(m_octets.end(), octets, octets + cellule->longueur);
            break;
        }
        default:
            cellule->type = SQLITE_NULL;
            break;
        }
    }
}

bool BaseDonnees::lisSource(QString* erreur)
{
    // The rowid is read as column 0 because later updates and deletions find the row by it. The
    // table's fields therefore start at column 1, where lisCellules is told to begin.
    QString sql = QStringLiteral("SELECT rowid, * FROM ") + entreGuillemets(m_table);
    if (!m_condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_condition;
    sql += QStringLiteral(" ORDER BY rowid");

    InstructionLocale instruction;
    if (!prepare(sql, instruction.adresse(), erreur))
        return false;
    for (int i = 0; i < m_parametres.size(); ++i) {
        if (!lieValeur(instruction.get(), i + 1, m_parametres.at(i), erreur))
            return false;
    }
    // Cells are found by counting from a row's first one, so another number of columns would shift
    // each row after the first. For six known columns the statement must give seven.
    if (sqlite3_column_count(instruction.get()) != m_colonnes.size() + 1) {
        // The schema changed under the cached column list.
        m_colonnesParTable.remove(m_table);
        return echec(erreur, QStringLiteral("Le schéma de la table %1 a changé.").arg(m_table));
    }
    // Holding the connection's (recursive) mutex makes the column values safe
    // to read directly; a connection opened without a mutex has none.
    sqlite3_mutex* verrou = sqlite3_db_mutex(m_base);
    sqlite3_mutex_enter(verrou);
    int rc;
    while ((rc = sqlite3_step(instruction.get())) == SQLITE_ROW) {
        Ligne ligne;
        ligne.rowid = sqlite3_column_int64(instruction.get(), 0);
        // Noted before lisCellules adds the cells: the size of the array now is the index of the
        // row's first cell.
        ligne.premiereCellule = m_cellules.size();
        lisCellules(instruction.get(), 1);
        m_lignes.append(ligne);
    }
    sqlite3_mutex_leave(verrou);
    if (rc != SQLITE_DONE) {
        // A half-read source is never left in place. Only memory is cleared, so the engine's
        // message is still there for the next line.
        videSource();
        return erreurMoteur(erreur, QStringLiteral("Lecture de la table %1").arg(m_table));
    }
    m_nombreVivantes = static_cast<int>(m_lignes.size());
    premier();
    return true;
}

// With a negative index the row is added at the end of the list; otherwise the existing row is
// pointed at its new cells. The former cells stay unused in the store until videSource.
bool BaseDonnees::relisLigne(qint64 rowid, qsizetype indiceLigne, QString* erreur)
{
    InstructionLocale instruction;
    if (!prepare(QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid = ?").arg(entreGuillemets(m_table)),
                 instruction.adresse(), erreur))
        return false;
    sqlite3_bind_int64(instruction.get(), 1, rowid);
    const int rc = sqlite3_step(instruction.get());
    if (rc == SQLITE_DONE)
        return echec(erreur, QStringLiteral("La ligne n'existe plus dans la table %1.").arg(m_table));
    if (rc != SQLITE_ROW)
        return erreurMoteur(erreur, QStringLiteral("Lecture de la table %1").arg(m_table));
    const qsizetype premiere = m_cellules.size();
    sqlite3_mutex* verrou = sqlite3_db_mutex(m_base);
    // Held for the same reason as in lisSource; on a null mutex, enter and leave do nothing.
    sqlite3_mutex_enter(verrou);
    lisCellules(instruction.get(), 1);
    sqlite3_mutex_leave(verrou);
    if (indiceLigne < 0) {
        Ligne ligne;
        ligne.rowid = rowid;
        ligne.premiereCellule = premiere;
        m_lignes.append(ligne);
        ++m_nombreVivantes;
    } else {
        m_lignes[indiceLigne].premiereCellule = premiere;
    }
    return true;
}

// --- Moving ---

void BaseDonnees::premier()
{
    // Each of the four moves ends an edit without storing it, so a pending modification always
    // belongs to the row at m_position.
    m_edition = Edition::Aucune;
    // Without a live row, this ends at m_lignes.size(), which is the end position.
    m_position = 0;
    while (m_position < m_lignes.size() && m_lignes.at(m_position).supprimee)
        ++m_position;
}

void BaseDonnees::dernier()
{
    m_edition = Edition::Aucune;
    m_position = m_lignes.size() - 1;
    while (m_position >= 0 && m_lignes.at(m_position).supprimee)
        --m_position;
    // With no live row left, the position becomes the end, as after premier, and not the place
    // before the first row.
    if (m_position < 0)
        m_position = m_lignes.size();
}

void BaseDonnees::suivant()
{
    m_edition = Edition::Aucune;
    if (m_position >= m_lignes.size())
        return;
    // From -1 this reaches the first row. Deleted rows are passed over: with three rows and the
    // middle one deleted, 0 goes to 2.
    ++m_position;
    while (m_position < m_lignes.size() && m_lignes.at(m_position).supprimee)
        ++m_position;
}

void BaseDonnees::precedent()
{
    // From the end position this comes back to the last live row, and it stops at -1.
    m_edition = Edition::Aucune;
    if (m_position < 0)
        return;
    --m_position;
    while (m_position >= 0 && m_lignes.at(m_position).supprimee)
        --m_position;
}

bool BaseDonnees::finDesLignes() const
{
    return m_nombreVivantes == 0 || m_position >= m_lignes.size();
}

bool BaseDonnees::debutDesLignes() const
{
    return m_nombreVivantes == 0 || m_position < 0;
}

bool BaseDonnees::surUneLigne() const
{
    // After supprime the position stays on the deleted row, so this is false until the next move;
    // champ then gives an invalid value and modifie refuses.
    return m_position >= 0 && m_position < m_lignes.size() && !m_lignes.at(m_position).supprimee;
}

// --- Fields ---

QString BaseDonnees::nomChamp(int position) const
{
    return position >= 0 && position < m_colonnes.size() ? m_colonnes.at(position) : QString();
}

// The reverse of lisCellules: a text is decoded from the byte store at each reading, and a cell
// holding NULL gives an invalid QVariant.
QVariant BaseDonnees::valeurDe(const Cellule& cellule) const
{
    switch (cellule.type) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(cellule.valeur));
    case SQLITE_FLOAT: {
        double reel;
        std::memcpy(&reel, &cellule.valeur, sizeof reel);
        return QVariant(reel);
    }
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(m_octets.data() + cellule.valeur, cellule.longueur));
    case SQLITE_BLOB:
        return QVariant(QByteArray(m_octets.data() + cellule.valeur, cellule.longueur));
    default:
        return QVariant();
    }
}

QVariant BaseDonnees::champ(int position) const
{
    if (position < 0 || position >= m_colonnes.size())
        return QVariant();
    // During an edit the fields come from the buffer. In a row being added, a field not yet
    // written is an invalid QVariant, even if the table has a default that the engine will apply
    // later.
    if (m_edition != Edition::Aucune)
        return m_tampon.at(position);
    if (!surUneLigne())
        return QVariant();
    return valeurDe(m_cellules.at(m_lignes.at(m_position).premiereCellule + position));
}

// --- Changing rows ---

bool BaseDonnees::ajoute(QString* erreur)
{
    if (m_table.isEmpty())
        return echec(erreur, QStringLiteral("Aucune source n'est liée."));
    // Neither the file nor m_position changes here. The flags in m_ecrits tell which fields the
    // program wrote; enregistre names no others.
    m_edition = Edition::Ajout;
    m_tampon = QVariantList(m_colonnes.size());
    m_ecrits = QList<bool>(m_colonnes.size(), false);
    return true;
}

bool BaseDonnees::modifie(QString* erreur)
{
    if (!surUneLigne())
        return echec(erreur, QStringLiteral("Aucune ligne courante à modifier."));
    // The buffer starts from the copy in memory, not from the file, and shows what was there at
    // the last reading of the row.
    const qsizetype premiere = m_lignes.at(m_position).premiereCellule;
    m_tampon.clear();
    for (int i = 0; i < m_colonnes.size(); ++i)
        m_tampon << valeurDe(m_cellules.at(premiere + i));
    m_ecrits = QList<bool>(m_colonnes.size(), false);
    m_edition = Edition::Modification;
    return true;
}

bool BaseDonnees::ecritChamp(int position, const QVariant& valeur, QString* erreur)
{
    if (m_edition == Edition::Aucune)
        return echec(erreur, QStringLiteral("Aucune ligne en cours d'ajout ou de modification."));
    if (position < 0 || position >= m_colonnes.size())
        return echec(erreur, QStringLiteral("La table %1 n'a pas de champ %2.").arg(m_table).arg(position));
    m_tampon[position] = valeur;
    // Marked even when the value equals the old one, so the field will be in the UPDATE all the
    // same.
    m_ecrits[position] = true;
    return true;
}

void BaseDonnees::annuleEdition()
{
    m_edition = Edition::Aucune;
    m_tampon.clear();
    m_ecrits.clear();
}

// True means that the caller must stop. A negative counter turns this off; otherwise it is the
// number of writes still let through. With 2, two writes pass (2, 1, 0) and the third fails, as do
// those after it, because the counter stays at 0.
bool BaseDonnees::panneSimulee(QString* erreur)
{
    if (m_ecrituresAvantPanne < 0)
        return false;
    if (m_ecrituresAvantPanne == 0) {
        echec(erreur, QStringLiteral("Panne simulée de la base de données."));
        return true;
    }
    --m_ecrituresAvantPanne;
    return false;
}

bool BaseDonnees::enregistre(QString* erreur)
{
    if (m_edition == Edition::Aucune)
        return echec(erreur, QStringLiteral("Aucune ligne en cours d'ajout ou de modification."));
    if (panneSimulee(erreur))
        return false;

    QStringList noms;
    QVariantList valeurs;
    for (int i = 0; i < m_colonnes.size(); ++i) {
        // Because only written fields are sent, an addition leaves the defaults to the engine, and
        // a modification does not overwrite what another workstation changed in the other fields
        // of the row.
        if (m_ecrits.at(i)) {
            noms << entreGuillemets(m_colonnes.at(i));
            valeurs << m_tampon.at(i);
        }
    }

    if (m_edition == Edition::Ajout) {
        QString sql = QStringLiteral("INSERT INTO ") + entreGuillemets(m_table);
        if (noms.isEmpty()) {
            // SQLite does not accept an empty column list, so a row with no field written needs
            // this form.
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marques(noms.size(), QStringLiteral("?"));
            sql += QStringLiteral(" (%1) VALUES (%2)")
                       .arg(noms.join(QStringLiteral(", ")), marques.join(QStringLiteral(", ")));
        }
        InstructionLocale instruction;
        if (!prepare(sql, instruction.adresse(), erreur))
            return false;
        for (int i = 0; i < valeurs.size(); ++i) {
            if (!lieValeur(instruction.get(), i + 1, valeurs.at(i), erreur))
                return false;
        }
        // A refusal, such as a busy file, leaves the edit and its buffer as they were, so that
        // enregistre can be called again. The UPDATE below behaves in the same way.
        if (sqlite3_step(instruction.get()) != SQLITE_DONE)
            return erreurMoteur(erreur, QStringLiteral("Ajout dans la table %1").arg(m_table));
        const qint64 cle = sqlite3_last_insert_rowid(m_base);
        // Recorded before the row is read back, so the key is known even if that reading fails.
        m_derniereCle = cle;
        annuleEdition();
        // The end position equals the number of rows, so adding one would put the position on it.
        // With 3 rows and position 3, the new row gets index 3; the position is therefore moved to
        // 4.
        const bool auDela = m_position >= m_lignes.size();
        // The row is stored; showing it as stored (defaults, key) is a read.
        const bool lue = relisLigne(cle, -1, erreur);
        if (auDela)
            m_position = m_lignes.size();
        return lue;
    }

    const qint64 rowid = m_lignes.at(m_position).rowid;
    // A modification without a written field succeeds and does not touch the file.
    if (noms.isEmpty()) {
        annuleEdition();
        return true;
    }
    QStringList affectations;
    for (const QString& nom : noms)
        affectations << nom + QStringLiteral(" = ?");
    InstructionLocale instruction;
    if (!prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                     .arg(entreGuillemets(m_table), affectations.join(QStringLiteral(", "))),
                 instruction.adresse(), erreur))
        return false;
    for (int i = 0; i < valeurs.size(); ++i) {
        if (!lieValeur(instruction.get(), i + 1, valeurs.at(i), erreur))
            return false;
    }
    // The rowid takes the parameter after the values: with two fields they are 1 and 2, and the
    // rowid is 3.
    sqlite3_bind_int64(instruction.get(), static_cast<int>(valeurs.size()) + 1, rowid);
    if (sqlite3_step(instruction.get()) != SQLITE_DONE)
        return erreurMoteur(erreur, QStringLiteral("Modification dans la table %1").arg(m_table));
    if (sqlite3_changes(m_base) == 0) {
        // Another workstation deleted the row meanwhile.
        annuleEdition();
        return echec(erreur, QStringLiteral("La ligne n'existe plus dans la table %1.").arg(m_table));
    }
    annuleEdition();
    return relisLigne(rowid, m_position, erreur);
}

// Acts on the row in memory by marking it, not by removing it: the indices of the other rows and
// the position stay valid, and the moves pass over it.
bool BaseDonnees::supprime(QString* erreur)
{
    if (!surUneLigne())
        return echec(erreur, QStringLiteral("Aucune ligne courante à supprimer."));
    if (panneSimulee(erreur))
        return false;
    annuleEdition();
    InstructionLocale instruction;
    if (!prepare(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(entreGuillemets(m_table)),
                 instruction.adresse(), erreur))
        return false;
    sqlite3_bind_int64(instruction.get(), 1, m_lignes.at(m_position).rowid);
    if (sqlite3_step(instruction.get()) != SQLITE_DONE)
        return erreurMoteur(erreur, QStringLiteral("Suppression dans la table %1").arg(m_table));
    // Zero rows changed means that another connection deleted the row first. It is marked as
    // deleted here all the same, so memory agrees with the file, but the caller gets false.
    const bool existait = sqlite3_changes(m_base) > 0;
    m_lignes[m_position].supprimee = true;
    --m_nombreVivantes;
    if (!existait)
        return echec(erreur, QStringLiteral("La ligne n'existe plus dans la table %1.").arg(m_table));
    return true;
}

// --- Several rows at once ---

bool BaseDonnees::enTransaction(const std::function<bool(QString*)>& etapes, QString* erreur)
{
    if (!m_base)
        return echec(erreur, QStringLiteral("Aucune base de données n'est ouverte."));
    // Autocommit is off inside a transaction, and SQLite does not nest BEGIN. The steps then join
    // the outer transaction, which is undone only if its own steps pass the failure on.
    if (sqlite3_get_autocommit(m_base) == 0)
        return etapes(erreur);

    // IMMEDIATE takes the write lock at once (waiting for it if need be), so
    // that a read inside the steps can never turn into a refused upgrade.
    if (!executeSimple(QStringLiteral("BEGIN IMMEDIATE"), erreur))
        return false;
    // The message is kept apart because the ROLLBACK and the new reading may fail too and replace
    // m_derniereErreur. The final echec puts it back.
    QString texte;
    bool ok = etapes(&texte);
    if (ok)
        ok = executeSimple(QStringLiteral("COMMIT"), &texte);
    if (ok)
        return true;
    // After some errors, such as a full disk, the engine has already rolled back by itself. A
    // COMMIT refused as busy, on the other hand, leaves the transaction open.
    if (sqlite3_get_autocommit(m_base) == 0)
        executeSimple(QStringLiteral("ROLLBACK"), nullptr);
    // The rows in memory may show writes that were just undone.
    if (!m_table.isEmpty()) {
        // The position returns to the first row; an edit in progress is dropped.
        videSource();
        lisSource(nullptr);
    }
    return echec(erreur, texte.isEmpty() ? QStringLiteral("Transaction annulée.") : texte);
}

// --- Whole tables from another file ---

namespace {

// This SQL function exists only while copieDepuisSource runs.
const char* const NomFonctionConversion = "conversion_colonne";

QVariant valeurSqlite(sqlite3_value* valeur)
{
    switch (sqlite3_value_type(valeur)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_value_int64(valeur)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(valeur));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(valeur)),
                                          sqlite3_value_bytes(valeur)));
    case SQLITE_BLOB:
        return QVariant(
            QByteArray(static_cast<const char*>(sqlite3_value_blob(valeur)), sqlite3_value_bytes(valeur)));
    default:
        return QVariant();
    }
}

// A value of the program as the engine stores it, whether it is a
// function's result or a bound value that stands for one.
struct ValeurMoteur
{
    // `type` tells which of the other members counts; by default the value is NULL.
    int type = SQLITE_NULL;
    qint64 entier = 0;
    double reel = 0;
    QByteArray octets; // a blob, or a text in UTF-8
};

// Follows the storage rules of lieValeur for the usual types, so that a converted value and a
// bound one end up alike in the file; other types become their toString() in UTF-8.
ValeurMoteur versMoteur(const QVariant& valeur)
{
    ValeurMoteur m;
    if (!valeur.isValid() || valeur.isNull())
        return m;
    switch (valeur.typeId()) {
    case QMetaType::Bool:
        m.type = SQLITE_INTEGER;
        m.entier = valeur.toBool() ? -1 : 0;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        m.type = SQLITE_INTEGER;
        m.entier = valeur.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        m.type = SQLITE_FLOAT;
        m.reel = valeur.toDouble();
        break;
    case QMetaType::QByteArray:
        m.type = SQLITE_BLOB;
        m.octets = valeur.toByteArray();
        break;
    default:
        m.type = SQLITE_TEXT;
        m.octets = valeur.toString().toUtf8();
        break;
    }
    return m;
}

void resultatMoteur(sqlite3_context* contexte, const ValeurMoteur& v)
{
    // In the blob and text cases the bytes are given as SQLITE_TRANSIENT: `v` may be a temporary,
    // as in resultatSqlite, or an entry of a table that can move, so the engine must copy them.
    const auto taille = static_cast<sqlite3_uint64>(v.octets.size());
    switch (v.type) {
    case SQLITE_INTEGER:
        sqlite3_result_int64(contexte, v.entier);
        return;
    case SQLITE_FLOAT:
        sqlite3_result_double(contexte, v.reel);
        return;
    case SQLITE_BLOB:
        sqlite3_result_blob64(contexte, v.octets.constData(), taille, SQLITE_TRANSIENT);
        return;
    case SQLITE_TEXT:
        sqlite3_result_text64(contexte, v.octets.constData(), taille, SQLITE_TRANSIENT, SQLITE_UTF8);
        return;
    default:
        sqlite3_result_null(contexte);
        return;
    }
}

void resultatSqlite(sqlite3_context* contexte, const QVariant& valeur)
{
    resultatMoteur(contexte, versMoteur(valeur));
}

// The conversion of a copy, asked once for each value met in each column:
// the values of a column repeat (a patient's name on each line of his
// prescriptions, a pack code), and the conversion depends on nothing else.
struct ConversionCopie
{
    // Beyond this many values, the others are converted without being kept.
    static constexpr qsizetype Retenues = 100000;
    // Borrowed from the caller of copieDepuisSource, which lasts longer than the statement.
    const std::function<QVariant(int, const QVariant&)>* conversion = nullptr;
    QHash<QByteArray, ValeurMoteur> converties;
    QByteArray cle;
};

void appelleConversion(sqlite3_context* contexte, int, sqlite3_value** arguments)
{
    auto* c = static_cast<ConversionCopie*>(sqlite3_user_data(contexte));
    const int position = sqlite3_value_int(arguments[0]);
    sqlite3_value* valeur = arguments[1];
    // The position takes a single byte in the key, so a column beyond 255 is converted without the
    // memory of earlier values.
    if (position < 0 || position > 255) {
        resultatSqlite(contexte, (*c->conversion)(position, valeurSqlite(valeur)));
        return;
    }
    // The column, the engine's type and the bytes tell one value from another.
    const int type = sqlite3_value_type(valeur);
    // The key is the column, the type, then the bytes: text "AB" in column 3 gives 3, 3
    // (SQLITE_TEXT), A, B. The type keeps the integer 1 apart from a text with the same bytes. A
    // NULL has the two first bytes alone.
    c->cle.resize(2);
    c->cle[0] = static_cast<char>(position);
    c->cle[1] = static_cast<char>(type);
    if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
        const auto* octets = static_cast<const char*>(type == SQLITE_TEXT
                                                          ? static_cast<const void*>(sqlite3_value_text(valeur))
                                                          : sqlite3_value_blob(valeur));
        c->cle.append(octets, sqlite3_value_bytes(valeur));
    } else if (type == SQLITE_INTEGER) {
        const sqlite3_int64 entier = sqlite3_value_int64(valeur);
        c->cle.append(reinterpret_cast<const char*>(&entier), sizeof entier);
    } else if (type == SQLITE_FLOAT) {
        const double reel = sqlite3_value_double(valeur);
        c->cle.append(reinterpret_cast<const char*>(&reel), sizeof reel);
    }
    const auto deja = c->converties.constFind(c->cle);
    if (deja != c->converties.cend()) {
        resultatMoteur(contexte, *deja);
        return;
    }
    const ValeurMoteur convertie = versMoteur((*c->conversion)(position, valeurSqlite(valeur)));
    resultatMoteur(contexte, convertie);
    if (c->converties.size() < ConversionCopie::Retenues)
        c->converties.insert(c->cle, convertie);
}

} // namespace

// For queries that always give one row, such as a count; here no row counts as a failure, and
// `valeur` is then left as it was.
bool BaseDonnees::lisEntier(const QString& sql, qint64& valeur, QString* erreur)
{
    InstructionLocale instruction;
    if (!prepare(sql, instruction.adresse(), erreur))
        return false;
    if (sqlite3_step(instruction.get()) != SQLITE_ROW)
        return erreurMoteur(erreur, QStringLiteral("Lecture refusée"));
    valeur = sqlite3_column_int64(instruction.get(), 0);
    return true;
}

// Turns a field position into the schema's name, and refuses an unknown table as well as a
// position outside it.
bool BaseDonnees::colonneExiste(const QString& table, int position, QString& nom, QString* erreur)
{
    QStringList colonnes;
    if (!colonnesDe(table, colonnes, erreur))
        return false;
    if (position < 0 || position >= colonnes.size())
        return echec(erreur, QStringLiteral("La table %1 n'a pas de champ %2.").arg(table).arg(position));
    nom = colonnes.at(position);
    return true;
}

bool BaseDonnees::attacheSource(const QString& chemin, QString* erreur)
{
    // The engine accepts the name "source" for one attached file at a time.
    detacheSource();
    if (!m_base)
        return echec(erreur, QStringLiteral("Aucune base de données n'est ouverte."));
    const QFileInfo info(chemin);
    if (!info.isFile() || info.size() == 0)
        return echec(erreur, QStringLiteral("%1 n'est pas une base de données.").arg(chemin));
    // ATTACH reads this as a URI only because ouvre set QSQLITE_OPEN_URI on the connection.
    // "mode=ro" keeps the source from being changed.
    QString uri = uriDe(chemin);
    uri.replace(QStringLiteral("?mode=rw"), QStringLiteral("?mode=ro"));
    InstructionLocale instruction;
    if (!prepare(QStringLiteral("ATTACH DATABASE ? AS source"), instruction.adresse(), erreur))
        return false;
    sqlite3_bind_text16(instruction.get(), 1, uri.utf16(), static_cast<int>(uri.size() * 2),
                        SQLITE_TRANSIENT);
    if (sqlite3_step(instruction.get()) != SQLITE_DONE)
        return erreurMoteur(erreur, QStringLiteral("Impossible d'ouvrir %1").arg(chemin));
    // Set before the schema is read: ATTACH may accept a file that is no database, and
    // detacheSource acts only when this flag is set.
    m_sourceAttachee = true;
    // Reading its schema is what tells a database from any other file.
    qint64 tables = 0;
    if (!lisEntier(QStringLiteral("SELECT count(*) FROM source.sqlite_master"), tables, erreur)) {
        // Copied first, because a failing DETACH would replace m_derniereErreur.
        const QString texte = m_derniereErreur;
        detacheSource();
        return echec(erreur, QStringLiteral("Impossible de lire %1 : %2").arg(chemin, texte));
    }
    return true;
}

void BaseDonnees::detacheSource()
{
    if (m_sourceAttachee && m_base)
        executeSimple(QStringLiteral("DETACH DATABASE source"), nullptr);
    m_sourceAttachee = false;
}

// An absent table is not a failure: the result is true and `stocke` is empty. NOCASE ignores case
// for ASCII letters only, and `stocke` gets the spelling of the source file, to be used in the SQL
// that follows.
bool BaseDonnees::chercheTableSource(const QString& table, QString& stocke, QString* erreur)
{
    stocke.clear();
    if (!m_sourceAttachee)
        return echec(erreur, QStringLiteral("Aucune base source n'est ouverte."));
    InstructionLocale cherche;
    if (!prepare(QStringLiteral("SELECT name FROM source.sqlite_master WHERE type = 'table' AND name = ? "
                                "COLLATE NOCASE ORDER BY rowid"),
                 cherche.adresse(), erreur))
        return false;
    sqlite3_bind_text16(cherche.get(), 1, table.utf16(), static_cast<int>(table.size() * 2),
                        SQLITE_TRANSIENT);
    const int rc = sqlite3_step(cherche.get());
    if (rc == SQLITE_ROW)
        stocke = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(cherche.get(), 0)));
    else if (rc != SQLITE_DONE)
        return erreurMoteur(erreur, QStringLiteral("Lecture des tables de la base source"));
    return true;
}

// With a null `colonnes` only the existence is checked. If the table is absent the list is left
// untouched, so `existe` must be read first.
bool BaseDonnees::tableSource(const QString& table, bool& existe, QStringList* colonnes, QString* erreur)
{
    existe = false;
    QString stocke;
    if (!chercheTableSource(table, stocke, erreur))
        return false;
    existe = !stocke.isEmpty();
    if (!existe || !colonnes)
        return true;
    return lisNomsColonnes(QStringLiteral("PRAGMA source.table_info(%1)").arg(entreGuillemets(stocke)),
                           QStringLiteral("Lecture de la table %1 de la base source").arg(stocke), *colonnes,
                           erreur);
}

bool BaseDonnees::copieDepuisSource(const QString& table, const QList<ColonneCopiee>& colonnes,
                                    const std::function<QVariant(int, const QVariant&)>& conversion,
                                    qint64& ajoutees, QString* erreur)
{
    ajoutees = 0;
    QStringList cibles;
    if (!colonnesDe(table, cibles, erreur))
        return false;
    QString stocke;
    if (!chercheTableSource(table, stocke, erreur))
        return false;
    if (stocke.isEmpty())
        return echec(erreur, QStringLiteral("La table %1 n'existe pas dans la base source.").arg(table));
    bool existe = false;
    QStringList sources;
    if (!tableSource(stocke, existe, &sources, erreur))
        return false;
    // Columns are paired by position, not by name, and the shortest list decides: 5 descriptions,
    // 6 target columns and 4 source columns copy the first 4. The target's other columns take
    // their defaults.
    const int communes = std::min({static_cast<int>(colonnes.size()), static_cast<int>(cibles.size()),
                                   static_cast<int>(sources.size())});
    if (communes == 0)
        return true;
    QStringList noms, expressions;
    QVariantList remplacements;
    for (int i = 0; i < communes; ++i) {
        const ColonneCopiee& c = colonnes.at(i);
        noms << entreGuillemets(cibles.at(i));
        // The expression is built from the inside out. For column 2, "Nom", converted, with a
        // replacement for null and empty values, it is coalesce(nullif(conversion_colonne(2,
        // "Nom"), ''), ?1). The replacement thus applies to the converted value, and is not
        // converted itself.
        QString expression = c.omise ? QStringLiteral("NULL") : entreGuillemets(sources.at(i));
        if (c.convertie && conversion && !c.omise)
            expression =
                QStringLiteral("%1(%2, %3)").arg(QLatin1String(NomFonctionConversion)).arg(i).arg(expression);
        if (!c.siNul.isNull()) {
            if (c.videAussi)
                expression = QStringLiteral("nullif(%1, '')").arg(expression);
            // Appended before the number is taken, so the first one is ?1. The binding loop below
            // follows the same order.
            remplacements << c.siNul;
            expression = QStringLiteral("coalesce(%1, ?%2)").arg(expression).arg(remplacements.size());
        }
        expressions << expression;
    }
    ConversionCopie conversionCopie;
    // Both objects pointed to live only as long as this call, which is why the function is
    // unregistered on the way out, even after a failure.
    conversionCopie.conversion = &conversion;
    if (conversion && sqlite3_create_function_v2(m_base, NomFonctionConversion, 2, SQLITE_UTF8, &conversionCopie,
                                                 appelleConversion, nullptr, nullptr, nullptr) != SQLITE_OK)
        return erreurMoteur(erreur, QStringLiteral("Conversion refusée"));
    bool ok;
    {
        // The block finalises the statement before the function is removed, which the engine
        // refuses while a statement is running. "main." and "source." tell the two tables apart,
        // since they often share a name, and ORDER BY keeps the rows in the source's order.
        InstructionLocale instruction;
        ok = prepare(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM source.%4 ORDER BY rowid")
                         .arg(entreGuillemets(table), noms.join(QStringLiteral(", ")),
                              expressions.join(QStringLiteral(", ")), entreGuillemets(stocke)),
                     instruction.adresse(), erreur);
        for (int i = 0; ok && i < remplacements.size(); ++i)
            ok = lieValeur(instruction.get(), i + 1, remplacements.at(i), erreur);
        if (ok && sqlite3_step(instruction.get()) != SQLITE_DONE)
            ok = erreurMoteur(erreur, QStringLiteral("Copie de la table %1").arg(table));
        if (ok)
            ajoutees = sqlite3_changes64(m_base);
    }
    if (conversion)
        sqlite3_create_function_v2(m_base, NomFonctionConversion, 2, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                   nullptr, nullptr);
    return ok;
}

void BaseDonnees::ChampsLus::ajouteTexte(int rang, QString& cible, QStringView avant) const
{
    // One call into the statement, then plain reads of the value: litColonnes
    // holds the connection's mutex.
    sqlite3_value* valeur = sqlite3_column_value(m_instruction, rang);
    // The engine also turns numbers into text here; only NULL gives a null pointer, and then
    // `avant` alone is added.
    const auto octets = reinterpret_cast<const char*>(sqlite3_value_text(valeur));
    if (!octets) {
        cible.append(avant);
        return;
    }
    const qsizetype taille = cible.size();
    const int longueur = sqlite3_value_bytes(valeur);
    // UTF-8 never takes fewer bytes than UTF-16 units.
    cible.resize(taille + avant.size() + longueur);
    std::copy(avant.begin(), avant.end(), cible.data() + taille);
    QChar* debut = cible.data() + taille + avant.size();
    // Most names are plain ASCII: widened as they are, eight bytes at a time
    // while they last, the decoder for the others.
    int i = 0;
    // A byte outside ASCII has its high bit set, so one mask tests eight at once. "Dupont Léa" is
    // 11 bytes: the first 8 are widened here, the next loop stops at the é, and the decoder turns
    // the last 3 bytes into 2 units.
    for (quint64 huit = 0; i + 8 <= longueur; i += 8) {
        std::memcpy(&huit, octets + i, 8);
        if (huit & 0x8080808080808080u)
            break;
        for (int k = 0; k < 8; ++k)
            debut[i + k] = QChar(char16_t(octets[i + k]));
    }
    while (i < longueur && static_cast<signed char>(octets[i]) >= 0) {
        debut[i] = QChar(char16_t(octets[i]));
        ++i;
    }
    if (i == longueur)
        return;
    // The decoder writes into the space already reserved and returns the end of what it wrote; the
    // rest is cut off. In the example above, 11 places were reserved and 10 used.
    const QChar* fin = m_utf8.appendToBuffer(debut + i, QByteArrayView(octets + i, longueur - i));
    cible.truncate(fin - cible.constData());
}

qint64 BaseDonnees::ChampsLus::entier(int rang) const
{
    // The engine converts what is not an integer, and NULL gives 0; nul() tells the two apart.
    return sqlite3_value_int64(sqlite3_column_value(m_instruction, rang));
}

QVariant BaseDonnees::ChampsLus::valeur(int rang) const
{
    return valeurSqlite(sqlite3_column_value(m_instruction, rang));
}

QString BaseDonnees::ChampsLus::texte(int rang) const
{
    // Numbers go through QVariant and not through the engine's text: the real 3.0 reads "3" here,
    // where ajouteTexte and octets give "3.0".
    switch (sqlite3_column_type(m_instruction, rang)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB:
        return QString::fromUtf8(octets(rang));
    case SQLITE_NULL:
        return {};
    default:
        return valeur(rang).toString();
    }
}

bool BaseDonnees::ChampsLus::nul(int rang) const
{
    return sqlite3_value_type(sqlite3_column_value(m_instruction, rang)) == SQLITE_NULL;
}

// The view points into the engine's memory and holds only for the current row, so whatever must
// outlive the callback has to be copied. A null view stands for NULL; an empty text gives an empty
// view that is not null.
QByteArrayView BaseDonnees::ChampsLus::octets(int rang) const
{
    sqlite3_value* valeur = sqlite3_column_value(m_instruction, rang);
    const auto octets = reinterpret_cast<const char*>(sqlite3_value_text(valeur));
    return octets ? QByteArrayView(octets, sqlite3_value_bytes(valeur)) : QByteArrayView();
}

// A rank in ChampsLus is an index into `positions`, not a field position: with {4, 1}, rank 0 is
// field 4.
bool BaseDonnees::litColonnes(const QString& table, const QList<int>& positions,
                              const std::function<void(const ChampsLus&)>& ligne, QString* erreur)
{
    QStringList noms;
    for (int position : positions) {
        QString nom;
        if (!colonneExiste(table, position, nom, erreur))
            return false;
        if (!estIdentifiant(nom))
            return echec(erreur, QStringLiteral("Nom de colonne refusé : %1").arg(nom));
        noms << entreGuillemets(nom);
    }
    if (noms.isEmpty())
        return echec(erreur, QStringLiteral("Aucune colonne demandée dans la table %1.").arg(table));
    InstructionLocale instruction;
    if (!prepare(QStringLiteral("SELECT %1 FROM main.%2 ORDER BY rowid")
                     .arg(noms.join(QStringLiteral(", ")), entreGuillemets(table)),
                 instruction.adresse(), erreur))
        return false;
    // One object serves for the whole walk and shows the statement's current row, so the callback
    // must not keep it.
    const ChampsLus champs(instruction.get());
    // Holding the connection's (recursive) mutex makes the column values safe
    // to read directly, as lisSource does.
    sqlite3_mutex* verrou = sqlite3_db_mutex(m_base);
    sqlite3_mutex_enter(verrou);
    int rc;
    while ((rc = sqlite3_step(instruction.get())) == SQLITE_ROW)
        ligne(champs);
    sqlite3_mutex_leave(verrou);
    if (rc != SQLITE_DONE)
        return erreurMoteur(erreur, QStringLiteral("Lecture de la table %1").arg(table));
    return true;
}

bool BaseDonnees::compteLignes(const QString& table, qint64& nombre, QString* erreur)
{
    QStringList colonnes;
    if (!colonnesDe(table, colonnes, erreur))
        return false;
    return lisEntier(QStringLiteral("SELECT count(*) FROM main.%1").arg(entreGuillemets(table)), nombre,
                     erreur);
}

// Gives 0 for an empty table. Taken before rows are added, the key can serve as `apres` in
// remplaceNuls, which then leaves the earlier rows alone.
bool BaseDonnees::cleMaximale(const QString& table, qint64& cle, QString* erreur)
{
    QStringList colonnes;
    if (!colonnesDe(table, colonnes, erreur))
        return false;
    return lisEntier(
        QStringLiteral("SELECT coalesce(max(rowid), 0) FROM main.%1").arg(entreGuillemets(table)), cle,
        erreur);
}

bool BaseDonnees::remplaceNuls(const QString& table, int position, const QVariant& valeur, bool videAussi,
                               qint64 apres, QString* erreur)
{
    QString nom;
    if (!colonneExiste(table, position, nom, erreur))
        return false;
    const QString colonne = entreGuillemets(nom);
    QString condition = colonne + QStringLiteral(" IS NULL");
    if (videAussi)
        condition = QStringLiteral("(%1 OR %2 = '')").arg(condition, colonne);
    InstructionLocale instruction;
    if (!prepare(QStringLiteral("UPDATE main.%1 SET %2 = ? WHERE rowid > ? AND %3")
                     .arg(entreGuillemets(table), colonne, condition),
                 instruction.adresse(), erreur))
        return false;
    if (!lieValeur(instruction.get(), 1, valeur, erreur))
        return false;
    // Only rows with a greater rowid are changed. The parameters follow the text: the new value
    // first, then this limit. Finding no row to change is a success.
    sqlite3_bind_int64(instruction.get(), 2, apres);
    if (sqlite3_step(instruction.get()) != SQLITE_DONE)
        return erreurMoteur(erreur, QStringLiteral("Modification dans la table %1").arg(table));
    return true;
}

namespace {

const char* const NomFonctionModification = "nouvelle_valeur";

// What the function of modifieChampsSelon knows: the known texts by their
// bytes, with their values as the engine stores them, the bytes that read
// as the awaited text, and the call for everything else.
struct ValeursSelon
{
    // Keyed by UTF-8 bytes so that a stored value can be looked up without being decoded.
    QHash<QByteArray, ValeurMoteur> connues;
    QByteArray attendu;
    QByteArray attenduApresMarque;
    const std::function<QVariant(const QVariant&, const QVariant&)>* nouvelle = nullptr;
};

// The bytes of a text or a blob, which the program reads alike.
QByteArrayView octetsDe(sqlite3_value* valeur)
{
    // A null view means "neither text nor blob". An empty value must therefore give a view that is
    // empty but not null, as the last line ensures.
    const int type = sqlite3_value_type(valeur);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB)
        return {};
    const auto* texte = reinterpret_cast<const char*>(sqlite3_value_text(valeur));
    return texte ? QByteArrayView(texte, sqlite3_value_bytes(valeur)) : QByteArrayView("", 0);
}

void appelleSelon(sqlite3_context* contexte, int, sqlite3_value** arguments)
{
    const auto* selon = static_cast<const ValeursSelon*>(sqlite3_user_data(contexte));
    const QByteArrayView cible = octetsDe(arguments[1]);
    // The short way: the target holds the awaited text and the source value is known, so the
    // answer comes from the table. All other cases go to the program's function with both values.
    if (!cible.isNull() && (cible == selon->attendu || cible == selon->attenduApresMarque)) {
        const QByteArrayView source = octetsDe(arguments[0]);
        // fromRawData wraps the engine's bytes without copying them; the key is used for this
        // lookup alone.
        const auto connue = source.isNull() ? selon->connues.cend()
                                            : selon->connues.constFind(QByteArray::fromRawData(
                                                  source.data(), source.size()));
        if (connue != selon->connues.cend()) {
            resultatMoteur(contexte, *connue);
            return;
        }
    }
    resultatSqlite(contexte, (*selon->nouvelle)(valeurSqlite(arguments[0]), valeurSqlite(arguments[1])));
}

// A text of the program stands in the file as its UTF-8 bytes; reading
// drops a leading byte-order mark, so those bytes read back as the same text
// only when it has none. A text that does not read back is left to the call.
bool seRelitTelQuel(const QString& texte)
{
    // An unpaired surrogate has no UTF-8 form of its own and would come back as another character,
    // hence the validity test.
    return texte.isValidUtf16() && !texte.startsWith(QChar(0xFEFF));
}

} // namespace

bool BaseDonnees::modifieChampsSelon(const QList<ChampSelon>& champs, const QString& attendu,
                                     const QHash<QString, QVariant>& connues,
                                     const std::function<QVariant(const QVariant&, const QVariant&)>& nouvelle,
                                     QString* erreur)
{
    // The bytes that read as `attendu` are then its own and the same after a
    // byte-order mark, nothing else.
    if (attendu.isEmpty() || !seRelitTelQuel(attendu) || attendu.contains(QChar::ReplacementCharacter))
        return echec(erreur, QStringLiteral("Texte attendu refusé : %1").arg(attendu));
    // All names are resolved before the first UPDATE, so an unknown table or position stops the
    // call with no row changed.
    QList<QPair<QString, QString>> colonnes;
    for (const ChampSelon& c : champs) {
        QString nomCible, nomSource;
        if (!colonneExiste(c.table, c.cible, nomCible, erreur) ||
            !colonneExiste(c.table, c.source, nomSource, erreur))
            return false;
        colonnes.append({entreGuillemets(nomCible), entreGuillemets(nomSource)});
    }
    ValeursSelon selon;
    selon.connues.reserve(connues.size());
    // A key that does not read back is left out of the table; rows that hold such a text are
    // answered by the call to `nouvelle`.
    for (auto c = connues.cbegin(); c != connues.cend(); ++c)
        if (seRelitTelQuel(c.key()))
            selon.connues.insert(c.key().toUtf8(), versMoteur(c.value()));
    selon.attendu = attendu.toUtf8();
    selon.attenduApresMarque = QByteArray("\xEF\xBB\xBF") + selon.attendu;
    selon.nouvelle = &nouvelle;
    if (sqlite3_create_function_v2(m_base, NomFonctionModification, 2, SQLITE_UTF8, &selon, appelleSelon,
                                   nullptr, nullptr, nullptr) != SQLITE_OK)
        return erreurMoteur(erreur, QStringLiteral("Modification refusée"));
    // Each field has its own UPDATE and no transaction is opened here. A failure at the third
    // leaves the first two done, unless the caller runs this within enTransaction.
    bool ok = true;
    for (qsizetype i = 0; ok && i < champs.size(); ++i) {
        const auto& [cible, source] = colonnes.at(i);
        // Only the rows whose field reads as `attendu` are asked about: a
        // real reads as its shortest form, one the engine does not write.
        const QString valeur =
            QStringLiteral("%1(%2, %3)").arg(QLatin1String(NomFonctionModification), source, cible);
        InstructionLocale instruction;
        // The function stands in both SET and WHERE, so `nouvelle` may be asked twice for a row
        // and must answer the same both times. A null answer leaves the row as it is. The CASE
        // keeps the function from being called for rows that do not match.
        ok = prepare(QStringLiteral("UPDATE main.%1 SET %2 = %3 WHERE CASE WHEN CAST(%2 AS TEXT) IN (?1, ?2) "
                                    "OR typeof(%2) = 'real' THEN %3 IS NOT NULL ELSE 0 END")
                         .arg(entreGuillemets(champs.at(i).table), cible, valeur),
                     instruction.adresse(), erreur);
        if (ok) {
            // SQLITE_STATIC makes no copy: the bytes belong to `selon`, which outlives the
            // statement of each turn.
            sqlite3_bind_text(instruction.get(), 1, selon.attendu.constData(),
                              static_cast<int>(selon.attendu.size()), SQLITE_STATIC);
            sqlite3_bind_text(instruction.get(), 2, selon.attenduApresMarque.constData(),
                              static_cast<int>(selon.attenduApresMarque.size()), SQLITE_STATIC);
        }
        if (ok && sqlite3_step(instruction.get()) != SQLITE_DONE)
            ok = erreurMoteur(erreur, QStringLiteral("Modification dans la table %1").arg(champs.at(i).table));
    }
    // Reached after a failure too, since the loop ends through `ok` and not by a return: the
    // registered function must not outlast `selon`.
    sqlite3_create_function_v2(m_base, NomFonctionModification, 2, SQLITE_UTF8, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
    return ok;
}
