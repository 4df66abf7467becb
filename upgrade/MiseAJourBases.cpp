/*
 * Upgrades a data folder by filling new files beside the old ones, then swapping them by renames.
 * MetAJourBases() first undoes a swap that was cut short, lists the files, and has remplit() copy
 * templates, fill them table by table and flush them; echange() then renames, and nettoie()
 * removes what is no longer needed. Until echange() starts, no old file has changed its name.
 * m_nouveaux, m_renommages and m_journal record what the run has done, and a failure before the
 * swap is complete goes through abandonne(), where defait() reads them to put things back.
 */
#include "upgrade/MiseAJourBases.h"

#include "app/Chemins.h"
#include "platform/BaseDonnees.h"
#include "platform/Dialogues.h"
#include "platform/Dossiers.h"
#include "platform/FichierAtomique.h"
#include "platform/FichierLignes.h"
#include "platform/Texte.h"
#include "upgrade/ActionsMiseAJour.h"
#include "upgrade/ReglesMiseAJour.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sys/stat.h>

using ReglesMiseAJour::RegleTable;

namespace {

// The old main database keeps this name after the upgrade: nettoie() does not delete it, and the
// next upgrade moves it aside.
const QString AncienMedoc = QStringLiteral("Ancien_Medoc.mdb");

QString natif(const QString& chemin)
{
    return QDir::toNativeSeparators(chemin);
}

// QFileInfo::exists() follows links and says no for one whose target is gone. Such a link still
// occupies its name and would block a rename, hence the second test.
bool existe(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.exists() || info.isSymLink();
}

bool echec(QString* erreur, const QString& texte)
{
    if (erreur)
        *erreur = texte;
    return false;
}

// The folder rules look at the path below the chosen folder only, so that a
// "DR " or a "Logo" above it never counts.
bool estDossierMedecin(const QString& dossier, const QString& chemin)
{
    // With "/data" and "/data/DR X" this gives "DR X". The + 1 skips the separator, so dossier
    // must come without a trailing one, as MetAJourBases() makes sure.
    const QString dessous = chemin == dossier ? QString() : chemin.mid(dossier.size() + 1);
    // An empty rest is the data folder itself, which is accepted without "DR " in its name.
    return (dessous.isEmpty() || dessous.contains(QLatin1String("DR "))) &&
           !dessous.contains(Noms::Certificats) && !dessous.contains(Noms::Logo);
}

// The memorised prescriptions of one patient still marked "0".
bool attendDate(const QVariant& nom, const QVariant& date)
{
    // A patient's name with date "0" is waiting; a null name, the name "*", or a null date, whose
    // text is empty, is not.
    return !nom.isNull() && nom.toString() != QLatin1String("*") && date.toString() == QLatin1String("0");
}

} // namespace

MiseAJourBases::MiseAJourBases(Dialogues& dialogues, BaseDonnees& ancienne, BaseDonnees& nouvelle,
                               ActionsMiseAJour& actions, Environnement environnement)
    : m_dialogues(dialogues), m_ancienne(ancienne), m_nouvelle(nouvelle), m_actions(actions),
      m_env(std::move(environnement))
{}

QString MiseAJourBases::messageOuverture(bool surDisque)
{
    return (surDisque
                ? QStringLiteral("La nouvelle version du programme va faire la mise à jour de vos bases de "
                                 "données, situées dans le répertoire sélectionné sur votre disque.")
                : QStringLiteral("Le programme va faire la mise à jour de vos bases de données, situées dans "
                                 "le répertoire sélectionné sur votre support externe.")) +
           QStringLiteral("\nPatientez ...");
}

QString MiseAJourBases::messageSignature()
{
    return QStringLiteral("Un nouveau paramètre, le nom à afficher pour la signature électronique, est à "
                          "renseigner puis à enregistrer dans la feuille de mise en forme de l'en-tête.");
}

QString MiseAJourBases::messageNaissances()
{
    return QStringLiteral("Mise à jour des dates de naissance dans les ordonnances mémorisées.");
}

QString MiseAJourBases::messageTerminee()
{
    return QStringLiteral("Mise à jour des bases terminée.");
}

