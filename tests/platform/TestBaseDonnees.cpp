/*
 * Runs the database class on real SQLite files and checks what it leaves behind, as seen by the
 * same connection, by a second one and by other processes. copieModele duplicates the delivered
 * template into a temporary folder, so writes go to the copy. The calls follow one pattern:
 * lieTable or lieRequete binds a source and stands on its first row, premier, suivant, precedent
 * and dernier move, champ reads, and ajoute or modifie opens an edit that ecritChamp fills and
 * enregistre stores. Moving away before enregistre loses the edit. The last two tests work as a
 * pair: one starts this same executable four times to run the other.
 */
#include "platform/BaseDonnees.h"
#include "tests/support/DossierTemporaire.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The drug-and-patient template as the build delivers it: a real file with
// tables of both kinds (a key given by the database, plain rowid tables).
const QString Modele = QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Medoc.mdb");

// Columns of the two tables used here (positions as in the template).
constexpr int NomMed = 5;
// Titre and Posologie are positions in Biblio, while NomMed above is a position in BddMed.
constexpr int Titre = 0;
constexpr int Posologie = 1;

QString copieModele(const DossierTemporaire& dossier, const QString& nom = QStringLiteral("Medoc.mdb"))
{
    const QString chemin = dossier.fichier(nom);
    // The name may contain a folder, as in the test on special characters, and QFile::copy does
    // not create folders.
    QDir().mkpath(QFileInfo(chemin).path());
    if (!QFile::copy(Modele, chemin))
        ADD_FAILURE() << "modèle introuvable : " << Modele.toStdString();
    // QFile::copy carries the permissions over, so a read-only template would give a read-only
    // copy that no test could write to.
    QFile::setPermissions(chemin, QFile::ReadOwner | QFile::WriteOwner);
    return chemin;
}

bool ajouteBiblio(BaseDonnees& base, const QVariant& titre, const QVariant& posologie)
{
    QString erreur;
    // The chain stops at the first step that fails, so erreur holds the message of that step. Note
    // that it binds the whole of Biblio: a query bound before the call is no longer the current
    // source afterwards.
    const bool ok = base.lieTable("Biblio", &erreur) && base.ajoute(&erreur) &&
                    base.ecritChamp(Titre, titre, &erreur) &&
                    base.ecritChamp(Posologie, posologie, &erreur) && base.enregistre(&erreur);
    EXPECT_TRUE(ok) << erreur.toStdString();
    return ok;
}

// Every value of one column of the bound source, in the order the
// connection walks it.
QStringList colonne(BaseDonnees& base, int position)
{
    QStringList valeurs;
    // Starts from the first row wherever the connection stood, and leaves it past the last one. A
    // caller that wants a current row again has to move or bind.
    for (base.premier(); !base.finDesLignes(); base.suivant())
        valeurs << base.champ(position).toString();
    return valeurs;
}

QStringList titresBiblio(BaseDonnees& base)
{
    // Binds anew before reading, so rows written by another connection are seen; colonne alone
    // reads the source already bound.
    EXPECT_TRUE(base.lieTable("Biblio"));
    return colonne(base, Titre);
}

struct BaseOuverte
{
    // The order of the members matters: chemin is computed from dossier, and base, declared last,
    // is destroyed first, so the connection is closed before the folder object goes.
    DossierTemporaire dossier;
    QString chemin = copieModele(dossier);
    BaseDonnees base;
    BaseOuverte()
    {
        QString erreur;
        // EXPECT rather than ASSERT, because the fatal form returns from the function and does not
        // compile in a constructor.
        EXPECT_TRUE(base.ouvre(chemin, &erreur)) << erreur.toStdString();
    }
};

} // namespace

// --- Opening ---

TEST(BaseDonnees, OuvrirCeQuiNEstPasUneBaseEchoueSansRienCreerNiToucher)
{
    DossierTemporaire dossier;
    const QByteArray texte = "ceci n'est pas une base\r\n";
    const struct
    {
        const char* nom;
        QString chemin;
        std::optional<QByteArray> contenu; // empty: the path must stay missing (or a folder)
    } cas[] = {
        {"fichier absent", dossier.fichier("Absent/Medoc.mdb"), std::nullopt},
        {"fichier absent dans un dossier existant", dossier.fichier("Medoc.mdb"), std::nullopt},
        {"un dossier", dossier.chemin(), std::nullopt},
        {"fichier vide", dossier.ecrit("Vide.mdb", QByteArray()), QByteArray()},
        {"fichier texte", dossier.ecrit("Texte.mdb", texte), texte},
    };
    for (const auto& c : cas) {
        // SQLite left to itself creates a missing file when it opens one, and takes an empty file
        // for a new base. The listing taken before the call is compared with the one after it, to
        // show that neither a base nor a side file appeared.
        const QStringList avant = QDir(dossier.chemin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        BaseDonnees base;
        QString erreur;
        EXPECT_FALSE(base.ouvre(c.chemin, &erreur)) << c.nom;
        EXPECT_FALSE(erreur.isEmpty()) << c.nom;
        EXPECT_FALSE(base.estOuverte()) << c.nom;
        // A failed opening leaves an object that can still be called and that refuses to bind.
        EXPECT_FALSE(base.lieTable("Biblio")) << c.nom;
        EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), avant) << c.nom;
        if (c.contenu) {
            EXPECT_EQ(DossierTemporaire::lit(c.chemin), *c.contenu) << c.nom;
        }
    }
    // The first case names a folder that does not exist either; opening must not create it on the
    // way to the file.
    EXPECT_FALSE(QFileInfo::exists(dossier.fichier("Absent")));
}

