/*
 * Builds and reads SQLite files through the C interface, reporting trouble as test failures rather
 * than return values. Each public call opens its own connection and closes it before returning, so
 * no lock or open handle remains when the upgrade under test takes the file. Writers go through
 * Connexion::execute or bound inserts; readers share pourChaqueLigne, which hands each row to a
 * callback. The decrit functions turn the values read into text that keeps their types apart.
 */
#include "tests/upgrade/BasesAnciennes.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace BasesAnciennes {

namespace {

// Owns one SQLite handle for the length of a scope. A failed opening is reported but the object
// still exists, so the destructor also releases the handle that SQLite normally supplies with an
// error; closing a null one does nothing.
struct Connexion
{
    explicit Connexion(const QString& fichier, bool cree = false)
    {
        // Without cree, a missing file is a failure instead of a new empty database, so a mistyped
        // path shows up at once.
        const int drapeaux = SQLITE_OPEN_READWRITE | (cree ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(QFile::encodeName(fichier).constData(), &base, drapeaux, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << fichier.toStdString();
    }
    ~Connexion() { sqlite3_close(base); }
    void execute(const QString& sql)
    {
        char* message = nullptr;
        // Runs all the statements of the text in turn and stops at the first error; those before
        // it stay done unless a transaction is open.
        if (sqlite3_exec(base, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK)
            ADD_FAILURE() << sql.toStdString() << ": " << (message ? message : "");
        // SQLite allocated the message, so SQLite must free it; null is accepted.
        sqlite3_free(message);
    }
    sqlite3* base = nullptr;
};

// Column numbers start at 0. A blob falls in the default case and comes back null like a real
// NULL; brutes tells the two apart.
QVariant valeur(sqlite3_stmt* instruction, int colonne)
{
    switch (sqlite3_column_type(instruction, colonne)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(instruction, colonne)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(instruction, colonne));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(instruction, colonne))));
    default:
        return QVariant();
    }
}

// Calls f once per row with the statement placed on that row. f must copy what it needs, since the
// next step invalidates the column's text.
template <class F> void pourChaqueLigne(const QString& fichier, const QString& sql, F f)
{
    Connexion c(fichier);
    sqlite3_stmt* instruction = nullptr;
    if (sqlite3_prepare_v2(c.base, sql.toUtf8().constData(), -1, &instruction, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql.toStdString() << ": " << sqlite3_errmsg(c.base);
        return;
    }
    while (sqlite3_step(instruction) == SQLITE_ROW)
        f(instruction);
    // Must come before c is destroyed: sqlite3_close refuses to close a connection that still has
    // a statement.
    sqlite3_finalize(instruction);
}

} // namespace

void cree(const QString& fichier, const QString& schema)
{
    // An old file would keep its tables and make CREATE TABLE fail. That there is nothing to
    // remove is no error.
    QFile::remove(fichier);
    Connexion c(fichier, true);
    c.execute(schema);
}

void execute(const QString& fichier, const QString& sql)
{
    Connexion c(fichier);
    c.execute(sql);
}

// A row needs as many values as the table has columns. One transaction holds all the rows, which
// spares a disk write for each.
void ajoute(const QString& fichier, const QString& table, const QList<Ligne>& lignes)
{
    Connexion c(fichier);
    c.execute(QStringLiteral("BEGIN"));
    for (const Ligne& ligne : lignes) {
        // Three values give "?,?,?". The statement is built anew for each row, from that row's own
        // size.
        QStringList marques(ligne.size(), QStringLiteral("?"));
        const QString sql =
            QStringLiteral("INSERT INTO \"%1\" VALUES (%2)").arg(table, marques.join(QLatin1Char(',')));
        sqlite3_stmt* instruction = nullptr;
        // A failure leaves the function before COMMIT; closing the connection then rolls back the
        // rows already added.
        ASSERT_EQ(sqlite3_prepare_v2(c.base, sql.toUtf8().constData(), -1, &instruction, nullptr), SQLITE_OK)
            << sql.toStdString() << ": " << sqlite3_errmsg(c.base);
        for (int i = 0; i < ligne.size(); ++i) {
            const QVariant& v = ligne.at(i);
            // Null comes first: it would otherwise reach the last branch and be stored as the
            // integer 0. Parameters count from 1, hence i + 1.
            if (v.isNull())
                sqlite3_bind_null(instruction, i + 1);
            else if (v.typeId() == QMetaType::Double)
                sqlite3_bind_double(instruction, i + 1, v.toDouble());
            else if (v.typeId() == QMetaType::QString) {
                const QByteArray t = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, because t is gone before the
                // statement runs.
                sqlite3_bind_text(instruction, i + 1, t.constData(), static_cast<int>(t.size()),
                                  SQLITE_TRANSIENT);
            } else
                sqlite3_bind_int64(instruction, i + 1, v.toLongLong());
        }
        EXPECT_EQ(sqlite3_step(instruction), SQLITE_DONE) << sqlite3_errmsg(c.base);
        sqlite3_finalize(instruction);
    }
    c.execute(QStringLiteral("COMMIT"));
}

QList<Ligne> lignes(const QString& fichier, const QString& table)
{
    QList<Ligne> resultat;
    pourChaqueLigne(fichier, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table),
                    [&](sqlite3_stmt* i) {
                        Ligne ligne;
                        for (int c = 0; c < sqlite3_column_count(i); ++c)
                            ligne << valeur(i, c);
                        resultat << ligne;
                    });
    return resultat;
}

// For a table with an INTEGER PRIMARY KEY the rowid is that key, so gaps and renumbering show
// here.
QList<qint64> cles(const QString& fichier, const QString& table)
{
    QList<qint64> resultat;
    pourChaqueLigne(fichier, QStringLiteral("SELECT rowid FROM \"%1\" ORDER BY rowid").arg(table),
                    [&](sqlite3_stmt* i) { resultat << sqlite3_column_int64(i, 0); });
    return resultat;
}

QStringList tables(const QString& fichier)
{
    QStringList resultat;
    pourChaqueLigne(fichier,
                    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"),
                    [&](sqlite3_stmt* i) { resultat << valeur(i, 0).toString(); });
    return resultat;
}

// hex() takes a number through its text: the integer 14 gives "integer:3134".
QStringList brutes(const QString& fichier, const QString& table, const QString& colonne)
{
    QStringList resultat;
    pourChaqueLigne(fichier,
                    QStringLiteral("SELECT typeof(\"%1\") || ':' || hex(\"%1\") FROM \"%2\" ORDER BY rowid")
                        .arg(colonne, table),
                    [&](sqlite3_stmt* i) { resultat << valeur(i, 0).toString(); });
    return resultat;
}

// The integer 5 gives 5, the real 5.0 gives 5r and the text gives "5" in quotes. Reals keep six
// significant digits, so two that differ further on read alike.
QString decrit(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.typeId() == QMetaType::QString)
        return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble()) + QLatin1Char('r');
    return v.toString();
}

QString decrit(const Ligne& ligne)
{
    QStringList parts;
    for (const QVariant& v : ligne)
        parts << decrit(v);
    return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace BasesAnciennes