// The two texts differ only in the space before the comma after "serveur)", so a change of wording
// has to be made in both.
QString MiseAJourBases::messageConseil(bool avecNaissances)
{
    const QString conseil =
        avecNaissances
            ? QStringLiteral(
                  "Si vous désirez utiliser un autre support pour travailler (clef, disque,serveur), il "
                  "faudra penser, en premier lieu, à tranférer les données du support utilisé")
            : QStringLiteral(
                  "Si vous désirez utiliser un autre support pour travailler (clef, disque,serveur) , il "
                  "faudra penser, en premier lieu, à tranférer les données du support utilisé");
    return conseil + QStringLiteral(" vers le nouveau support. \n\nFaites cela à partir du bouton 'Outils / "
                                    "Transfert de données'");
}

QString MiseAJourBases::messageEchec(const QString& cause)
{
    return QStringLiteral(
               "La mise à jour des bases de données a échoué :\n%1\n\n"
               "Vos anciennes bases sont restées telles qu'elles étaient. Le programme va s'arrêter ; "
               "la mise à jour sera proposée de nouveau au prochain démarrage.")
        .arg(cause);
}

// "X.mdb" is filled as "X.mdb.nouveau" in the same folder, so that it can take its place by a
// rename instead of a second copy.
QString MiseAJourBases::nomNeuf(const QString& nom)
{
    return nom + QStringLiteral(".nouveau");
}

// Where a backup left by an earlier upgrade waits during the swap. The journal does not record
// this name: repriseEchange() works it out again from the backup's, so both must use the same
// suffix.
QString MiseAJourBases::nomPrecedent(const QString& nom)
{
    return nom + QStringLiteral(".precedent");
}

bool MiseAJourBases::MetAJourBases(const QString& choisi)
{
    const QString dossier = Dossiers::sansSeparateurFinal(choisi);
    const bool surDisque = dossier.contains(Noms::DataVeldrin);
    m_dialogues.message(messageOuverture(surDisque), Dialogues::Icone::Information);
    if (m_env.Sablier)
        m_env.Sablier(true);
    if (m_env.LaisseAfficher)
        m_env.LaisseAfficher();
    // What an earlier call left must go first. A successful run keeps its entries in m_renommages,
    // and if this one failed with them still there, defait() would reverse the finished upgrade.
    m_nouveaux.clear();
    m_renommages.clear();
    m_journal.clear();
    fermePaire();
    m_nouvelle.ferme();

    // A run killed during its swap left old files under their backup
    // names: they go back first, and this run starts from them.
    QString reprise;
    // These renames are not entered in m_renommages, and m_journal is still empty, so abandonne()
    // undoes nothing here and leaves the journal for the next start.
    if (!repriseEchange(dossier, &reprise))
        return abandonne(reprise);

    const QString installation = Dossiers::joint(m_env.RepProgramme, Noms::BasesInstal);
    QList<Fichier> fichiers;
    // The main database has to be first: remplit() and echange() take it with first(), and
    // remplit() treats the entries from index 1 on as doctor databases. The order of the paths is
    // old, new, backup, template.
    fichiers.append({Dossiers::joint(dossier, Noms::Medoc), Dossiers::joint(dossier, nomNeuf(Noms::Medoc)),
                     Dossiers::joint(dossier, AncienMedoc), Dossiers::joint(installation, Noms::CopieMedoc)});
    QStringList liste;
    Dossiers::ListeRepertoires(dossier, liste);
    for (const QString& chemin : liste) {
        // A folder without a doctor database has nothing to upgrade.
        if (!estDossierMedecin(dossier, chemin) || !QFileInfo(Dossiers::joint(chemin, Noms::Ordo)).isFile())
            continue;
        fichiers.append({Dossiers::joint(chemin, Noms::Ordo), Dossiers::joint(chemin, nomNeuf(Noms::Ordo)),
                         Dossiers::joint(chemin, Noms::AncienOrdo),
                         Dossiers::joint(installation, Noms::CopieOrdo)});
    }

    QString erreur;
    bool avecNaissances = false;
    // The || keeps echange() from starting unless all the new files are filled and flushed.
    if (!remplit(dossier, fichiers, avecNaissances, &erreur) || !echange(fichiers, &erreur))
        return abandonne(erreur);

    // From here on the upgraded files are in place.
    if (m_env.DemandeRedemarrage)
        m_env.DemandeRedemarrage();
    m_dialogues.message(messageTerminee(), Dialogues::Icone::Information);
    m_dialogues.message(messageConseil(avecNaissances), Dialogues::Icone::Information);
    // Only after the swap, since it deletes the old doctor database of the data folder, whose
    // patients remplitMedoc() has copied. What fails in there is reported, but the upgrade still
    // counts as done.
    nettoie(dossier, !surDisque, fichiers);
    if (m_env.Sablier)
        m_env.Sablier(false);
    fermePaire();
    return true;
}