TEST(BaseDonnees, UnCheminAuxCaracteresSpeciauxDesigneBienLeFichier)
{
    // "?", "#" and "%" mean something in a URI; the file must still be this one.
    DossierTemporaire dossier;
    const QString chemin = copieModele(dossier, QStringLiteral("Dr Élise d'Hôte #1 ?100%/Medoc.mdb"));
    {
        // The inner block closes this connection before the next one opens, so the title is read
        // back from the file and the listing below shows what remains after closing.
        BaseDonnees base;
        QString erreur;
        ASSERT_TRUE(base.ouvre(chemin, &erreur)) << erreur.toStdString();
        ajouteBiblio(base, QStringLiteral("ASPIRINE"), QStringLiteral("1 cp"));
    }
    BaseDonnees relue;
    ASSERT_TRUE(relue.ouvre(chemin));
    EXPECT_EQ(titresBiblio(relue), QStringList{"ASPIRINE"});
    // Nothing else appeared anywhere (no journal left, no other file).
    EXPECT_EQ(QDir(QFileInfo(chemin).path()).entryList(QDir::Files), QStringList{"Medoc.mdb"});
    // Only the folder with the special characters may be here. A path cut at its "#" or "?" would
    // have left a second entry beside it.
    EXPECT_EQ(QDir(dossier.chemin()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
}

TEST(BaseDonnees, UneBaseEnJournalWalRepasseEnJournalClassique)
{
    // A write-ahead log needs shared memory, which a base on a server
    // folder cannot offer: the file must come back to the rollback journal.
    DossierTemporaire dossier;
    const QString chemin = copieModele(dossier);
    QByteArray octets = DossierTemporaire::lit(chemin);
    octets[18] = 2; // file format versions: 2 = WAL
    octets[19] = 2;
    // Written back under the same name, so chemin now designates a base whose header announces a
    // write-ahead log.
    dossier.ecrit("Medoc.mdb", octets);

    BaseDonnees base;
    QString erreur;
    ASSERT_TRUE(base.ouvre(chemin, &erreur)) << erreur.toStdString();
    ajouteBiblio(base, QStringLiteral("A"), QStringLiteral("a"));
    // Closed before the bytes are read, so that they are the final state of the file. The row
    // added just before shows that the base takes writes after the change of journal.
    base.ferme();
    const QByteArray apres = DossierTemporaire::lit(chemin);
    EXPECT_EQ(int(apres[18]), 1);
    EXPECT_EQ(int(apres[19]), 1);
    EXPECT_FALSE(QFileInfo::exists(chemin + "-wal"));
}

TEST(BaseDonnees, ChaqueConnexionASonNomEtLeRendEnFermant)
{
    DossierTemporaire dossier;
    const QString chemin = copieModele(dossier);
    // Connection names are global to the process in Qt. The counts are taken relative to this
    // list, since other code in the same run may hold connections.
    const QStringList avant = QSqlDatabase::connectionNames();
    {
        auto a = std::make_unique<BaseDonnees>();
        auto b = std::make_unique<BaseDonnees>();
        ASSERT_TRUE(a->ouvre(chemin));
        ASSERT_TRUE(b->ouvre(chemin));
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), avant.size() + 2);
        // Reopening replaces the connection rather than adding one.
        ASSERT_TRUE(a->ouvre(chemin));
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), avant.size() + 2);
        ajouteBiblio(*a, QStringLiteral("vu par b"), QVariant());
        // Read through the other object: both connections are open on the same file, and the
        // second sees the row without being reopened.
        EXPECT_EQ(titresBiblio(*b), QStringList{"vu par b"});
    }
    // Both objects were destroyed at the end of the block, and their names must have gone with
    // them.
    EXPECT_EQ(QSqlDatabase::connectionNames(), avant);
}

// --- Sources and rows ---

TEST(BaseDonnees, LesLignesRestentDansLOrdreDeStockageApresSuppressionsEtAjouts)
{
    BaseOuverte b;
    for (const char* titre : {"A", "B", "C", "D", "E"})
        ajouteBiblio(b.base, QString::fromLatin1(titre), QVariant());
    // Delete the first, one inside and the last (whose place a new row might take).
    for (const char* titre : {"A", "C", "E"}) {
        ASSERT_TRUE(b.base.lieRequete("Biblio", "Titre", QString::fromLatin1(titre)));
        ASSERT_TRUE(b.base.supprime());
    }
    // SQLite normally gives a new row of a plain table the highest rowid plus one. With E deleted,
    // D holds the highest, so F can take the number E had; the places of A and C, lower down, are
    // not filled. Hence B, D, F, G.
    ajouteBiblio(b.base, QStringLiteral("F"), QVariant());
    ajouteBiblio(b.base, QStringLiteral("G"), QVariant());
    EXPECT_EQ(titresBiblio(b.base), (QStringList{"B", "D", "F", "G"}));

    // Walking backwards gives the same rows reversed.
    QStringList aRebours;
    for (b.base.dernier(); !b.base.debutDesLignes(); b.base.precedent())
        aRebours << b.base.champ(Titre).toString();
    EXPECT_EQ(aRebours, (QStringList{"G", "F", "D", "B"}));
}

