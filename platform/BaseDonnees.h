#pragma once

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A data connection to one database file, bound to one record source at a
// time: a whole table, or the rows of one table that satisfy a few equalities.
//
// - The file must exist: opening never creates a database.
// - Several workstations may share the file: rollback journal, and no lock
//   is held between two calls (the rows of a source are read whole when it
//   is bound). A call that finds the file locked by another waits for it at
//   most DelaiOccupationMs of wall-clock time (setDelaiOccupation for
//   tests), then fails with a message naming the file and the wait.
// - Rows come in stored order (rowid order); fields are addressed by position
//   (0 = the first column of the table).
// - A null field reads as a null QVariant and a null written stays null.
// - Texts are compared without regard to letter case, Unicode-aware
//   (é = É, e ≠ é); values are always bound parameters; table and column names
//   are checked against the file's own schema before they reach any SQL.
// - A bool written is stored as the Jet engine stores it: -1 true, 0 false.
class BaseDonnees
{
public:
    // One condition of a query: the column equals the value.
    struct Egalite
    {
        QString colonne;
        QVariant valeur;
    };
    // A query keeps the rows that satisfy every equality of at least one group.
    using Groupe = QList<Egalite>;

    BaseDonnees();
    ~BaseDonnees();
    BaseDonnees(const BaseDonnees&) = delete;
    BaseDonnees& operator=(const BaseDonnees&) = delete;

    // --- The file ---

    // Opens an existing database file, read-write, shared. Closes the previous
    // one first. Fails for a missing file, a folder, or a file that is not a
    // database, and then creates nothing.
    bool ouvre(const QString& chemin, QString* erreur = nullptr);
    void ferme();
    bool estOuverte() const { return m_base != nullptr; }
    QString fichier() const { return m_fichier; }

    // For a file that no one else uses until it takes another's place: its
    // transactions keep their undo in memory and do not wait for the disk,
    // a rollback still undoes them. Whoever fills it flushes it afterwards.
    bool ecritureDeTravail(QString* erreur = nullptr);

    // Names of every table of the file, the engine's own included.
    bool listeTables(QStringList& noms, QString* erreur = nullptr);

    // Where the file's rows stand for this connection. It is no longer the
    // same once rows may have changed, through this connection (whether the
    // change was kept or undone) or through another one (another
    // workstation) that committed, and once the connection was opened again:
    // what was read from the file holds while it stays the same.
    struct EtatDonnees
    {
        qint64 ouverture = 0;
        qint64 versionFichier = 0;
        qint64 changements = 0;
        bool operator==(const EtatDonnees&) const = default;
    };
    bool etatDonnees(EtatDonnees& etat, QString* erreur = nullptr);

    // --- Binding a source (replaces the previous one; puts the connection
    // on the first row, or on no row when there is none) ---

    bool lieTable(const QString& table, QString* erreur = nullptr);
    bool lieRequete(const QString& table, const QString& colonne, const QVariant& valeur,
                    QString* erreur = nullptr);
    bool lieRequete(const QString& table, const QList<Groupe>& groupes, QString* erreur = nullptr);
    // Reads the bound source again and goes back to its first row.
    bool rafraichit(QString* erreur = nullptr);
    QString table() const { return m_table; }

    // --- Moving ---

    int nombre() const { return m_nombreVivantes; }
    bool aDesLignes() const { return m_nombreVivantes > 0; }
    void premier();
    void dernier();
    void suivant();
    void precedent();
    bool finDesLignes() const;   // past the last row (or no row)
    bool debutDesLignes() const; // before the first row (or no row)
    // On a row that can be read (not past either end, not just deleted).
    bool surUneLigne() const;

    // --- Fields of the current row ---

    int nombreChamps() const { return static_cast<int>(m_colonnes.size()); }
    QString nomChamp(int position) const;
    // Null QVariant for a null field, and when there is no current row.
    QVariant champ(int position) const;

    // --- Changing rows, one at a time ---

    // Starts a new row: its fields are null until written; the fields not
    // written get the table's defaults when it is stored.
    bool ajoute(QString* erreur = nullptr);
    // Starts editing the current row.
    bool modifie(QString* erreur = nullptr);
    bool ecritChamp(int position, const QVariant& valeur, QString* erreur = nullptr);
    // Stores the row being added or edited. An added row joins the end of the
    // source; the current row stays the one it was.
    bool enregistre(QString* erreur = nullptr);
    void annuleEdition();
    bool enEdition() const { return m_edition != Edition::Aucune; }
    // Deletes the current row; the connection then stands on no row until it
    // moves (the next row is that after the deleted one).
    bool supprime(QString* erreur = nullptr);
    // The rowid given to the last row added (the key of a table whose key the
    // database gives); 0 before any.
    qint64 derniereCle() const { return m_derniereCle; }