bool MiseAJourBases::remplit(const QString& dossier, const QList<Fichier>& fichiers, bool& avecNaissances,
                             QString* erreur)
{
    // Each new file is a fresh copy of its template, never a file found there.
    for (const Fichier& f : fichiers) {
        // Noted before the copy, so that defait() also removes a file whose copy stopped halfway.
        m_nouveaux.append(f.neuf);
        if (!m_actions.copie(f.modele, f.neuf, erreur))
            return false;
    }
    if (!remplitMedoc(dossier, fichiers.first(), erreur))
        return false;
    for (qsizetype i = 1; i < fichiers.size(); ++i) {
        bool ligneAjoutee = false;
        if (!remplitOrdo(fichiers.at(i), ligneAjoutee, erreur))
            return false;
        // Shown once for each doctor database that received the line, after its tables are
        // committed.
        if (ligneAjoutee)
            m_dialogues.message(messageSignature(), Dialogues::Icone::Information);
        if (m_env.LaisseAfficher)
            m_env.LaisseAfficher();
    }
    // Has to follow remplitMedoc(), which brings in the patients whose birth dates are looked up
    // here.
    bool ok = dateNaissances(fichiers.first().neuf, avecNaissances, erreur);
    // No connection may follow a new file under the name it takes next.
    fermePaire();
    m_nouvelle.ferme();
    // The new files were filled without waiting for the disk: they are on it
    // before any takes the place of an old one.
    for (qsizetype i = 0; ok && i < fichiers.size(); ++i)
        ok = m_actions.ecritSurDisque(fichiers.at(i).neuf, erreur);
    return ok;
}

// Opens the old file twice: on m_ancienne, to list its tables and count their rows, and as a
// source attached to m_nouvelle, from which the rows are copied. When m_nouvelle is already on the
// wanted new file it stays open, and only the source changes.
bool MiseAJourBases::ouvrePaire(const QString& ancien, const QString& neuf, QString* erreur)
{
    fermePaire();
    if (!m_actions.ouvre(m_ancienne, ancien, erreur) || !m_ancienne.listeTables(m_tablesAnciennes, erreur))
        return false;
    if (!m_nouvelle.estOuverte() || m_nouvelle.fichier() != neuf) {
        m_nouvelle.ferme();
        if (!m_actions.ouvreTravail(m_nouvelle, neuf, erreur))
            return false;
    }
    return m_actions.ouvreSource(m_nouvelle, ancien, erreur);
}

// Leaves m_nouvelle open on its file; a caller about to rename or delete that file must close it
// as well. The table list goes too, as it describes the file just closed.
void MiseAJourBases::fermePaire()
{
    m_nouvelle.detacheSource();
    m_ancienne.ferme();
    m_tablesAnciennes.clear();
}

bool MiseAJourBases::remplitMedoc(const QString& dossier, const Fichier& medoc, QString* erreur)
{
    if (!ouvrePaire(medoc.ancien, medoc.neuf, erreur))
        return false;
    for (const RegleTable& regle : ReglesMiseAJour::tablesMedoc()) {
        if (!copieTable(regle, medoc.ancien, medoc.neuf, false, nullptr, erreur))
            return false;
    }
    // Old layouts kept the patients in the data folder's own doctor database.
    const QString ordo = Dossiers::joint(dossier, Noms::Ordo);
    // These patients are added to those already copied from the old main database. copieTable()
    // checks how much the table grew and not its total, so the rows already there do not upset it.
    if (QFileInfo(ordo).isFile()) {
        if (!ouvrePaire(ordo, medoc.neuf, erreur) ||
            !copieTable(ReglesMiseAJour::patientsAnciensOrdo(), ordo, medoc.neuf, false, nullptr, erreur))
            return false;
    }
    fermePaire();
    m_nouvelle.ferme();
    return true;
}