// A few columns of every row, read in stored order without touching the
// bound source; only columns of the file's schema are asked.
TEST(BaseDonnees, QuelquesColonnesDeToutesLesLignesSansLierLaTable)
{
    BaseOuverte b;
    ajouteBiblio(b.base, QString::fromUtf8("Éloïse « 2 »"), QStringLiteral("1 cp"));
    ajouteBiblio(b.base, QStringLiteral("A"), QVariant());
    ajouteBiblio(b.base, QVariant(), QString::fromUtf8("½ cp € ✓"));
    ajouteBiblio(b.base, QStringLiteral(""), QStringLiteral(""));
    // Binds a source of a single row on purpose. The checks after the reading find this row still
    // current, which they could not if litColonnes used the bound source.
    ASSERT_TRUE(b.base.lieRequete("Biblio", "Titre", QStringLiteral("A")));
    QStringList lues;
    QStringList precedes;
    QList<QByteArray> octets;
    QList<bool> nuls;
    QString erreur;
    // Inside the callback an index is a position in the list asked for, not in the table: with
    // {Posologie, Titre}, 0 is the dosage and 1 the title.
    ASSERT_TRUE(b.base.litColonnes(
        "Biblio", {Posologie, Titre},
        [&](const BaseDonnees::ChampsLus& ligne) {
            QString t = QStringLiteral("[");
            ligne.ajouteTexte(0, t);
            t += QStringLiteral("|");
            ligne.ajouteTexte(1, t);
            lues << t + QStringLiteral("]");
            // What comes before the text is there for a missing one too.
            QString p = QStringLiteral("<");
            ligne.ajouteTexte(1, p, u"  ");
            precedes << p;
            // toByteArray makes a copy, so what is kept does not depend on the row once the
            // callback has returned.
            octets << ligne.octets(1).toByteArray();
            nuls << ligne.nul(1);
        },
        &erreur))
        << erreur.toStdString();
    EXPECT_EQ(lues, (QStringList{QString::fromUtf8("[1 cp|Éloïse « 2 »]"), QStringLiteral("[|A]"),
                                 QString::fromUtf8("[½ cp € ✓|]"), QStringLiteral("[|]")}));
    EXPECT_EQ(precedes, (QStringList{QString::fromUtf8("<  Éloïse « 2 »"), QStringLiteral("<  A"),
                                     QStringLiteral("<  "), QStringLiteral("<  ")}));
    // The bytes as stored; a missing value and an empty text told apart.
    EXPECT_EQ(octets, (QList<QByteArray>{"Éloïse « 2 »", "A", "", ""}));
    EXPECT_EQ(nuls, (QList<bool>{false, false, true, false}));
    // The bound source is as it was.
    EXPECT_EQ(b.base.nombre(), 1);
    EXPECT_EQ(b.base.champ(Titre).toString(), QStringLiteral("A"));

    // Each field as the bound table gives it: a null stays apart from "".
    ajouteBiblio(b.base, QStringLiteral(""), 12);
    QList<QVariant> valeurs, champs;
    ASSERT_TRUE(b.base.litColonnes(
        "Biblio", {Titre, Posologie},
        [&valeurs](const BaseDonnees::ChampsLus& ligne) { valeurs << ligne.valeur(0) << ligne.valeur(1); },
        &erreur));
    ASSERT_TRUE(b.base.lieTable("Biblio"));
    for (b.base.premier(); !b.base.finDesLignes(); b.base.suivant())
        champs << b.base.champ(Titre) << b.base.champ(Posologie);
    // Five rows of two fields, title first: index 4 is the title of the third row, which is null,
    // 8 the empty title of the fifth, and 9 its dosage.
    ASSERT_EQ(valeurs.size(), 10);
    EXPECT_EQ(valeurs, champs);
    EXPECT_TRUE(valeurs.at(4).isNull());
    EXPECT_FALSE(valeurs.at(8).isNull());
    // Types are compared apart, because two variants holding numbers of different types can
    // compare equal.
    EXPECT_EQ(valeurs.at(9).typeId(), champs.at(9).typeId());

    const auto rien = [](const BaseDonnees::ChampsLus&) {};
    // Three refusals: a position the table does not have, a name with a quote in it, and an empty
    // list of columns.
    EXPECT_FALSE(b.base.litColonnes("Biblio", {99}, rien, &erreur));
    EXPECT_FALSE(b.base.litColonnes("Biblio\" --", {0}, rien, &erreur));
    EXPECT_FALSE(b.base.litColonnes("Biblio", {}, rien, &erreur));
}

