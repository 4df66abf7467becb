#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Databases as earlier versions of the program wrote them, made with the
// engine's own interface (not through the program), and read back the same way.
namespace BasesAnciennes {

using Ligne = QVariantList;

// Creates the file (replacing it) and runs the statements.
void cree(const QString& fichier, const QString& schema);
// Adds rows to a table; each value is bound as it is (QVariant() for null,
// qlonglong, double, QString).
void ajoute(const QString& fichier, const QString& table, const QList<Ligne>& lignes);
void execute(const QString& fichier, const QString& sql);

// Every row of a table in rowid order, values as stored (integer, real, text, null).
QList<Ligne> lignes(const QString& fichier, const QString& table);
// The rowids of a table, in order.
QList<qint64> cles(const QString& fichier, const QString& table);
QStringList tables(const QString& fichier);
// The values of one column of a table in rowid order, each as its storage
// class and its bytes in hexadecimal ("text:3031", "blob:30", "null:"), so
// that two values that read alike are told apart.
QStringList brutes(const QString& fichier, const QString& table, const QString& colonne);

// One value, for a readable failure.
QString decrit(const QVariant& valeur);
QString decrit(const Ligne& ligne);

} // namespace BasesAnciennes