bool MiseAJourBases::remplitOrdo(const Fichier& ordo, bool& ligneAjoutee, QString* erreur)
{
    if (!ouvrePaire(ordo.ancien, ordo.neuf, erreur))
        return false;
    for (const RegleTable& regle : ReglesMiseAJour::tablesOrdo()) {
        // Entete is the one table that may gain a signature line. The others pass a null pointer,
        // which copieTable() leaves alone as long as ajouteSignature is false.
        const bool entete = regle.table == QLatin1String("Entete");
        if (!copieTable(regle, ordo.ancien, ordo.neuf, entete, entete ? &ligneAjoutee : nullptr, erreur))
            return false;
    }
    fermePaire();
    m_nouvelle.ferme();
    return true;
}

// Copies one table inside one transaction of m_nouvelle and accepts it only if the row counts
// agree. ouvrePaire() must have run for the same two files, since the table list and the attached
// source come from it. signatureAjoutee may be null only when ajouteSignature is false.
bool MiseAJourBases::copieTable(const RegleTable& regle, const QString& ancien, const QString& neuf,
                                bool ajouteSignature, bool* signatureAjoutee, QString* erreur)
{
    const QString nomTable = QStringLiteral("table %1 de %2").arg(regle.table, natif(ancien));
    QString detail;
    // Puts the table and its file in front of the cause. The steps below therefore report into
    // detail, and erreur receives the complete sentence.
    const auto refuse = [&](const QString& cause) {
        return echec(erreur, QStringLiteral("%1 : %2").arg(nomTable, cause));
    };

    // A table is there when one of exactly that name is, letter case aside;
    // a missing one counts no row.
    QString stockee;
    for (const QString& t : m_tablesAnciennes)
        if (t.compare(regle.table, Qt::CaseInsensitive) == 0) {
            stockee = t;
            break;
        }
    qint64 anciennes = 0;
    if (!stockee.isEmpty() && !m_ancienne.compteLignes(stockee, anciennes, &detail))
        return refuse(detail);

    // The null fixes, the conversion and the doubled blanks are applied as
    // each row is copied; a column the old table lacks gets the template's
    // default, then its null fix.
    QList<BaseDonnees::ColonneCopiee> colonnes(regle.nombre);
    // Each assignment replaces the whole entry, so the flags below have to be set after it; the
    // other way round, a column with both a null fix and a conversion would lose its flag.
    for (const ReglesMiseAJour::CorrectionNul& c : regle.corrections)
        colonnes[c.position] = {c.valeur, c.videAussi, false};
    // A negative position means that the rule has no such column.
    for (int position : {regle.colonneConvertie, regle.colonneBlancs})
        if (position >= 0)
            colonnes[position].convertie = true;
    // The index is used here without the test for a negative one, so a rule with CleNouvelle must
    // also name its colonneConvertie.
    if (regle.conversion == ReglesMiseAJour::Conversion::CleNouvelle)
        colonnes[regle.colonneConvertie].omise = true;
    const std::function<QVariant(int, const QVariant&)> convertit = [&regle](int position,
                                                                             const QVariant& v) {
        // The column of blanks is tested first, and the rule's conversion is for the other one. A
        // value that is not a string has no blanks to double and passes as it is.
        if (position == regle.colonneBlancs)
            return v.typeId() == QMetaType::QString ? QVariant(ReglesMiseAJour::doubleBlancs(v.toString()))
                                                    : v;
        return ReglesMiseAJour::convertit(regle.conversion, v);
    };

    const auto travail = [&](QString* e) {
        qint64 avant = 0, lignesAvant = 0, ajoutees = 0, lignesApres = 0;
        // The new table may already hold rows, from its template or from an earlier copy, so its
        // highest key and its row count are taken before anything is added.
        if (!m_nouvelle.cleMaximale(regle.table, avant, e) ||
            !m_nouvelle.compteLignes(regle.table, lignesAvant, e))
            return false;
        qsizetype copiees = 0;
        if (!stockee.isEmpty()) {
            bool present = false;
            QStringList anciennesColonnes;
            if (!m_nouvelle.tableSource(regle.table, present, &anciennesColonnes, e))
                return false;
            // Columns correspond by position. If the old table has 5, positions 0 to 4 are fixed
            // while they are copied, and a correction at position 5 or beyond concerns a column
            // that the copy could not fill.
            copiees = anciennesColonnes.size();
            if (!m_actions.ecrit(
                    QStringLiteral("Copie de la %1").arg(nomTable),
                    [&](QString* e2) {
                        return m_nouvelle.copieDepuisSource(regle.table, colonnes, convertit, ajoutees, e2);
                    },
                    e))
                return false;
        }
        // Without an old table copiees is 0, so all the corrections run here. avant passes on the
        // highest key from before the copy, which separates the new rows from those already there.
        for (const ReglesMiseAJour::CorrectionNul& c : regle.corrections)
            if (c.position >= copiees &&
                !m_nouvelle.remplaceNuls(regle.table, c.position, c.valeur, c.videAussi, avant, e))
                return false;
        if (!m_nouvelle.compteLignes(regle.table, lignesApres, e))
            return false;
        // Both the number reported by the copy and the growth of the table must match. With 120
        // old rows and 3 already there, the copy must report 120 and the table must hold 123; at
        // 122 the lambda fails and the transaction is undone.
        if (ajoutees != anciennes || lignesApres - lignesAvant != anciennes)
            return echec(e, QStringLiteral("%1 lignes, mais %2 dans sa copie.")
                                .arg(anciennes)
                                .arg(lignesApres - lignesAvant));
        // After the check on purpose: the extra line would otherwise count as one row too many. An
        // Entete with any other number of rows is copied without it.
        if (ajouteSignature && anciennes == ReglesMiseAJour::LignesEnteteAnciennes) {
            if (!ajouteLigneSignature(e))
                return false;
            *signatureAjoutee = true;
        }
        return true;
    };
    if (!m_actions.valide(m_nouvelle, QStringLiteral("la table %1 de %2").arg(regle.table, natif(neuf)),
                          travail, &detail))
        return refuse(detail);
    return true;
}