TEST(BaseDonnees, LierUneSourceRemplaceLaPrecedenteEtSePlaceSurSaPremiereLigne)
{
    BaseOuverte b;
    ajouteBiblio(b.base, QStringLiteral("premier"), QVariant());
    ajouteBiblio(b.base, QStringLiteral("second"), QVariant());

    ASSERT_TRUE(b.base.lieTable("Biblio"));
    // Leaves the first row, so that standing on it after the second binding proves that binding
    // moves there.
    b.base.suivant();
    ASSERT_TRUE(b.base.lieTable("Biblio"));
    EXPECT_EQ(b.base.champ(Titre).toString(), "premier");
    EXPECT_EQ(b.base.nombre(), 2);

    // A query with no row: on no row, both ends reached.
    ASSERT_TRUE(b.base.lieRequete("Biblio", "Titre", QStringLiteral("aucun")));
    EXPECT_FALSE(b.base.aDesLignes());
    EXPECT_FALSE(b.base.surUneLigne());
    EXPECT_TRUE(b.base.finDesLignes());
    EXPECT_TRUE(b.base.debutDesLignes());
    // With no current row, champ gives a null value.
    EXPECT_TRUE(b.base.champ(Titre).isNull());

    // A refused source leaves nothing of the previous one behind.
    ASSERT_TRUE(b.base.lieTable("Biblio"));
    EXPECT_FALSE(b.base.lieTable("TableAbsente"));
    EXPECT_FALSE(b.base.aDesLignes());
    EXPECT_TRUE(b.base.table().isEmpty());
    EXPECT_FALSE(b.base.ajoute());
}

TEST(BaseDonnees, LesNomsQuiNeViennentPasDuSchemaSontRefuses)
{
    BaseOuverte b;
    ajouteBiblio(b.base, QStringLiteral("témoin"), QVariant());
    const struct
    {
        QString table;
        QString colonne;
    } cas[] = {
        {"Biblio; DROP TABLE Biblio", "Titre"},
        {"Biblio\" WHERE 1 --", "Titre"},
        {"sqlite_master", "name; DROP TABLE Biblio"},
        {"Biblio", "Titre = Titre OR 1 = 1 OR Titre"},
        {"Biblio", "ColonneAbsente"},
        {"", "Titre"},
    };
    for (const auto& c : cas) {
        QString erreur;
        EXPECT_FALSE(b.base.lieRequete(c.table, c.colonne, QStringLiteral("x"), &erreur))
            << c.table.toStdString() << " / " << c.colonne.toStdString();
        EXPECT_FALSE(erreur.isEmpty());
        // A refusal also drops the source bound before, which is why the last check binds Biblio
        // again. Finding the one title there shows that the table was neither dropped nor changed.
        EXPECT_FALSE(b.base.aDesLignes());
    }
    EXPECT_EQ(titresBiblio(b.base), QStringList{"témoin"});
}

TEST(BaseDonnees, LesTextesSontComparesSansEgardALaCasseMaisAvecLesAccents)
{
    BaseOuverte b;
    const QStringList stockes = {"ÉCOLE",      "ecole",           "Œdème",
                                 "L'ASPIRINE", "dit \"doux\"",    "'; DROP TABLE Biblio; --",
                                 "ASPIRINE",   "aspirine du soir"};
    for (const QString& titre : stockes)
        ajouteBiblio(b.base, titre, QVariant());

    // Each search lists every row it must find, so a match too many fails as well as one missing.
    // SQLite's own NOCASE folds only ASCII letters and would not bring "école" to "ÉCOLE". The
    // whole value has to match: "Aspirine" does not find "aspirine du soir", a trailing space
    // counts, and "%" is an ordinary character.
    const struct
    {
        QString cherche;
        QStringList trouves;
    } cas[] = {
        {"école", {"ÉCOLE"}},
        {"École", {"ÉCOLE"}},
        {"ECOLE", {"ecole"}},
        {"œDÈME", {"Œdème"}},
        {"oedeme", {}},
        {"l'aspirine", {"L'ASPIRINE"}},
        {"DIT \"DOUX\"", {"dit \"doux\""}},
        {"'; drop table biblio; --", {"'; DROP TABLE Biblio; --"}},
        {"Aspirine", {"ASPIRINE"}},
        {"aspirine ", {}},
        {"%", {}},
        {"", {}},
    };
    for (const auto& c : cas) {
        ASSERT_TRUE(b.base.lieRequete("Biblio", "Titre", c.cherche)) << c.cherche.toStdString();
        EXPECT_EQ(colonne(b.base, Titre), c.trouves) << c.cherche.toStdString();
    }
    EXPECT_EQ(titresBiblio(b.base), stockes);
}

