/*
 * Saves, lists, reloads, deletes and converts memorised prescriptions, which are spread over an
 * index table and a table of lines linked only by title and scope. The commands check the document
 * and question the user first, then get the connection, and call database functions that do their
 * writing inside one transaction. Those functions share a single BaseDonnees whose bound source is
 * replaced by each lieRequete or lieTable, so every step must bind its own rows before walking or
 * adding. What is loaded or saved is remembered in the program's OrdoMemorisee, which later
 * decides whether saving updates or creates, what deletion acts on, and whether a conversion is
 * offered.
 */
#include "prescription/OrdonnancesMemorisees.h"

#include "app/Programme.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/RequetesVidal.h"
#include "platform/BaseDonnees.h"
#include "platform/Texte.h"
#include "prescription/CommandesDocument.h"
#include "prescription/PatientCourant.h"

#include <algorithm>

namespace OrdonnancesMemorisees {

namespace {

const QString TableIndex = QStringLiteral("ListeOrdos");
const QString TableLignes = QStringLiteral("OrdoEnr");

// Columns of ListeOrdos.
namespace Index {
// Field positions handed to champ and ecritChamp, so they must follow the column order of the
// table; the conditions of lieRequete use column names instead.
constexpr int Titre = 0, NomPatient = 1, OrdoALD = 2, Datenais = 3;
}
// Columns of OrdoEnr.
namespace Lignes {
constexpr int Titre = 0, TexteLigne = 1, Posologie = 2, Zone = 3, Patient = 4, Datenais = 5, IdProduit = 6,
              CleValide = 7;
}

QString texteDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// The patient text stored in both tables. For a general scope the name held in the scope is
// ignored, so whatever NomPatient contains cannot reach a general row.
QString nomDe(const PorteeOrdoMem& portee)
{
    return portee.Generale ? NomGeneral : portee.NomPatient;
}

QString datenaisDe(const PorteeOrdoMem& portee)
{
    return portee.Generale ? DatenaisGenerale : portee.Datenais;
}

// The rows of one title in one scope; a general row is known by its "*"
// alone, whatever its birth date holds.
bool lieTitre(BaseDonnees& base, const QString& table, const QString& titre, const PorteeOrdoMem& portee,
              QString* erreur)
{
    // The two tables name their patient column differently, which is why the table must be one of
    // the two constants above.
    const QString colonnePatient =
        table == TableIndex ? QStringLiteral("NomPatient") : QStringLiteral("Patient");
    // The conditions inside one group must hold together: title and patient, plus the birth date
    // for a patient's own prescription, which keeps apart two patients of the same display name.
    BaseDonnees::Groupe g{{QStringLiteral("Titre"), titre}, {colonnePatient, nomDe(portee)}};
    if (!portee.Generale)
        g.append({QStringLiteral("Datenais"), portee.Datenais});
    return base.lieRequete(table, {g}, erreur);
}

// Deletes every row of the bound source.
bool supprimeLignesLiees(BaseDonnees& base, QString* erreur)
{
    // Works on whatever was bound last, so the caller must have just narrowed the source with
    // lieTitre; after a lieTable this would empty the whole table. The first failed deletion ends
    // the walk, and the surrounding transaction undoes the earlier ones. An empty source counts as
    // success.
    for (base.premier(); !base.finDesLignes(); base.suivant())
        if (base.surUneLigne() && !base.supprime(erreur))
            return false;
    return true;
}

bool supprimeTitre(BaseDonnees& base, const QString& table, const QString& titre, const PorteeOrdoMem& portee,
                   QString* erreur)
{
    return lieTitre(base, table, titre, portee, erreur) && supprimeLignesLiees(base, erreur);
}

// Writes the fields of the row being added or edited, then stores it.
bool ecritLigne(BaseDonnees& base, const QList<std::pair<int, QVariant>>& champs, QString* erreur)
{
    // The row must already be opened by ajoute or modifie. Fields not named in the list are not
    // written, which is how an update changes the ALD flag or a key alone.
    for (const auto& [position, valeur] : champs)
        if (!base.ecritChamp(position, valeur, erreur)) {
            // The half-written row is given up, so no edition stays pending on the connection; the
            // message from ecritChamp is kept for the caller.
            base.annuleEdition();
            return false;
        }
    return base.enregistre(erreur);
}

// Binds the whole index table, dropping the caller's narrower source: anything that still needs
// the rows of the title must come before this call or bind again.
bool ajouteIndex(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee, bool ald,
                 QString* erreur)
{
    return base.lieTable(TableIndex, erreur) && base.ajoute(erreur) &&
           ecritLigne(base,
                      {{Index::Titre, titre},
                       {Index::NomPatient, nomDe(portee)},
                       {Index::OrdoALD, qint32(ald ? 1 : 0)},
                       {Index::Datenais, datenaisDe(portee)}},
                      erreur);
}

// Rewrites, for each line of the bound source, what `nouvelle` gives.
bool modifieLignes(BaseDonnees& base, const std::function<QList<std::pair<int, QVariant>>()>& nouvelle,
                   int& lignes, QString* erreur)
{
    lignes = 0;
    // The callback runs after modifie and before any field is written, so it can read the stored
    // values of the current row to work out the new ones. It must not move or rebind the
    // connection, since the loop goes on from the same position.
    for (base.premier(); !base.finDesLignes(); base.suivant()) {
        if (!base.surUneLigne())
            continue;
        ++lignes;
        if (!base.modifie(erreur) || !ecritLigne(base, nouvelle(), erreur))
            return false;
    }
    return true;
}

Dialogues::Reponse question(Programme& p, const QString& texte, Dialogues::Reponse defaut,
                            Dialogues::Icone icone = Dialogues::Icone::Question)
{
    return p.dialogues().message(texte, icone, Dialogues::Boutons::OuiNon, defaut);
}

void information(Programme& p, const QString& texte)
{
    p.dialogues().message(texte, Dialogues::Icone::Information);
}

// The detail goes on a second line after a colon; with no detail the opening text stands alone, as
// for a failure that does not come from the database.
void critique(Programme& p, const QString& debut, const QString& erreur)
{
    p.dialogues().message(debut + (erreur.isEmpty() ? QString() : QStringLiteral(" :\n") + erreur),
                          Dialogues::Icone::Critique);
}

// The drug window's connection, or null after saying why.
BaseDonnees* connexion(Programme& p, const QString& echec)
{
    QString erreur;
    // An unset ConnexionMedoc is handled like a failed connection, only without detail in the
    // message, so callers have a single null test to make and no message of their own to show.
    BaseDonnees* base = p.ConnexionMedoc ? p.ConnexionMedoc(&erreur) : nullptr;
    if (!base)
        critique(p, echec, erreur);
    return base;
}

// The guards both commands share: a doctor chosen, a prescription shown.
bool gardes(Programme& p, const QString& verbe)
{
    if (!MedecinChoisi(p))
        return false;
    // State 1 is a certificate; the verb given by the caller completes the sentence shown to the
    // user.
    if (p.DocumentCourant.EtatDocument == 1) {
        information(p, QStringLiteral("On ne peut pas ") + verbe +
                           QStringLiteral(" un certificat \ndans cette fenêtre."));
        return false;
    }
    return true;
}

// The page may not exist, in which case the mark is skipped while the state in OrdoMemorisee is
// still updated.
void montreMemo(Programme& p, bool visible)
{
    if (PageOrdonnance* page = p.PageOrdo())
        page->montreMemo(visible);
}

// The current lines are now that memorised prescription, marked on the page.
void marqueChargee(Programme& p, const QString& titre, const PorteeOrdoMem& portee)
{
    // Loading and saving both end here, so that a later save or deletion finds title and scope set
    // together. The key flags are left alone, because only a load knows them.
    OrdoMemorisee& m = p.OrdoMemorisee;
    m.OrdoMemChargee = true;
    m.TitreOrdoMem = titre;
    m.PorteeOrdoMem = portee;
    montreMemo(p, true);
}

} // namespace

// Both values are copied as they stand, since lieTitre later compares them with what was stored: a
// birth date typed in another form would designate another prescription.
PorteeOrdoMem porteeDuPatient(const PatientCourant& patient)
{
    return {false, patient.NomAffichePatient, patient.NaissancePatient};
}

bool litIndex(BaseDonnees& base, const PatientCourant& patient, QList<IndexOrdo>& index, QString* erreur)
{
    index.clear();
    // Groups are alternatives: a row is taken when it satisfies either one. The second is added
    // only for a named patient, so that an empty name is never used as a search condition.
    QList<BaseDonnees::Groupe> groupes{{{QStringLiteral("NomPatient"), NomGeneral}}};
    if (!patient.NomAffichePatient.isEmpty())
        groupes.append({{QStringLiteral("NomPatient"), patient.NomAffichePatient},
                        {QStringLiteral("Datenais"), patient.NaissancePatient}});
    if (!base.lieRequete(TableIndex, groupes, erreur))
        return false;
    // The kind of each row is told from its patient column alone, and any flag other than 0 is
    // brought to 1, so the lists only ever carry 0 or 1 as item data.
    for (base.premier(); !base.finDesLignes(); base.suivant())
        index.append({texteDe(base.champ(Index::Titre)), texteDe(base.champ(Index::NomPatient)) == NomGeneral,
                      base.champ(Index::OrdoALD).toInt() != 0 ? 1 : 0});
    return true;
}

EntreesMemo entreesListes(const QList<IndexOrdo>& index)
{
    ListeTriee listes[2];
    // The number is added only after sorting; numbered first, "10-" would sort among texts rather
    // than after "9-". For example, the general titles "Toux" and "Angine" are held as " Angine"
    // and " Toux", then come out as "1- Angine" and "2- Toux".
    for (const IndexOrdo& i : index)
        listes[i.Generale ? 0 : 1].ajoute(QStringLiteral(" ") + i.Titre, i.OrdoALD);
    EntreesMemo e;
    std::vector<ListeTriee::Entree>* sorties[2] = {&e.generales, &e.specifiques};
    for (int l = 0; l < 2; ++l)
        for (int i = 0; i < listes[l].nombre(); ++i)
            sorties[l]->push_back(
                {QString::number(i + 1) + QLatin1Char('-') + listes[l].texte(i), listes[l].donnee(i)});
    return e;
}

QString titreDeEntree(const QString& entree)
{
    // Cuts at the first hyphen only, so hyphens of the title survive: "12- Post-op" gives
    // "Post-op". Without any hyphen, indexOf gives -1 and the whole text is kept.
    return Texte::Trim(entree.mid(entree.indexOf(QLatin1Char('-')) + 1));
}

QString nomCourt(const QString& nomAffiche)
{
    // Works on a copy for display. The full name must still be used for scopes and searches,
    // because the rows are stored under it.
    QString n = nomAffiche;
    n.replace(QStringLiteral("Monsieur"), QStringLiteral("M."));
    n.replace(QStringLiteral("Madame"), QStringLiteral("Mme"));
    n.replace(QStringLiteral("Mademoiselle"), QStringLiteral("Mlle"));
    n.replace(QStringLiteral("Enfant"), QStringLiteral("Enf"));
    return n;
}

QString legendeSpecifiques(const QString& nomAffiche)
{
    if (nomAffiche.isEmpty())
        return QStringLiteral("Ordonnances spécifiques au patient");
    return QStringLiteral("Ordonnances pour ") + nomCourt(nomAffiche);
}

std::optional<QList<LigneAEcrire>> lignesAEcrire(const Programme& p)
{
    const OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    // On this base the product identifiers are not stored: each line gets the neutral key 1, which
    // the conversion leaves untouched.
    const bool locale = p.BasePharmacie.TypeBase == QStringLiteral("BIP");
    QList<LigneAEcrire> lignes;
    // Zone 1 must come first, since the rows are added to the table in the order of this list and
    // are read back without sorting.
    for (const int zone : {1, 2}) {
        if (zone == 2 && !o.ChkALD)
            break;
        const ListeZone& liste = o.liste(zone);
        for (int i = 0; i < liste.nombre(); ++i) {
            // One entry without its line abandons the whole list, so that a shortened prescription
            // cannot replace a complete one.
            const LigneOrdo* ligne = o.ligneDeEntree(zone, i);
            if (!ligne)
                return std::nullopt;
            bool nombre = false;
            // The conversion also fails on an empty identifier or one too large for an int: "4521"
            // gives 4521, while "" gives 1.
            const qint32 cle = ItemPrescription::identifiantProduit(liste.texte(i)).toInt(&nombre);
            lignes.append({*ligne, zone, locale || !nombre ? 1 : cle});
        }
    }
    return lignes;
}

bool litLignes(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee, QList<LigneLue>& lignes,
               QString* erreur)
{
    // Emptied before binding, so a failed read leaves no lines of an earlier title. The key and
    // its flag stay raw, because a missing key and a key of 0 are handled differently later.
    lignes.clear();
    if (!lieTitre(base, TableLignes, titre, portee, erreur))
        return false;
    for (base.premier(); !base.finDesLignes(); base.suivant()) {
        const QVariant zone = base.champ(Lignes::Zone);
        lignes.append({{texteDe(base.champ(Lignes::TexteLigne)), texteDe(base.champ(Lignes::Posologie))},
                       !zone.isNull() && zone.toInt() == 1 ? 1 : 2,
                       base.champ(Lignes::IdProduit),
                       base.champ(Lignes::CleValide)});
    }
    return true;
}

std::optional<qint64> cleStockee(const QVariant& valeur)
{
    if (valeur.isNull())
        return std::nullopt;
    const QString texte = Texte::Trim(valeur.toString());
    bool nombre = false;
    const qint64 cle = texte.toLongLong(&nombre);
    // The digit test refuses what toLongLong would accept, such as a sign: " 123 " gives 123, "-5"
    // and "12A" give nullopt. A number too large for 64 bits is refused by the conversion itself.
    if (!nombre || texte.isEmpty() ||
        !std::all_of(texte.begin(), texte.end(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return cle;
}

Ecriture ecrit(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee, bool ald,
               const QList<LigneAEcrire>& lignes, Mode mode, QString* erreur)
{
    // Tells a refusal from a failure: both make the transaction's function return false so that
    // nothing is kept, and only this flag lets the caller offer a replacement.
    bool existe = false;
    const bool ok = base.enTransaction(
        [&](QString* e) {
            // Read inside the transaction, which holds the write lock: another
            // workstation cannot slip the same title in meanwhile.
            if (!lieTitre(base, TableIndex, titre, portee, e))
                return false;
            if (mode == Mode::Nouvelle && base.aDesLignes()) {
                existe = true;
                return false;
            }
            // An existing index row is edited in place, and only its ALD flag changes. The other
            // branch serves three cases: a new title, where there is nothing to delete; a
            // replacement, which removes the old row first; and an update whose index row has
            // gone.
            if (mode == Mode::MiseAJour && base.aDesLignes()) {
                base.premier();
                if (!base.modifie(e) || !ecritLigne(base, {{Index::OrdoALD, qint32(ald ? 1 : 0)}}, e))
                    return false;
            } else {
                if (!supprimeLignesLiees(base, e) || !ajouteIndex(base, titre, portee, ald, e))
                    return false;
            }
            // The lines are not compared with the stored ones: all are deleted, then written
            // again, which handles added, removed and reordered lines alike. The whole table is
            // bound afterwards because the rows are added to it, not to the selection by title.
            if (!supprimeTitre(base, TableLignes, titre, portee, e) || !base.lieTable(TableLignes, e))
                return false;
            // Each row repeats title, patient and birth date, the only link to its index row. The
            // key is marked valid, so a prescription saved again no longer triggers the offer of
            // conversion when it is loaded.
            for (const LigneAEcrire& l : lignes)
                if (!base.ajoute(e) || !ecritLigne(base,
                                                   {{Lignes::Titre, titre},
                                                    {Lignes::TexteLigne, l.ligne.TexteLigne},
                                                    {Lignes::Posologie, l.ligne.Posologie},
                                                    {Lignes::Zone, qint32(l.zone)},
                                                    {Lignes::Patient, nomDe(portee)},
                                                    {Lignes::Datenais, datenaisDe(portee)},
                                                    {Lignes::IdProduit, l.cle},
                                                    {Lignes::CleValide, qint32(1)}},
                                                   e))
                    return false;
            return true;
        },
        erreur);
    if (existe)
        return Ecriture::Existe;
    return ok ? Ecriture::Faite : Ecriture::Echec;
}

bool supprime(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee, QString* erreur)
{
    // Both deletions share one transaction: separately, a failure between them could leave lines
    // that no index row leads to. A title with no rows counts as success.
    return base.enTransaction(
        [&](QString* e) {
            return supprimeTitre(base, TableIndex, titre, portee, e) &&
                   supprimeTitre(base, TableLignes, titre, portee, e);
        },
        erreur);
}

bool convertitCles(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee,
                   const std::function<qint32(const QString&)>& produitParCip, int& lignes, QString* erreur)
{
    return base.enTransaction(
        [&](QString* e) {
            if (!lieTitre(base, TableLignes, titre, portee, e))
                return false;
            return modifieLignes(
                base,
                [&] {
                    // Each row gets at least the valid flag, even when its key is missing or
                    // unreadable; otherwise the same question would come back at the next load.
                    QList<std::pair<int, QVariant>> champs{{Lignes::CleValide, qint32(1)}};
                    const std::optional<qint64> cle = cleStockee(base.champ(Lignes::IdProduit));
                    // With flag 0, a key of 3456789 is looked up as "3456789" and replaced by the
                    // result, while a key of 0 or 1 stays. With flag 1 the key is already a
                    // product identifier, and looking it up again would corrupt it.
                    if (base.champ(Lignes::CleValide).toInt() != 1 && cle && *cle != 0 && *cle != 1)
                        champs.prepend({Lignes::IdProduit, produitParCip(QString::number(*cle))});
                    return champs;
                },
                lignes, e);
        },
        erreur);
}

bool valideCles(BaseDonnees& base, const QString& titre, const PorteeOrdoMem& portee, QString* erreur)
{
    return base.enTransaction(
        [&](QString* e) {
            // Needed by modifieLignes only; the count is of no use here.
            int lignes = 0;
            return lieTitre(base, TableLignes, titre, portee, e) &&
                   modifieLignes(
                       base,
                       [] {
                           return QList<std::pair<int, QVariant>>{{Lignes::CleValide, qint32(1)}};
                       },
                       lignes, e);
        },
        erreur);
}

void chargeLignes(Programme& p, const QString& titre, const PorteeOrdoMem& portee,
                  const QList<LigneLue>& lignes)
{
    OrdoMemorisee& m = p.OrdoMemorisee;
    // The lines are added to those already present, but the flags describe this load alone,
    // because the conversion acts on a single title.
    m.DrapeauxOrdoMem.clear();
    for (const LigneLue& l : lignes) {
        // Only the displayed entry is shortened; the line itself keeps "##", so saving again
        // writes the stored text back unchanged.
        const QString visible =
            l.ligne.TexteLigne == QStringLiteral("##") ? QStringLiteral("#") : l.ligne.TexteLigne;
        // The key becomes the end of the entry, where lignesAEcrire finds it again on saving. An
        // unreadable key gives an entry without identifier, which would then be saved as 1.
        const std::optional<qint64> cle = cleStockee(l.IdProduit);
        p.OrdonnanceEnCours.ajouteLigne(l.zone, l.ligne,
                                        ItemPrescription::compose(visible, ItemPrescription::EspacesChargee,
                                                                  cle ? QString::number(*cle) : QString()));
        // A missing flag reads 0: no valid key either.
        m.DrapeauxOrdoMem += QLatin1Char('*') + QString::number(l.CleValide.toInt());
    }
    marqueChargee(p, titre, portee);
}

void Enregistre(Programme& p)
{
    using R = Dialogues::Reponse;
    if (!gardes(p, QStringLiteral("enregistrer")))
        return;
    OrdoMemorisee& m = p.OrdoMemorisee;
    const OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    // Zone 2 counts only while ALD is ticked, as in lignesAEcrire: with zone 1 empty and lines
    // left in an unticked zone 2, nothing would be written.
    if (o.LstChoix1.estVide() && (!o.ChkALD || o.LstChoix2.estVide())) {
        p.dialogues().message(QStringLiteral("Aucune ordonnance n'est à enregistrer !"),
                              Dialogues::Icone::Critique);
        return;
    }
    QString titre;
    PorteeOrdoMem portee;
    Mode mode = Mode::MiseAJour;
    if (m.OrdoMemChargee) {
        if (question(p,
                     QStringLiteral("Enregistrer les modifications de ") + m.TitreOrdoMem +
                         QStringLiteral(" ?"),
                     R::Oui) != R::Oui)
            return;
        titre = m.TitreOrdoMem;
        portee = m.PorteeOrdoMem;
    } else {
        // Trimmed because titreDeEntree also trims the title picked in a list; a title stored with
        // outer blanks could not be found again from its entry.
        titre =
            Texte::Trim(p.dialogues().saisie(QStringLiteral("Donnez un nom à cette ordonnance mémorisée :"),
                                             QStringLiteral("Ordonnance mémorisée"), QString()));
        if (titre.isEmpty()) {
            information(p, QStringLiteral("L'ordonnance ne sera pas mémorisée."));
            return;
        }
        const QString& nom = p.PatientCourant.NomAffichePatient;
        // Without a current patient the question is skipped and the scope keeps its default,
        // general. Answering no has the same result.
        if (!nom.isEmpty() && question(p,
                                       QStringLiteral("Voulez-vous que cette ordonnance soit spécifique à ") +
                                           nom + QStringLiteral(" ?"),
                                       R::Oui) == R::Oui)
            portee = porteeDuPatient(p.PatientCourant);
        mode = Mode::Nouvelle;
    }
    // Built before the connection is asked for, so a missing line stops the command while the
    // stored prescription is still untouched.
    const std::optional<QList<LigneAEcrire>> lignes = lignesAEcrire(p);
    if (!lignes) {
        critique(
            p,
            QStringLiteral("Une ligne de l'ordonnance est introuvable : l'ordonnance n'a pas été mémorisée."),
            QString());
        return;
    }
    const QString echec = QStringLiteral("L'ordonnance mémorisée n'a pas pu être enregistrée");
    BaseDonnees* base = connexion(p, echec);
    if (!base)
        return;
    QString erreur;
    // The first attempt does the check for an existing title itself, under the transaction's lock.
    // The user is asked only once that transaction has ended, so no lock is held while the dialog
    // waits; the second call then replaces without checking again.
    Ecriture resultat = ecrit(*base, titre, portee, o.ChkALD, *lignes, mode, &erreur);
    if (resultat == Ecriture::Existe) {
        if (question(p, QStringLiteral("Remplacer l'ordonnance mémorisée existante ?"), R::Non) != R::Oui)
            return;
        resultat = ecrit(*base, titre, portee, o.ChkALD, *lignes, Mode::Remplace, &erreur);
    }
    if (resultat != Ecriture::Faite) {
        critique(p, echec, erreur);
        return;
    }
    // Reached only after a successful write. From here on, another save updates this same title
    // and scope instead of asking for a name.
    marqueChargee(p, titre, portee);
}

bool Supprime(Programme& p)
{
    using R = Dialogues::Reponse;
    if (!gardes(p, QStringLiteral("supprimer")))
        return false;
    OrdoMemorisee& m = p.OrdoMemorisee;
    if (!m.OrdoMemChargee) {
        information(p, QStringLiteral("Ce raccourci ne peut que supprimer une ordonnance mémorisée."));
        return false;
    }
    if (question(p,
                 QStringLiteral("Supprimer ") + m.TitreOrdoMem +
                     QStringLiteral(" des ordonnances mémorisées ?"),
                 R::Non) != R::Oui)
        return false;
    const QString echec = QStringLiteral("L'ordonnance mémorisée n'a pas pu être supprimée");
    BaseDonnees* base = connexion(p, echec);
    if (!base)
        return false;
    QString erreur;
    // Title and scope come from the last load or save, so a prescription of the same title in
    // another scope is kept.
    if (!supprime(*base, m.TitreOrdoMem, m.PorteeOrdoMem, &erreur)) {
        critique(p, echec, erreur);
        return false;
    }
    // The lines stay on the page but no longer belong to a stored prescription: the next save asks
    // for a name again.
    m.OrdoMemChargee = false;
    montreMemo(p, false);
    // Nothing is emptied here; the answer is handed to the caller, which does it.
    return question(p, QStringLiteral("Voulez-vous effacer l'ordonnance actuelle ?"), R::Non) == R::Oui;
}

bool ProposeConversion(Programme& p)
{
    using R = Dialogues::Reponse;
    OrdoMemorisee& m = p.OrdoMemorisee;
    if (!m.DrapeauxOrdoMem.contains(QLatin1Char('0')) || p.BasePharmacie.TypeBase == QStringLiteral("BIP"))
        return false;
    // Asked once per load, whatever the answers.
    m.DrapeauxOrdoMem.clear();
    const QString echec = QStringLiteral("L'ordonnance mémorisée n'a pas pu être modifiée");
    if (question(
            p,
            QStringLiteral("Cette ordonnance a pu être enregistrée avant la version 2.0.0.\n\n"
                           "Si vous en êtes sûr, elle peut être transformée, dans la base de données, pour "
                           "prendre en compte les interactions médicamenteuses.\n\n Continuer ?"),
            R::Non) != R::Oui) {
        // A second refusal writes nothing, so the stored flags stay as they are and the offer
        // returns at the next load. Accepting marks the rows valid with their keys unchanged,
        // which gives up the conversion for good.
        if (question(
                p,
                QStringLiteral("Arrêter de poser la question pour cette ordonnance ?\n") +
                    QString(43, QLatin1Char('_')) +
                    QStringLiteral("\n\nNB : savoir que, si des modifications sont enregistrées dans cette "
                                   "ordonnance, la question ne sera plus posée... ce qui équivaut à OUI."),
                R::Non) != R::Oui)
            return false;
        BaseDonnees* base = connexion(p, echec);
        QString erreur;
        if (base && !valideCles(*base, m.TitreOrdoMem, m.PorteeOrdoMem, &erreur))
            critique(p, echec, erreur);
        return false;
    }
    BaseDonnees* base = connexion(p, echec);
    if (!base)
        return false;
    int lignes = 0;
    QString erreur;
    LiaisonVidal& liaison = p.LiaisonVidal;
    // The lookup is passed in as a function, so convertitCles depends only on the database and not
    // on the program; the reference to the link must stay valid for the whole call.
    if (!convertitCles(
            *base, m.TitreOrdoMem, m.PorteeOrdoMem,
            [&liaison](const QString& cip) { return ProduitParCip(liaison, cip); }, lignes, &erreur)) {
        critique(p, echec, erreur);
        return false;
    }
    // A count of 0 means that no stored line was found under this title and scope, so there is no
    // change to announce.
    if (lignes > 0)
        information(
            p, QStringLiteral("Modifications enregistrées !\n\n... avec quelques réserves possibles sur les "
                              "interactions médicamenteuses\npour des enregistrements trop anciens."));
    // The entries on the page were composed from the keys read before the conversion; only a new
    // load brings in the converted ones, hence the proposal to start again.
    return question(
               p,
               QStringLiteral("Il faut éditer à nouveau cette ordonnance enregistrée pour activer la gestion "
                              "des interactions médicamenteuses.\nPoursuivre?"),
               R::Non, Dialogues::Icone::Information) == R::Oui;
}

} // namespace OrdonnancesMemorisees
