#pragma once

#include "platform/ListeTriee.h"

#include <QString>

#include <optional>
#include <vector>

// One printed prescription of a doctor's journal, as the viewer shows it.
struct EntreeJournal
{
    // Field 1: the print date, dd/mm/yyyy.
    QString DateEntree;
    // Fields 2 and 3: the name, three blanks, the birth date in brackets.
    QString PatientEntree;
    // Field 4 and after: for each, CR LF, two blanks, the field, CR LF.
    QString MedicamentsEntree;
    // The entry's position among the entries of its file.
    qint32 IndiceEntree = 0;
};

// The entries of a journal: its text, kept whole, and where the fields of
// each entry lie in it. An entry's texts are made when they are asked for:
// a journal of years holds a hundred thousand lines, of which the viewer
// shows a few at a time.
class EntreesDuJournal
{
public:
    EntreesDuJournal() = default;
    // One entry per line of the text, in order (a line ends at CR or CR LF;
    // a lone LF stays inside its line). A line without "*" is a date alone;
    // a line with no birth date field shows "()"; an empty (or blank) line
    // makes no entry.
    explicit EntreesDuJournal(QString texte);

    qsizetype size() const { return qsizetype(m_lignes.size()); }
    // The entry at a position, its texts made.
    EntreeJournal at(qsizetype indice) const;
    EntreeJournal first() const { return at(0); }
    EntreeJournal last() const { return at(size() - 1); }

    // DateEntree of an entry, as the file holds it.
    QStringView date(qsizetype indice) const;
    // Appends PatientEntree of an entry to `cible`.
    void ajoutePatient(qsizetype indice, QString& cible) const;
    // PatientEntree of an entry is `patient`.
    bool estLePatient(qsizetype indice, QStringView patient) const;
    // Whether the entry's line has a name field (PatientEntree is empty
    // otherwise), and its name and birth date fields (empty when missing).
    bool aUnPatient(qsizetype indice) const { return m_lignes[size_t(indice)].nom >= 0; }
    QStringView nom(qsizetype indice) const;
    QStringView naissance(qsizetype indice) const;

private:
    // Where a line's fields start (the character after their "*"; -1 when
    // the line has no such field) and where the line ends.
    struct Ligne
    {
        qsizetype debut = 0;
        qsizetype nom = -1;
        qsizetype naissance = -1;
        qsizetype medicaments = -1;
        qsizetype fin = 0;
    };
    QStringView champ(qsizetype debut, qsizetype suivant, qsizetype fin) const;

    QString m_texte;
    std::vector<Ligne> m_lignes;
};

// The journal the viewer read last. It belongs to the program, not to the
// window: it lasts from one reading to the next, across closings.
struct JournalLu
{
    EntreesDuJournal EntreesJournal;
    // The doctor name its file name bears.
    QString NomMedecin;
};

namespace Journal {

// The doctor name of a journal file name ("Journal_" + name + ".log"): the
// name without its first 8 and last 4 characters; none for a name too short
// to hold both.
std::optional<QString> medecinDuFichier(const QString& nomFichier);

// Reads a journal file whole; none when its name is too short to name a
// doctor or when it cannot be read.
std::optional<JournalLu> lit(const QString& chemin);

// A date in the form the writer gives it: dd/mm/yyyy, a real day.
bool dateReguliere(QStringView date);
// The date that a date item of the lists stands for: its text without the
// leading blank.
QString dateDeLElement(const QString& element);

// What the lists show, in their order. Dates are items " dd/mm/yyyy" in
// chronological order, followed by the dates of any other form, by their own
// text; patients are in the lists' alphabetical order.
// By date: each date once; by patient: each patient text once.
EntreesGroupees dates(const EntreesDuJournal& entrees);
EntreesGroupees patients(const EntreesDuJournal& entrees);
// The patients printed on the day of a date item, and the dates of a patient:
// one item per entry, its position as item data.
EntreesGroupees patientsDuJour(const EntreesDuJournal& entrees, const QString& elementDate);
EntreesGroupees datesDuPatient(const EntreesDuJournal& entrees, const QString& patient);
// The drugs of the entry at `indice`, when it is that patient's on that date
// item; empty otherwise.
QString medicaments(const EntreesDuJournal& entrees, const QString& patient, const QString& elementDate,
                    qint32 indice);

} // namespace Journal