TEST(BaseDonnees, UneRequeteGardeLesLignesDUnDesGroupesDEgalites)
{
    // The shape of the memorised-prescription selections: a title, and either
    // this patient or the general mark.
    BaseOuverte b;
    const struct
    {
        const char* titre;
        const char* patient;
        const char* naissance;
    } lignes[] = {
        {"Angine", "Madame  DUPONT  Anne", "02/03/1950"},
        {"Angine", "*", "0"},
        {"Angine", "Madame  DUPONT  Anne", "01/01/1990"},
        {"Angine", "Monsieur  MARTIN  Paul", "02/03/1950"},
        {"Otite", "*", "0"},
        {"ANGINE", "madame  dupont  anne", "02/03/1950"},
    };
    for (const auto& l : lignes) {
        ASSERT_TRUE(b.base.lieTable("ListeOrdos"));
        ASSERT_TRUE(b.base.ajoute());
        b.base.ecritChamp(0, QString::fromUtf8(l.titre));
        b.base.ecritChamp(1, QString::fromUtf8(l.patient));
        b.base.ecritChamp(2, 0);
        b.base.ecritChamp(3, QString::fromUtf8(l.naissance));
        ASSERT_TRUE(b.base.enregistre());
    }
    using E = BaseDonnees::Egalite;
    // The equalities of a group must all hold, and a row is kept when one of the groups holds. Row
    // 1 passes by the first group and row 2 by the second; row 3 fails on the birth date, row 4 on
    // the patient and row 5 on the title; row 6 passes by the first group, as case does not count.
    // The result follows the stored order, not the order of the groups.
    const QList<BaseDonnees::Groupe> selection = {
        {E{"Titre", QStringLiteral("angine")}, E{"NomPatient", QStringLiteral("Madame  DUPONT  Anne")},
         E{"Datenais", QStringLiteral("02/03/1950")}},
        {E{"Titre", QStringLiteral("angine")}, E{"NomPatient", QStringLiteral("*")}},
    };
    ASSERT_TRUE(b.base.lieRequete("ListeOrdos", selection));
    QStringList trouvees;
    for (; !b.base.finDesLignes(); b.base.suivant())
        trouvees << b.base.champ(0).toString() + "|" + b.base.champ(1).toString();
    EXPECT_EQ(trouvees,
              (QStringList{"Angine|Madame  DUPONT  Anne", "Angine|*", "ANGINE|madame  dupont  anne"}));

    // No group at all is refused, not read as a request for every row.
    EXPECT_FALSE(b.base.lieRequete("ListeOrdos", QList<BaseDonnees::Groupe>{}));
}

TEST(BaseDonnees, ValeursEcritesEtRelues)
{
    // What a field holds after a store, read back by a fresh connection. The
    // field is BddMed's Reserve1, whose integer affinity keeps texts as texts.
    constexpr int Champ = 1;
    BaseOuverte b;
    // The name is stored in the row and serves to find it again, so it must differ from one case
    // to the next. Integers come back as 64-bit, and 9.75 has an exact binary form, so its passage
    // from single to double precision compares equal without a tolerance.
    const struct
    {
        const char* nom;
        QVariant ecrite;
        QVariant relue; // invalid: null expected
    } cas[] = {
        {"null reste null", QVariant(), QVariant()},
        {"texte vide n'est pas null", QString(""), QString("")},
        {"texte nul de Qt devient texte vide", QString(), QString("")},
        {"multi-ligne et Unicode", QStringLiteral("1 cp\r\n½ cp € ✓"), QStringLiteral("1 cp\r\n½ cp € ✓")},
        {"vrai comme le stocke Jet", true, qlonglong(-1)},
        {"faux", false, qlonglong(0)},
        {"entier 32 bits", 2147483647, qlonglong(2147483647)},
        {"simple précision", 9.75f, 9.75},
    };
    for (const auto& c : cas) {
        ASSERT_TRUE(b.base.lieTable("BddMed"));
        ASSERT_TRUE(b.base.ajoute());
        ASSERT_TRUE(b.base.ecritChamp(NomMed, QString::fromUtf8(c.nom)));
        ASSERT_TRUE(b.base.ecritChamp(Champ, c.ecrite));
        ASSERT_TRUE(b.base.enregistre());
    }
    BaseDonnees relue;
    ASSERT_TRUE(relue.ouvre(b.chemin));
    for (const auto& c : cas) {
        ASSERT_TRUE(relue.lieRequete("BddMed", "NomMed", QString::fromUtf8(c.nom)));
        ASSERT_EQ(relue.nombre(), 1) << c.nom;
        const QVariant v = relue.champ(Champ);
        // An invalid variant in the table stands for an expected null, which has no type or value
        // to compare further.
        if (!c.relue.isValid()) {
            EXPECT_TRUE(v.isNull()) << c.nom;
            continue;
        }
        EXPECT_FALSE(v.isNull()) << c.nom;
        EXPECT_EQ(v.typeId(), c.relue.typeId()) << c.nom;
        EXPECT_EQ(v, c.relue) << c.nom;
    }
}

TEST(BaseDonnees, UnAjoutRecoitSaCleEtLesValeursParDefautDuModele)
{
    BaseOuverte b;
    ASSERT_TRUE(b.base.lieTable("BddMed"));
    qint64 precedente = 0;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(b.base.ajoute());
        ASSERT_TRUE(b.base.ecritChamp(NomMed, QStringLiteral("M%1").arg(i)));
        ASSERT_TRUE(b.base.enregistre());
        // Strictly greater each time: every stored row has received a new key, and derniereCle
        // gives the key of the latest one.
        EXPECT_GT(b.base.derniereCle(), precedente);
        precedente = b.base.derniereCle();
    }
    // The added rows joined the source; the current row did not move.
    EXPECT_EQ(b.base.nombre(), 3);
    // The table was empty when it was bound, so there was no current row. The three additions
    // raise the count without changing that; only dernier moves onto a row.
    EXPECT_TRUE(b.base.finDesLignes());
    b.base.dernier();
    EXPECT_EQ(b.base.champ(0).toLongLong(), precedente);
    EXPECT_EQ(b.base.champ(1).toLongLong(), 0); // Reserve1, set by the template
    EXPECT_TRUE(b.base.champ(3).isNull());      // never written
}