// Runs inside the transaction of copieTable(). The && stops at the first step that fails, and the
// rollback then removes a half-written row.
bool MiseAJourBases::ajouteLigneSignature(QString* erreur)
{
    return m_nouvelle.lieTable(QStringLiteral("Entete"), erreur) && m_nouvelle.ajoute(erreur) &&
           m_nouvelle.ecritChamp(0, ReglesMiseAJour::LignesEnteteAnciennes, erreur) &&
           m_nouvelle.ecritChamp(1, ReglesMiseAJour::texteLigneSignature(), erreur) &&
           m_nouvelle.ecritChamp(2, QStringLiteral("Verdana"), erreur) &&
           m_nouvelle.ecritChamp(3, 8, erreur) && m_nouvelle.enregistre(erreur);
}

// Replaces the date "0" in the memorised prescriptions by the patient's birth date, found by name.
// It looks first whether any row of ListeOrdos is waiting; rempli tells the caller so, and decides
// which advice is shown at the end.
bool MiseAJourBases::dateNaissances(const QString& fichier, bool& rempli, QString* erreur)
{
    rempli = false;
    if (!m_nouvelle.estOuverte() || m_nouvelle.fichier() != fichier) {
        m_nouvelle.ferme();
        // The work mode is meant for a file that no one uses yet, so a path this run did not
        // create is opened in the ordinary way.
        const bool ouvert = m_nouveaux.contains(fichier) ? m_actions.ouvreTravail(m_nouvelle, fichier, erreur)
                                                         : m_actions.ouvre(m_nouvelle, fichier, erreur);
        if (!ouvert)
            return false;
    }
    const QString listeOrdos = QStringLiteral("ListeOrdos");
    const QString ordoEnr = QStringLiteral("OrdoEnr");
    bool attendue = false;
    // The indexes given to valeur() follow the requested list and not the table: 0 is column 1,
    // the name, and 1 is column 3, the date.
    if (!m_nouvelle.litColonnes(
            listeOrdos, {1, 3},
            [&attendue](const BaseDonnees::ChampsLus& c) {
                attendue = attendue || attendDate(c.valeur(0), c.valeur(1));
            },
            erreur))
        return false;
    // With no row waiting this is a success, without a message and without a transaction.
    if (!attendue)
        return true;
    rempli = true;
    m_dialogues.message(messageNaissances(), Dialogues::Icone::Information);

    // The first patient of the table under each name, letter case aside as
    // everywhere in the program.
    QHash<QString, QVariant> dates;
    // Most prescriptions hold a patient's name exactly as the patient window
    // writes it: found as it stands, without folding its letter case. Every
    // name of one patient gives the date of the first under its letters.
    QHash<QString, QVariant> exacts;
    const auto patient = [&dates, &exacts](const BaseDonnees::ChampsLus& c) {
        // A patient without a date is left out entirely, so that a later one of the same name, who
        // has a date, can count as the first.
        if (c.nul(2))
            return;
        const QString nom = c.texte(1);
        if (nom.isEmpty())
            return;
        const QString affiche = ReglesMiseAJour::nomAffiche(c.texte(0), nom);
        const QString cle = Texte::sansCasse(affiche);
        auto premiere = dates.constFind(cle);
        if (premiere == dates.cend())
            premiere = dates.insert(cle, c.valeur(2));
        // If "NOM Prenom" comes first and "nom prenom" later with another date, dates keeps the
        // first date under their common key, and exacts holds both spellings, each with that first
        // date.
        exacts.insert(affiche, *premiere);
    };
    if (!m_nouvelle.litColonnes(QStringLiteral("Patients"), {1, 2, 3}, patient, erreur))
        return false;
    // Only the rows of one patient still marked "0" change.
    const std::function<QVariant(const QVariant&, const QVariant&)> dateDe =
        [&dates, &exacts](const QVariant& nom, const QVariant& date) {
            // An empty QVariant leaves the row as it is. A name that no patient bears ends the
            // same way, since dates.value() returns an empty one for an unknown key.
            if (!attendDate(nom, date))
                return QVariant();
            const QString texte = nom.toString();
            const auto exact = exacts.constFind(texte);
            return exact != exacts.cend() ? *exact : dates.value(Texte::sansCasse(texte));
        };
    // The rows named exactly as a patient are found by their bytes, and the
    // general ones stay as they are, without a call each.
    exacts.insert(QStringLiteral("*"), QVariant());
    const QString quoi = QStringLiteral("des dates de naissance de %1").arg(natif(fichier));
    return m_actions.valide(
        m_nouvelle, quoi,
        [&](QString* e) {
            return m_actions.ecrit(
                QStringLiteral("Écriture %1").arg(quoi),
                [&](QString* e2) {
                    // Each entry gives the table, its date column and its name column: 3 and 1 in
                    // ListeOrdos, as read above, 5 and 4 in OrdoEnr. Both tables change in the
                    // same transaction, so one is not updated without the other.
                    return m_nouvelle.modifieChampsSelon({{listeOrdos, 3, 1}, {ordoEnr, 5, 4}},
                                                         QStringLiteral("0"), exacts, dateDe, e2);
                },
                e);
        },
        erreur);
}