    // --- Several rows at once ---

    // Runs the steps in one transaction: all their writes are kept when they
    // return true, none when they return false or a step fails. Inside an
    // open transaction the steps just run.
    bool enTransaction(const std::function<bool(QString*)>& etapes, QString* erreur = nullptr);

    // The fields of one row that litColonnes reads, by their rank among the
    // positions asked for.
    class ChampsLus
    {
    public:
        // Appends `avant`, then the field's text (nothing for a null field),
        // to `cible`: a long list keeps its texts in one string.
        void ajouteTexte(int rang, QString& cible, QStringView avant = {}) const;
        qint64 entier(int rang) const;
        // The field as champ() gives it.
        QVariant valeur(int rang) const;
        // The field as valeur(rang).toString() gives it, a text or a blob
        // read straight from its bytes.
        QString texte(int rang) const;
        bool nul(int rang) const;
        // The field's bytes as the file holds them (UTF-8 for a text); valid
        // until the next row.
        QByteArrayView octets(int rang) const;

    private:
        friend class BaseDonnees;
        explicit ChampsLus(sqlite3_stmt* instruction) : m_instruction(instruction) {}
        sqlite3_stmt* m_instruction;
        mutable QStringDecoder m_utf8{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
    };
    // Reads the fields at `positions` of every row of a table, in stored
    // order, in one query and without binding the table: the bound source
    // stays as it was. For the long lists that show a field or two of each
    // row. A failure leaves some rows given.
    bool litColonnes(const QString& table, const QList<int>& positions,
                     const std::function<void(const ChampsLus&)>& ligne, QString* erreur = nullptr);

    // --- Whole tables from another file (the database upgrade) ---

    // Makes another database file readable through this connection, never
    // written: its tables are the source of copieDepuisSource. Must run
    // outside a transaction; replaces a previous source.
    bool attacheSource(const QString& chemin, QString* erreur = nullptr);
    void detacheSource();
    // The source has a table of exactly that name, letter case aside; its
    // name as stored and its column names by position.
    bool tableSource(const QString& table, bool& existe, QStringList* colonnes = nullptr,
                     QString* erreur = nullptr);
    // How copieDepuisSource fills one column: a null (and an empty text,
    // when videAussi) becomes siNul when that is not null; a converted
    // column receives conversion(position, source value) first; an omitted
    // one receives null.
    struct ColonneCopiee
    {
        QVariant siNul;
        bool videAussi = false;
        bool convertie = false;
        // Nothing is copied: the column's default, or a new key.
        bool omise = false;
    };
    // Appends the rows of the source's table to the table of the same name, in
    // stored order: column i of the source goes to column i for every column
    // of `colonnes` that both tables have; the other columns get their
    // defaults. The number of rows added goes to `ajoutees`. The conversion
    // depends on the position and the value alone: it is asked once for
    // each value met in a column.
    bool copieDepuisSource(const QString& table, const QList<ColonneCopiee>& colonnes,
                           const std::function<QVariant(int, const QVariant&)>& conversion, qint64& ajoutees,
                           QString* erreur = nullptr);
    // Rows in a table of this file.
    bool compteLignes(const QString& table, qint64& nombre, QString* erreur = nullptr);
    // The highest rowid of a table of this file (0 when it is empty).
    bool cleMaximale(const QString& table, qint64& cle, QString* erreur = nullptr);
    // In the rows whose rowid is above `apres`, a null in the column (and an
    // empty text, when `videAussi`) becomes `valeur`.
    bool remplaceNuls(const QString& table, int position, const QVariant& valeur, bool videAussi,
                      qint64 apres, QString* erreur = nullptr);
    // One column that modifieChampsSelon changes: column `cible` of `table`,
    // from column `source` of the same row.
    struct ChampSelon
    {
        QString table;
        int cible = 0;
        int source = 0;
    };
    // In the rows whose column `cible` reads as the text `attendu`, column
    // `cible` becomes nouvelle(column `source`, column `cible`) wherever that
    // is not null. `connues` gives beforehand what `nouvelle` gives a row
    // whose `source` reads as one of its texts (a null: the row stays as it
    // is): those rows are looked up by their bytes, and `nouvelle` is asked
    // only about the others. One statement per table.
    bool modifieChampsSelon(const QList<ChampSelon>& champs, const QString& attendu,
                            const QHash<QString, QVariant>& connues,
                            const std::function<QVariant(const QVariant&, const QVariant&)>& nouvelle,
                            QString* erreur = nullptr);