TEST(BaseDonnees, ModifierEtSupprimerNAgissentQueSurLaLigneCourante)
{
    BaseOuverte b;
    for (const char* titre : {"A", "B", "C"})
        ajouteBiblio(b.base, QString::fromLatin1(titre), QStringLiteral("avant"));

    ASSERT_TRUE(b.base.lieTable("Biblio"));
    b.base.suivant();
    ASSERT_TRUE(b.base.modifie());
    ASSERT_TRUE(b.base.ecritChamp(Posologie, QStringLiteral("après")));
    EXPECT_EQ(b.base.champ(Posologie).toString(), "après"); // the edit shows before the store
    ASSERT_TRUE(b.base.enregistre());
    // Once stored, the same connection shows the row as the base holds it,
    // without binding it again.
    EXPECT_EQ(b.base.champ(Titre).toString(), "B");
    EXPECT_EQ(b.base.champ(Posologie).toString(), "après");
    // This walk reads the source already bound and ends past its last row, hence the premier that
    // comes next.
    EXPECT_EQ(colonne(b.base, Posologie), (QStringList{"avant", "après", "avant"}));
    // A value the base stores in its own form is read back in that form.
    b.base.premier();
    ASSERT_TRUE(b.base.modifie());
    ASSERT_TRUE(b.base.ecritChamp(Posologie, true));
    ASSERT_TRUE(b.base.enregistre());
    // true becomes -1, as for the other tables, but here it comes back as the text "-1", so the
    // pending value and the stored one are not the same variant.
    EXPECT_EQ(b.base.champ(Posologie), QVariant(QStringLiteral("-1")));
    // Puts the old text back, because the walk that deletes below expects two rows with it.
    ASSERT_TRUE(b.base.modifie());
    ASSERT_TRUE(b.base.ecritChamp(Posologie, QStringLiteral("avant")));
    ASSERT_TRUE(b.base.enregistre());

    // An edit left by a move is dropped.
    b.base.premier();
    ASSERT_TRUE(b.base.modifie());
    b.base.ecritChamp(Posologie, QStringLiteral("perdu"));
    b.base.suivant();
    // The move has already closed the edit, so there is nothing to store, and "perdu" must not
    // turn up on the row reached.
    EXPECT_FALSE(b.base.enregistre());

    ASSERT_TRUE(b.base.lieTable("Biblio"));
    EXPECT_EQ(colonne(b.base, Posologie), (QStringList{"avant", "après", "avant"}));

    // Deleting every row the way a walk does it: delete, then next.
    ASSERT_TRUE(b.base.lieRequete("Biblio", "Posologie", QStringLiteral("AVANT")));
    ASSERT_EQ(b.base.nombre(), 2);
    // After a deletion the connection stands on no row, and suivant goes to the row that followed
    // the deleted one. The loop therefore meets both rows without skipping any, and a second
    // supprime on the same spot is refused.
    for (; !b.base.finDesLignes(); b.base.suivant()) {
        ASSERT_TRUE(b.base.supprime());
        EXPECT_FALSE(b.base.surUneLigne());
        EXPECT_TRUE(b.base.champ(Titre).isNull());
        EXPECT_FALSE(b.base.supprime());
    }
    EXPECT_EQ(titresBiblio(b.base), QStringList{"B"});
}

TEST(BaseDonnees, UneLigneSupprimeeParUnAutrePosteEstSignalee)
{
    BaseOuverte b;
    ajouteBiblio(b.base, QStringLiteral("A"), QStringLiteral("a"));
    ajouteBiblio(b.base, QStringLiteral("B"), QStringLiteral("b"));
    BaseDonnees autre;
    ASSERT_TRUE(autre.ouvre(b.chemin));

    // Both connections bind the same row before either acts, so the first still holds it when the
    // other one deletes it.
    ASSERT_TRUE(b.base.lieRequete("Biblio", "Titre", QStringLiteral("A")));
    ASSERT_TRUE(autre.lieRequete("Biblio", "Titre", QStringLiteral("A")));
    ASSERT_TRUE(autre.supprime());

    QString erreur;
    ASSERT_TRUE(b.base.modifie());
    b.base.ecritChamp(Posologie, QStringLiteral("changée"));
    EXPECT_FALSE(b.base.enregistre(&erreur));
    EXPECT_FALSE(erreur.isEmpty());
    // Emptied so that the message of the failed store cannot pass for that of the failed deletion.
    erreur.clear();
    EXPECT_FALSE(b.base.supprime(&erreur));
    EXPECT_FALSE(erreur.isEmpty());
    ASSERT_TRUE(b.base.lieTable("Biblio"));
    EXPECT_EQ(colonne(b.base, Posologie), QStringList{"b"});
}