// For each file the earlier backup steps aside, the old file becomes the backup, and the new one
// takes its name. Deleting the trigger comes last and settles the upgrade: a failure up to there
// returns false and leads to defait(), and afterwards nothing here can fail any more.
bool MiseAJourBases::echange(const QList<Fichier>& fichiers, QString* erreur)
{
    const auto renomme = [&](const QString& de, const QString& vers) {
        if (!m_actions.renomme(de, vers, erreur))
            return false;
        // Recorded only once the rename has succeeded, so that defait() does not try to reverse
        // one that never happened.
        m_renommages.append({de, vers});
        return true;
    };
    // On the disk before the first rename: whatever moment a kill comes,
    // the next run knows which files this one was swapping.
    QByteArray journal = identiteDeclencheur().toUtf8();
    for (const Fichier& f : fichiers)
        for (const QString& chemin : {f.ancien, f.sauvegarde, f.neuf})
            journal += '\0' + chemin.toUtf8();
    m_journal = journalEchange(QFileInfo(fichiers.first().ancien).path());
    if (!ecritAtomique(m_journal, journal, erreur))
        return false;
    for (const Fichier& f : fichiers) {
        // A previous backup steps aside; it goes only once the upgrade is done.
        if (existe(f.sauvegarde) && !renomme(f.sauvegarde, nomPrecedent(f.sauvegarde)))
            return false;
        // The old file has to leave first, because renomme() never replaces one. Between the two
        // renames no file bears the database's name, and the journal is what lets a later run
        // repair that state.
        if (!renomme(f.ancien, f.sauvegarde) || !renomme(f.neuf, f.ancien))
            return false;
    }
    const QString declencheur = Dossiers::joint(m_env.RepDonnees, Noms::CopieMedoc);
    // A trigger that cannot be deleted fails the whole swap.
    if (existe(declencheur) && !m_actions.supprime(declencheur, erreur))
        return false;
    // The upgrade stands: a journal left now, should the run be killed here,
    // names a trigger that is gone, and no later run follows it.
    QFile::remove(m_journal);
    m_journal.clear();
    return true;
}

