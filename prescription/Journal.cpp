#include "prescription/Journal.h"

#include "platform/FichierLignes.h"
#include "platform/Texte.h"

#include <QDate>
#include <QFileInfo>
#include <QSet>
#include <QStringBuilder>

#include <algorithm>

namespace {

const QString FinDeLigne = QStringLiteral("\r\n");
const QString AvantMedicament = QStringLiteral("\r\n  ");

// Puts date items in their order and gives them their shown text: the
// regular dates by key, that is by day, then the others by their own text.
std::vector<ListeTriee::Entree> ordonneDates(std::vector<ListeTriee::Entree> dates)
{
    std::vector<ListeTriee::Entree> regulieres;
    std::vector<ListeTriee::Entree> autres;
    for (ListeTriee::Entree& e : dates) {
        if (Journal::dateReguliere(e.texte)) {
            e.texte = Journal::cleDate(e.texte);
            regulieres.push_back(std::move(e));
        } else {
            autres.push_back(std::move(e));
        }
    }
    // Keys are digits and "/" of fixed places: their code order is the order of days.
    std::stable_sort(
        regulieres.begin(), regulieres.end(),
        [](const ListeTriee::Entree& a, const ListeTriee::Entree& b) { return a.texte < b.texte; });
    ListeTriee::trie(autres);
    std::vector<ListeTriee::Entree> items;
    items.reserve(regulieres.size() + autres.size());
    for (ListeTriee::Entree& e : regulieres)
        items.push_back({QLatin1Char(' ') + Journal::dateDeCle(e.texte), e.donnee});
    for (ListeTriee::Entree& e : autres)
        items.push_back({QLatin1Char(' ') + e.texte, e.donnee});
    return items;
}

using Champ = QString EntreeJournal::*;

// One item per distinct text of a field, in the order the entries first give it.
std::vector<ListeTriee::Entree> distincts(const QList<EntreeJournal>& entrees, Champ champ)
{
    QSet<QString> vus;
    std::vector<ListeTriee::Entree> items;
    for (const EntreeJournal& e : entrees)
        if (!vus.contains(e.*champ)) {
            vus.insert(e.*champ);
            items.push_back({e.*champ, 0});
        }
    return items;
}

// One item per entry whose field `filtre` is `valeur`: its field `montre`,
// its position as item data.
std::vector<ListeTriee::Entree> selection(const QList<EntreeJournal>& entrees, Champ filtre,
                                          const QString& valeur, Champ montre)
{
    std::vector<ListeTriee::Entree> items;
    for (const EntreeJournal& e : entrees)
        if (e.*filtre == valeur)
            items.push_back({e.*montre, e.IndiceEntree});
    return items;
}

// Empty, or blanks only.
bool estBlanche(const QString& ligne)
{
    return std::all_of(ligne.cbegin(), ligne.cend(), [](QChar c) { return c == QLatin1Char(' '); });
}

bool estChiffre(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

namespace Journal {

std::optional<QString> medecinDuFichier(const QString& nomFichier)
{
    if (nomFichier.size() < 12)
        return std::nullopt;
    return nomFichier.mid(8, nomFichier.size() - 12);
}

QList<EntreeJournal> entrees(const QStringList& lignes)
{
    QList<EntreeJournal> resultat;
    resultat.reserve(lignes.size());
    // Lines follow the days: one text per day, shared by its entries.
    QString dateCourante;
    for (const QString& ligne : lignes) {
        if (estBlanche(ligne))
            continue;
        const QList<QStringView> champs = QStringView(ligne).split(QLatin1Char('*'));
        EntreeJournal e;
        if (champs.at(0) != dateCourante)
            dateCourante = champs.at(0).toString();
        e.DateEntree = dateCourante;
        if (champs.size() >= 2)
            e.PatientEntree = champs.at(1) % QStringLiteral("   (") %
                              (champs.size() >= 3 ? champs.at(2) : QStringView()) % QLatin1Char(')');
        if (champs.size() > 3) {
            qsizetype longueur = 0;
            for (qsizetype i = 3; i < champs.size(); ++i)
                longueur += champs.at(i).size() + AvantMedicament.size() + FinDeLigne.size();
            e.MedicamentsEntree.reserve(longueur);
            for (qsizetype i = 3; i < champs.size(); ++i)
                e.MedicamentsEntree.append(AvantMedicament).append(champs.at(i)).append(FinDeLigne);
        }
        e.IndiceEntree = static_cast<qint32>(resultat.size());
        resultat.append(std::move(e));
    }
    return resultat;
}

std::optional<JournalLu> lit(const QString& chemin)
{
    std::optional<QString> medecin = medecinDuFichier(QFileInfo(chemin).fileName());
    if (!medecin)
        return std::nullopt;
    const std::optional<QStringList> lignes = FichierLignes::litLignes(chemin);
    if (!lignes)
        return std::nullopt;
    JournalLu lu;
    lu.EntreesJournal = entrees(*lignes);
    lu.NomMedecin = std::move(*medecin);
    return lu;
}

bool dateReguliere(const QString& date)
{
    if (date.size() != 10 || date.at(2) != QLatin1Char('/') || date.at(5) != QLatin1Char('/'))
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!estChiffre(date.at(i)))
            return false;
    return QDate(date.mid(6, 4).toInt(), date.mid(3, 2).toInt(), date.left(2).toInt()).isValid();
}

QString cleDate(const QString& date)
{
    return Texte::Right(date, 4) + QLatin1Char('/') + Texte::Mid(date, 4, 2) + QLatin1Char('/') +
           Texte::Left(date, 2);
}

QString dateDeCle(const QString& cle)
{
    return Texte::Right(cle, 2) + QLatin1Char('/') + Texte::Mid(cle, 6, 2) + QLatin1Char('/') +
           Texte::Left(cle, 4);
}

QString dateDeLElement(const QString& element)
{
    return element.mid(1);
}

std::vector<ListeTriee::Entree> dates(const QList<EntreeJournal>& entrees)
{
    // A regular date has one key: one item per distinct text is one per key.
    return ordonneDates(distincts(entrees, &EntreeJournal::DateEntree));
}

std::vector<ListeTriee::Entree> patients(const QList<EntreeJournal>& entrees)
{
    // The same text only: a name that another one begins with is a patient of its own.
    std::vector<ListeTriee::Entree> items = distincts(entrees, &EntreeJournal::PatientEntree);
    ListeTriee::trie(items);
    return items;
}

std::vector<ListeTriee::Entree> patientsDuJour(const QList<EntreeJournal>& entrees,
                                               const QString& elementDate)
{
    std::vector<ListeTriee::Entree> items = selection(
        entrees, &EntreeJournal::DateEntree, dateDeLElement(elementDate), &EntreeJournal::PatientEntree);
    ListeTriee::trie(items);
    return items;
}

std::vector<ListeTriee::Entree> datesDuPatient(const QList<EntreeJournal>& entrees, const QString& patient)
{
    return ordonneDates(
        selection(entrees, &EntreeJournal::PatientEntree, patient, &EntreeJournal::DateEntree));
}

QString medicaments(const QList<EntreeJournal>& entrees, const QString& patient, const QString& elementDate,
                    qint32 indice)
{
    if (indice < 0 || indice >= entrees.size())
        return {};
    const EntreeJournal& e = entrees.at(indice);
    if (e.IndiceEntree != indice || e.PatientEntree != patient || e.DateEntree != dateDeLElement(elementDate))
        return {};
    return e.MedicamentsEntree;
}

} // namespace Journal