TEST(BaseDonnees, UnePanneEnCoursDeTransactionNeLaisseRienDeLaCommande)
{
    // The shape of a whole-table rewrite: delete every row, add the new ones.
    const auto reecrit = [](BaseDonnees& base, const QStringList& titres) {
        // The work is handed over as a function: returning false undoes everything it did,
        // returning true keeps it. Each step passes erreur on, and the first failure leaves at
        // once.
        return base.enTransaction([&](QString* erreur) {
            if (!base.lieTable("Biblio", erreur))
                return false;
            for (; !base.finDesLignes(); base.suivant()) {
                if (!base.supprime(erreur))
                    return false;
            }
            for (const QString& titre : titres) {
                if (!base.ajoute(erreur) || !base.ecritChamp(Titre, titre, erreur) ||
                    !base.enregistre(erreur))
                    return false;
            }
            return true;
        });
    };
    const QStringList anciens = {"ancien 1", "ancien 2", "ancien 3"};
    const QStringList nouveaux = {"nouveau 1", "nouveau 2", "nouveau 3", "nouveau 4"};
    // Fails at the first delete, in the middle of the deletes, between the
    // deletes and the adds, on the last add.
    for (int reussies : {0, 1, 3, 6}) {
        BaseOuverte b;
        for (const QString& t : anciens)
            ajouteBiblio(b.base, t, QVariant());
        b.base.echoueApres(reussies);
        QString erreur;
        EXPECT_FALSE(reecrit(b.base, nouveaux)) << reussies;
        // Ends the simulated failure; without this the second rewrite below could not succeed.
        b.base.echoueApres(-1);
        // The connection shows the file as it is, and so does another one.
        EXPECT_EQ(colonne(b.base, Titre), anciens) << reussies;
        BaseDonnees autre;
        ASSERT_TRUE(autre.ouvre(b.chemin));
        EXPECT_EQ(titresBiblio(autre), anciens) << reussies;
        // Usable again at once: no transaction was left open.
        EXPECT_TRUE(reecrit(b.base, nouveaux)) << reussies;
        // The other connection binds again here and sees the four new titles, so the transaction
        // really reached the file.
        EXPECT_EQ(titresBiblio(autre), nouveaux) << reussies;
    }
}

TEST(BaseDonnees, UneSourceLueNeBloquePasLesAutresPostes)
{
    BaseOuverte b;
    for (int i = 0; i < 50; ++i)
        ajouteBiblio(b.base, QStringLiteral("T%1").arg(i), QVariant());
    ASSERT_TRUE(b.base.lieTable("Biblio"));
    b.base.suivant();

    // While the first connection stands in the middle of its rows, another
    // writes without waiting for the busy timeout.
    BaseDonnees autre;
    ASSERT_TRUE(autre.ouvre(b.chemin));
    QElapsedTimer chrono;
    chrono.start();
    ASSERT_TRUE(autre.lieTable("Biblio"));
    // Binding has placed this connection on T0, the first row, and it is that row which goes; T1,
    // where the first connection stands, is left alone.
    ASSERT_TRUE(autre.supprime());
    EXPECT_TRUE(ajouteBiblio(autre, QStringLiteral("autre"), QVariant()));
    EXPECT_LT(chrono.elapsed(), 2000);

    // The first sees the change once it binds again.
    EXPECT_EQ(b.base.champ(Titre).toString(), "T1");
    ASSERT_TRUE(b.base.rafraichit());
    EXPECT_EQ(b.base.champ(Titre).toString(), "T1");
    b.base.dernier();
    EXPECT_EQ(b.base.champ(Titre).toString(), "autre");
    // Fifty rows, less T0, plus "autre".
    EXPECT_EQ(b.base.nombre(), 50);
}

// Another workstation keeps the file locked: each call waits for the lock
// at most its bound, on the clock, then fails with a message that names the
// file and the wait; once the lock goes, the same calls go through.
TEST(BaseDonnees, UnVerrouGardeParUnAutrePosteEstAttenduAuPlusSonDelaiPuisSignale)
{
    BaseOuverte b;
    ajouteBiblio(b.base, QStringLiteral("avant"), QVariant());
    // Shortened so that the three waits stay brief; the message expected below quotes this number.
    b.base.setDelaiOccupation(300);
    const QString nom = QStringLiteral("autre-poste");
    {
        // A plain Qt connection, opened without the class, plays the other workstation. It lives
        // in an inner block with its query because Qt wants no object left on a connection when
        // removeDatabase is called.
        QSqlDatabase autre = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nom);
        autre.setDatabaseName(b.chemin);
        ASSERT_TRUE(autre.open());
        QSqlQuery verrou(autre);
        // An exclusive transaction shuts out readers too under the rollback journal, so even the
        // simple binding of a table has to wait.
        ASSERT_TRUE(verrou.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        struct Cas
        {
            const char* nom;
            std::function<bool(QString*)> appel;
        };
        const QList<Cas> cas = {
            {"lecture", [&](QString* e) { return b.base.lieTable(QStringLiteral("Biblio"), e); }},
            {"écriture", [&](QString* e) { return b.base.ajoute(e) && b.base.enregistre(e); }},
            {"transaction",
             [&](QString* e) { return b.base.enTransaction([](QString*) { return true; }, e); }},
        };
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            QElapsedTimer attente;
            attente.start();
            QString erreur;
            EXPECT_FALSE(c.appel(&erreur));
            // The lower bound sits 10 ms under the delay, to allow for the grain of the clocks.
            // The upper one is wide, for a loaded machine, and still shows that the wait comes to
            // an end.
            EXPECT_GE(attente.elapsed(), 290);
            EXPECT_LT(attente.elapsed(), 3000);
            EXPECT_TRUE(erreur.contains(b.chemin)) << erreur.toStdString();
            EXPECT_TRUE(erreur.contains(QStringLiteral("occupée par un autre poste depuis plus de 300 "
                                                       "millisecondes")))
                << erreur.toStdString();
            // Drops any addition the case left pending, so that the next one does not start with
            // an open edit.
            b.base.annuleEdition();
        }
        ASSERT_TRUE(verrou.exec(QStringLiteral("ROLLBACK")));
        autre.close();
    }
    QSqlDatabase::removeDatabase(nom);
    EXPECT_TRUE(ajouteBiblio(b.base, QStringLiteral("après"), QVariant()));
    // Only the two rows that succeeded: the addition refused under the lock has left nothing
    // behind.
    EXPECT_EQ(titresBiblio(b.base), QStringList({"avant", "après"}));
}