    // The longest wait for a lock another connection holds, in milliseconds:
    // long enough for another workstation's single-row write or a
    // whole-table rewrite in one transaction; short enough that a dead lock
    // holder shows.
    static constexpr int DelaiOccupationMs = 10000;
    // For tests: a shorter wait.
    void setDelaiOccupation(int millisecondes) { m_delaiOccupationMs = millisecondes; }

    // Test hook: after `ecritures` more stores or deletes, each write fails.
    // A negative count turns the failure off.
    void echoueApres(int ecritures) { m_ecrituresAvantPanne = ecritures; }

    QString derniereErreur() const { return m_derniereErreur; }

private:
    enum class Edition { Aucune, Ajout, Modification };
    // One field read from the file: a whole number, the bits of a real, or
    // where its bytes start in m_octets for a text or a blob.
    struct Cellule
    {
        qint64 valeur = 0;
        qint32 longueur = 0;
        qint32 type = 0; // the engine's storage class (5 = null)
    };
    struct Ligne
    {
        qint64 rowid = 0;
        qsizetype premiereCellule = 0;
        bool supprimee = false;
    };

    bool echec(QString* erreur, const QString& texte);
    // The engine's busy handler: waits for the lock in short pauses up to
    // the bound, measured on the clock (not as the sum of its pauses).
    static int attendVerrou(void* base, int appels);
    bool erreurMoteur(QString* erreur, const QString& contexte);
    bool colonnesDe(const QString& table, QStringList& colonnes, QString* erreur);
    // The column names that a table_info pragma gives.
    bool lisNomsColonnes(const QString& pragma, const QString& contexte, QStringList& noms, QString* erreur);
    bool prepare(const QString& sql, sqlite3_stmt** instruction, QString* erreur);
    bool lieValeur(sqlite3_stmt* instruction, int indice, const QVariant& valeur, QString* erreur);
    bool executeSimple(const QString& sql, QString* erreur);
    bool lisEntier(const QString& sql, qint64& valeur, QString* erreur);
    // The source's table of that name, letter case aside, as stored; "" when absent.
    bool chercheTableSource(const QString& table, QString& stocke, QString* erreur);
    bool colonneExiste(const QString& table, int position, QString& nom, QString* erreur);
    bool lisSource(QString* erreur);
    void videSource();
    void lisCellules(sqlite3_stmt* instruction, int premiereColonne);
    bool relisLigne(qint64 rowid, qsizetype indiceLigne, QString* erreur);
    bool panneSimulee(QString* erreur);
    QVariant valeurDe(const Cellule& cellule) const;

    sqlite3* m_base = nullptr;
    // The number of this opening among all, and the statement that asks
    // the file's version, prepared once per opening.
    qint64 m_ouverture = 0;
    sqlite3_stmt* m_versionFichier = nullptr;
    QString m_nomConnexion;
    QString m_fichier;
    QHash<QString, QStringList> m_colonnesParTable;
    bool m_sourceAttachee = false;

    // The bound source: its table, its WHERE text (built from checked column
    // names only) and the values bound to it.
    QString m_table;
    QStringList m_colonnes;
    QString m_condition;
    QVariantList m_parametres;

    QList<Ligne> m_lignes;
    QList<Cellule> m_cellules;
    std::vector<char> m_octets;
    qsizetype m_position = -1; // index in m_lignes; -1 before the first, size() past the last
    int m_nombreVivantes = 0;

    Edition m_edition = Edition::Aucune;
    QVariantList m_tampon;
    QList<bool> m_ecrits;

    qint64 m_derniereCle = 0;
    int m_ecrituresAvantPanne = -1;
    int m_delaiOccupationMs = DelaiOccupationMs;
    QElapsedTimer m_attenteVerrou;
    // The last wait for a lock ended at the bound.
    bool m_attenteDepassee = false;
    QString m_derniereErreur;
};
