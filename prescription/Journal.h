#pragma once

#include "platform/ListeTriee.h"

#include <QList>
#include <QString>
#include <QStringList>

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

// The journal the viewer read last. It belongs to the program, not to the
// window: it lasts from one reading to the next, across closings.
struct JournalLu
{
    QList<EntreeJournal> EntreesJournal;
    // The doctor name its file name bears.
    QString NomMedecin;
};

namespace Journal {

// The doctor name of a journal file name ("Journal_" + name + ".log"): the
// name without its first 8 and last 4 characters; none for a name too short
// to hold both.
std::optional<QString> medecinDuFichier(const QString& nomFichier);

// The entries of the lines of a journal, in their order. A line without "*"
// is a date alone; a line with no birth date field shows "()"; an empty (or
// blank) line makes no entry.
QList<EntreeJournal> entrees(const QStringList& lignes);

// Reads a journal file whole; none when its name is too short to name a
// doctor or when it cannot be read.
std::optional<JournalLu> lit(const QString& chemin);

// A date in the form the writer gives it: dd/mm/yyyy, a real day.
bool dateReguliere(const QString& date);
// yyyy/mm/dd from dd/mm/yyyy, and back.
QString cleDate(const QString& date);
QString dateDeCle(const QString& cle);
// The date that a date item of the lists stands for: its text without the
// leading blank.
QString dateDeLElement(const QString& element);

// What the lists show, in their order. Dates are items " dd/mm/yyyy" in
// chronological order, followed by the dates of any other form, by their own
// text; patients are in the lists' alphabetical order.
// By date: each date once; by patient: each patient text once.
std::vector<ListeTriee::Entree> dates(const QList<EntreeJournal>& entrees);
std::vector<ListeTriee::Entree> patients(const QList<EntreeJournal>& entrees);
// The patients printed on the day of a date item, and the dates of a patient:
// one item per entry, its position as item data.
std::vector<ListeTriee::Entree> patientsDuJour(const QList<EntreeJournal>& entrees,
                                               const QString& elementDate);
std::vector<ListeTriee::Entree> datesDuPatient(const QList<EntreeJournal>& entrees, const QString& patient);
// The drugs of the entry at `indice`, when it is that patient's on that date
// item; empty otherwise.
QString medicaments(const QList<EntreeJournal>& entrees, const QString& patient, const QString& elementDate,
                    qint32 indice);

} // namespace Journal