// The path depends on the data folder alone, so that a later run can find the journal before it
// knows anything else. echange() takes the folder from the first file's path, which must therefore
// lie directly in it.
QString MiseAJourBases::journalEchange(const QString& dossier) const
{
    return FichiersDeTravail::travailDe(Dossiers::joint(dossier, Noms::Medoc), QStringLiteral("echange"));
}

// Joins inode, size and modification time, as in "12:4096:1000.5". A trigger replaced or rewritten
// since normally gives another text, which keeps an old journal from being applied to a new
// upgrade. The text is empty when the trigger cannot be read, and is only ever compared for
// equality.
QString MiseAJourBases::identiteDeclencheur() const
{
    const QString declencheur = Dossiers::joint(m_env.RepDonnees, Noms::CopieMedoc);
    struct stat etat = {};
    if (::stat(QFile::encodeName(declencheur).constData(), &etat) != 0)
        return QString();
    return QStringLiteral("%1:%2:%3.%4")
        .arg(etat.st_ino)
        .arg(etat.st_size)
        .arg(etat.st_mtim.tv_sec)
        .arg(etat.st_mtim.tv_nsec);
}

// Undoes a swap that was cut short, going by the journal for the paths and by the files present
// for how far it got. Having no journal is the normal case and a success.
bool MiseAJourBases::repriseEchange(const QString& dossier, QString* erreur)
{
    const QString journal = journalEchange(dossier);
    QFile fichier(journal);
    if (!fichier.exists())
        return true;
    if (!fichier.open(QIODevice::ReadOnly))
        return echec(erreur,
                     QStringLiteral("Impossible de lire %1 : %2").arg(natif(journal), fichier.errorString()));
    const QList<QByteArray> champs = fichier.readAll().split('\0');
    fichier.close();
    // That of an upgrade that ended, its trigger gone since.
    const QString identite = identiteDeclencheur();
    // A complete journal has 3n + 1 fields. An empty file gives a single empty field, which passes
    // that count but cannot equal a non-empty identity. A journal turned down here is deleted and
    // no database is renamed.
    if (champs.size() % 3 != 1 || identite.isEmpty() || QString::fromUtf8(champs.first()) != identite)
        return ActionsMiseAJour::retire(journal, erreur);
    // In the reverse order of the swap, each rename that was done is undone.
    for (qsizetype i = champs.size() - 3; i >= 1; i -= 3) {
        const QString ancien = QString::fromUtf8(champs.at(i));
        const QString sauvegarde = QString::fromUtf8(champs.at(i + 1));
        const QString neuf = QString::fromUtf8(champs.at(i + 2));
        const QString precedent = nomPrecedent(sauvegarde);
        // The names that exist tell which renames were done. After a kill between the last two,
        // the new file and the backup are there but not the old name: this test does nothing, the
        // next one restores the old file, and the third one the earlier backup. Steps already
        // undone are skipped, so a resumption that is itself cut short can start again.
        if (!existe(neuf) && existe(ancien) && !m_actions.renomme(ancien, neuf, erreur))
            return false;
        if (!existe(ancien) && existe(sauvegarde) && !m_actions.renomme(sauvegarde, ancien, erreur))
            return false;
        if (!existe(sauvegarde) && existe(precedent) && !m_actions.renomme(precedent, sauvegarde, erreur))
            return false;
    }
    // Removed last, so that an error above leaves it for another try. The new files put back under
    // their own names are overwritten when remplit() copies the templates.
    return ActionsMiseAJour::retire(journal, erreur);
}

