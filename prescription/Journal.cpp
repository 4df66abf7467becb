#include "prescription/Journal.h"

#include "platform/FichierLignes.h"

#include <QDate>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

const QString FinDeLigne = QStringLiteral("\r\n");
const QString AvantMedicament = QStringLiteral("\r\n  ");
// What joins the name to the birth date in a patient text, and ends it.
const QString AvantNaissance = QStringLiteral("   (");
const QChar ApresNaissance = QLatin1Char(')');

bool estChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The day of a regular date before or after another's: by year, month, day.
bool avantDansLeTemps(QStringView a, QStringView b)
{
    for (const auto& [debut, longueur] : {std::pair{6, 4}, std::pair{3, 2}, std::pair{0, 2}}) {
        const int c = a.sliced(debut, longueur).compare(b.sliced(debut, longueur));
        if (c != 0)
            return c < 0;
    }
    return false;
}

// Date items in their order, each " " and its date: the regular dates by
// day, then the others by their own text; equal ones in the order given.
EntreesGroupees ordonneDates(std::vector<std::pair<QStringView, qint32>> dates)
{
    std::vector<std::pair<QStringView, qint32>> regulieres;
    std::vector<ListeTriee::Entree> autres;
    for (const auto& d : dates) {
        if (Journal::dateReguliere(d.first))
            regulieres.push_back(d);
        else
            autres.push_back({d.first.toString(), d.second});
    }
    std::stable_sort(regulieres.begin(), regulieres.end(),
                     [](const auto& a, const auto& b) { return avantDansLeTemps(a.first, b.first); });
    ListeTriee::trie(autres);
    EntreesGroupees items;
    items.places.reserve(regulieres.size() + autres.size());
    const auto ajoute = [&items](QStringView date, qint32 donnee) {
        const qsizetype debut = items.textes.size();
        items.textes.append(QLatin1Char(' ')).append(date);
        items.termine(debut, donnee);
    };
    for (const auto& [date, donnee] : regulieres)
        ajoute(date, donnee);
    for (const ListeTriee::Entree& e : autres)
        ajoute(e.texte, e.donnee);
    return items;
}

// The patient texts of the entries, each once, in the order the entries
// first give them.
EntreesGroupees patientsDistincts(const EntreesDuJournal& entrees)
{
    EntreesGroupees items;
    // A patient text is the name and the birth date fields joined: lines
    // with the same two fields give the same text, without it being made.
    // Two pairs of fields can make one text only when a name holds what
    // joins them; then the texts themselves are compared.
    QSet<std::pair<QStringView, QStringView>> vus;
    bool sansPatientVu = false;
    bool ambigus = false;
    for (qsizetype i = 0; i < entrees.size() && !ambigus; ++i) {
        if (!entrees.aUnPatient(i)) {
            if (std::exchange(sansPatientVu, true))
                continue;
        } else {
            const std::pair<QStringView, QStringView> champs{entrees.nom(i), entrees.naissance(i)};
            if (vus.contains(champs))
                continue;
            vus.insert(champs);
            ambigus = champs.first.contains(AvantNaissance);
        }
        const qsizetype debut = items.textes.size();
        entrees.ajoutePatient(i, items.textes);
        items.termine(debut, 0);
    }
    if (!ambigus)
        return items;
    items = {};
    QSet<QString> textes;
    QString texte;
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        texte.clear();
        entrees.ajoutePatient(i, texte);
        if (textes.contains(texte))
            continue;
        textes.insert(texte);
        const qsizetype debut = items.textes.size();
        items.textes += texte;
        items.termine(debut, 0);
    }
    return items;
}

} // namespace

EntreesDuJournal::EntreesDuJournal(QString texte) : m_texte(std::move(texte))
{
    const QStringView t(m_texte);
    const qsizetype n = t.size();
    // Hard to guess better without reading it twice: lines of about a
    // hundred characters.
    m_lignes.reserve(size_t(n / 64));
    qsizetype debut = 0;
    while (debut < n) {
        qsizetype fin = t.indexOf(QLatin1Char('\r'), debut);
        if (fin < 0)
            fin = n;
        qsizetype i = debut;
        while (i < fin && t[i] == QLatin1Char(' '))
            ++i;
        if (i < fin) {
            Ligne l;
            l.debut = debut;
            l.fin = fin;
            // The "*" that end the date, the name and the birth date.
            qsizetype* const champs[] = {&l.nom, &l.naissance, &l.medicaments};
            qsizetype depuis = debut;
            for (qsizetype* champ : champs) {
                const qsizetype etoile = t.sliced(depuis, fin - depuis).indexOf(QLatin1Char('*'));
                if (etoile < 0)
                    break;
                *champ = depuis + etoile + 1;
                depuis = *champ;
            }
            m_lignes.push_back(l);
        }
        debut = fin + 1;
        if (debut < n && t[debut] == QLatin1Char('\n'))
            ++debut;
    }
}

QStringView EntreesDuJournal::champ(qsizetype debut, qsizetype suivant, qsizetype fin) const
{
    // A missing field reads as an empty one (a view of the text all the
    // same, so that its hash never looks at a null pointer).
    if (debut < 0)
        return QStringView(m_texte).sliced(fin, 0);
    return QStringView(m_texte).sliced(debut, (suivant >= 0 ? suivant - 1 : fin) - debut);
}