// --- Several workstations ---

namespace {

// The parent sets these three environment variables and the child reads them, so both sides must
// use the same names.
const char* const VariableBase = "ORDONNANCE_TEST_BASE_PARTAGEE";
const char* const VariablePoste = "ORDONNANCE_TEST_POSTE";
const char* const VariableDepart = "ORDONNANCE_TEST_DEPART";
constexpr int LignesParPoste = 200;
constexpr int NombrePostes = 4;

} // namespace

// One workstation, run as a child process by the test below.
TEST(PlusieursPostes, DISABLED_Poste)
{
    const QString chemin = qEnvironmentVariable(VariableBase);
    const QString poste = qEnvironmentVariable(VariablePoste);
    // Without its variables the test has no base to work on. It is therefore disabled in a normal
    // run, and the parent asks for it by name with the flag that enables disabled tests.
    ASSERT_FALSE(chemin.isEmpty());
    // All workstations start together.
    const qint64 depart = qEnvironmentVariable(VariableDepart).toLongLong();
    // The starting moment is a wall-clock time, which separate processes have in common. If it has
    // already passed, the child begins at once.
    while (QDateTime::currentMSecsSinceEpoch() < depart)
        QThread::msleep(1);

    BaseDonnees base;
    QString erreur;
    ASSERT_TRUE(base.ouvre(chemin, &erreur)) << erreur.toStdString();
    // The number of the workstation and that of the line make each name unique, for example "poste
    // 2 ligne 17", so the parent can tell a lost row from a repeated one.
    for (int i = 0; i < LignesParPoste; ++i) {
        // As the entry window does it: bind the whole table, add one row.
        ASSERT_TRUE(base.lieTable("BddMed", &erreur) && base.ajoute(&erreur) &&
                    base.ecritChamp(NomMed, QStringLiteral("poste %1 ligne %2").arg(poste).arg(i), &erreur) &&
                    base.enregistre(&erreur))
            << "poste " << poste.toStdString() << ", ligne " << i << " : " << erreur.toStdString();
    }
}

TEST(PlusieursPostes, QuatrePostesAjoutentEnMemeTempsSansPerte)
{
    DossierTemporaire dossier;
    const QString chemin = copieModele(dossier);
    // Leaves the children a second and a half to start, so that their writes overlap instead of
    // following one another.
    const qint64 depart = QDateTime::currentMSecsSinceEpoch() + 1500;

    std::vector<std::unique_ptr<QProcess>> postes;
    for (int p = 0; p < NombrePostes; ++p) {
        auto processus = std::make_unique<QProcess>();
        // Starts from the current environment because setProcessEnvironment replaces the whole of
        // it: the child may need the rest, such as library paths, to run.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(VariableBase, chemin);
        env.insert(VariablePoste, QString::number(p));
        env.insert(VariableDepart, QString::number(depart));
        processus->setProcessEnvironment(env);
        // Puts both output channels together, so that a failure in a child appears in full in the
        // parent's message.
        processus->setProcessChannelMode(QProcess::MergedChannels);
        processus->start(
            QCoreApplication::applicationFilePath(),
            {"--gtest_also_run_disabled_tests", "--gtest_filter=PlusieursPostes.DISABLED_Poste"});
        ASSERT_TRUE(processus->waitForStarted(10000));
        postes.push_back(std::move(processus));
    }
    for (auto& processus : postes) {
        ASSERT_TRUE(processus->waitForFinished(120000));
        const QString sortie = QString::fromLocal8Bit(processus->readAll());
        EXPECT_EQ(processus->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(processus->exitCode(), 0) << sortie.toStdString();
        // An exit code of 0 is not enough, as a filter that matches no test also ends with 0. This
        // line proves that the child did run its test.
        EXPECT_TRUE(sortie.contains("[  PASSED  ] 1 test")) << sortie.toStdString();
    }

    BaseDonnees base;
    ASSERT_TRUE(base.ouvre(chemin));
    ASSERT_TRUE(base.lieTable("BddMed"));
    // Four workstations with 200 rows each: 800. The distinct names below show that no row
    // replaced another, and the distinct keys that two processes never received the same one.
    EXPECT_EQ(base.nombre(), NombrePostes * LignesParPoste);
    QSet<QString> noms;
    QSet<qint64> cles;
    for (; !base.finDesLignes(); base.suivant()) {
        noms.insert(base.champ(NomMed).toString());
        cles.insert(base.champ(0).toLongLong());
    }
    EXPECT_EQ(noms.size(), NombrePostes * LignesParPoste);
    EXPECT_EQ(cles.size(), NombrePostes * LignesParPoste);
    // The last line of each workstation, number 199, shows that each of them went through to its
    // end.
    for (int p = 0; p < NombrePostes; ++p)
        EXPECT_TRUE(noms.contains(QStringLiteral("poste %1 ligne %2").arg(p).arg(LignesParPoste - 1)));
}