// Goes on after a failure and returns one message for each step that could not be undone, where
// the forward steps stop at the first error.
QStringList MiseAJourBases::defait()
{
    QStringList restes;
    QString erreur;
    // Backwards, because each rename needs the name freed by undoing the one after it: the new
    // file must give up the old name before the backup can take it back.
    for (qsizetype i = m_renommages.size() - 1; i >= 0; --i) {
        const auto& [de, vers] = m_renommages.at(i);
        if (!m_actions.renomme(vers, de, &erreur))
            restes << erreur;
    }
    m_renommages.clear();
    // Every rename undone: nothing left for a later run to undo.
    if (!m_journal.isEmpty() && restes.isEmpty() && !ActionsMiseAJour::retire(m_journal, &erreur))
        restes << erreur;
    m_journal.clear();
    // After the renames, which have just put the swapped files back under these names. Some may
    // never have been created, hence the test.
    for (const QString& neuf : std::as_const(m_nouveaux))
        if (existe(neuf) && !m_actions.supprime(neuf, &erreur))
            restes << erreur;
    m_nouveaux.clear();
    return restes;
}

// The way out for a failure before the upgrade stands. It returns false so that MetAJourBases()
// can return its result directly.
bool MiseAJourBases::abandonne(const QString& cause)
{
    // Both connections are closed before defait() renames or deletes the files they were on.
    fermePaire();
    m_nouvelle.ferme();
    const QStringList restes = defait();
    if (m_env.Sablier)
        m_env.Sablier(false);
    QString texte = messageEchec(cause);
    // The message says that the old databases are unchanged, so anything that could not be put
    // back has to be added to it.
    if (!restes.isEmpty())
        texte +=
            QStringLiteral("\n\nAttention, ceci n'a pas pu être défait :\n") + restes.join(QLatin1Char('\n'));
    m_dialogues.message(texte, Dialogues::Icone::Critique);
    return false;
}

// Nothing here can undo the upgrade any more: each failure is collected, the next deletion is
// still tried, and one message at the end lists them all.
void MiseAJourBases::nettoie(const QString& dossier, bool surSupportExterne, const QList<Fichier>& fichiers)
{
    QStringList aSupprimer;
    for (const Fichier& f : fichiers)
        aSupprimer << nomPrecedent(f.sauvegarde);
    // The data folder's own doctor database served the upgrade only; on an
    // external support the backup of the old one stays.
    aSupprimer << Dossiers::joint(dossier, Noms::CopieOrdo) << Dossiers::joint(dossier, Noms::Ordo);
    // On the disk the backup of that old doctor database goes too; the backups in the doctors' own
    // folders are not in the list.
    if (!surSupportExterne)
        aSupprimer << Dossiers::joint(dossier, Noms::AncienOrdo);
    QStringList restes;
    for (const QString& f : std::as_const(aSupprimer)) {
        QString erreur;
        if (existe(f) && !m_actions.supprime(f, &erreur))
            restes << erreur;
    }
    // Doctors created from now on get the new layout.
    const QString installation = Dossiers::joint(m_env.RepProgramme, Noms::BasesInstal);
    QString erreur;
    // The installation folder's own doctor database is replaced by the template that remplit()
    // used for the existing doctors.
    if (!m_actions.copie(Dossiers::joint(installation, Noms::CopieOrdo),
                         Dossiers::joint(installation, Noms::Ordo), &erreur))
        restes << erreur;
    if (!restes.isEmpty())
        m_dialogues.message(QStringLiteral("La mise à jour des bases est faite, mais :\n%1")
                                .arg(restes.join(QLatin1Char('\n'))),
                            Dialogues::Icone::Critique);
}