QStringView EntreesDuJournal::date(qsizetype indice) const
{
    const Ligne& l = m_lignes[size_t(indice)];
    return champ(l.debut, l.nom, l.fin);
}

QStringView EntreesDuJournal::nom(qsizetype indice) const
{
    const Ligne& l = m_lignes[size_t(indice)];
    return champ(l.nom, l.naissance, l.fin);
}

QStringView EntreesDuJournal::naissance(qsizetype indice) const
{
    const Ligne& l = m_lignes[size_t(indice)];
    return champ(l.naissance, l.medicaments, l.fin);
}

void EntreesDuJournal::ajoutePatient(qsizetype indice, QString& cible) const
{
    if (!aUnPatient(indice))
        return;
    cible.append(nom(indice)).append(AvantNaissance).append(naissance(indice)).append(ApresNaissance);
}

bool EntreesDuJournal::estLePatient(qsizetype indice, QStringView patient) const
{
    if (!aUnPatient(indice))
        return patient.isEmpty();
    const QStringView n = nom(indice);
    const QStringView d = naissance(indice);
    return patient.size() == n.size() + AvantNaissance.size() + d.size() + 1 && patient.startsWith(n) &&
           patient.sliced(n.size(), AvantNaissance.size()) == AvantNaissance &&
           patient.sliced(n.size() + AvantNaissance.size(), d.size()) == d &&
           patient.endsWith(ApresNaissance);
}

EntreeJournal EntreesDuJournal::at(qsizetype indice) const
{
    const Ligne& l = m_lignes[size_t(indice)];
    EntreeJournal e;
    e.DateEntree = date(indice).toString();
    ajoutePatient(indice, e.PatientEntree);
    if (l.medicaments >= 0) {
        const QStringView medicaments = QStringView(m_texte).sliced(l.medicaments, l.fin - l.medicaments);
        for (const QStringView champ : medicaments.split(QLatin1Char('*')))
            e.MedicamentsEntree.append(AvantMedicament).append(champ).append(FinDeLigne);
    }
    e.IndiceEntree = static_cast<qint32>(indice);
    return e;
}

namespace Journal {

std::optional<QString> medecinDuFichier(const QString& nomFichier)
{
    if (nomFichier.size() < 12)
        return std::nullopt;
    return nomFichier.mid(8, nomFichier.size() - 12);
}

std::optional<JournalLu> lit(const QString& chemin)
{
    std::optional<QString> medecin = medecinDuFichier(QFileInfo(chemin).fileName());
    if (!medecin)
        return std::nullopt;
    std::optional<QString> texte = FichierLignes::litTout(chemin);
    if (!texte)
        return std::nullopt;
    JournalLu lu;
    lu.EntreesJournal = EntreesDuJournal(std::move(*texte));
    lu.NomMedecin = std::move(*medecin);
    return lu;
}

bool dateReguliere(QStringView date)
{
    if (date.size() != 10 || date.at(2) != QLatin1Char('/') || date.at(5) != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!estChiffre(date.at(i)))
            return false;
    return QDate(date.sliced(6, 4).toInt(), date.sliced(3, 2).toInt(), date.first(2).toInt()).isValid();
}

QString dateDeLElement(const QString& element)
{
    return element.mid(1);
}

EntreesGroupees dates(const EntreesDuJournal& entrees)
{
    // One item per distinct text; a regular date has one key, so that is one
    // per key. Lines follow the days: most repeat the date of the line before.
    QSet<QStringView> vues;
    std::vector<std::pair<QStringView, qint32>> distinctes;
    QStringView precedente;
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        const QStringView d = entrees.date(i);
        if (i > 0 && d == precedente)
            continue;
        precedente = d;
        if (vues.contains(d))
            continue;
        vues.insert(d);
        distinctes.push_back({d, 0});
    }
    return ordonneDates(std::move(distinctes));
}

EntreesGroupees patients(const EntreesDuJournal& entrees)
{
    // The same text only: a name that another one begins with is a patient of its own.
    EntreesGroupees items = patientsDistincts(entrees);
    items.trie();
    return items;
}

EntreesGroupees patientsDuJour(const EntreesDuJournal& entrees, const QString& elementDate)
{
    const QString date = dateDeLElement(elementDate);
    EntreesGroupees items;
    for (qsizetype i = 0; i < entrees.size(); ++i)
        if (entrees.date(i) == date) {
            const qsizetype debut = items.textes.size();
            entrees.ajoutePatient(i, items.textes);
            items.termine(debut, static_cast<qint32>(i));
        }
    items.trie();
    return items;
}

EntreesGroupees datesDuPatient(const EntreesDuJournal& entrees, const QString& patient)
{
    std::vector<std::pair<QStringView, qint32>> dates;
    for (qsizetype i = 0; i < entrees.size(); ++i)
        if (entrees.estLePatient(i, patient))
            dates.push_back({entrees.date(i), static_cast<qint32>(i)});
    return ordonneDates(std::move(dates));
}

QString medicaments(const EntreesDuJournal& entrees, const QString& patient, const QString& elementDate,
                    qint32 indice)
{
    if (indice < 0 || indice >= entrees.size() || !entrees.estLePatient(indice, patient) ||
        entrees.date(indice) != dateDeLElement(elementDate))
        return {};
    return entrees.at(indice).MedicamentsEntree;
}

} // namespace Journal
