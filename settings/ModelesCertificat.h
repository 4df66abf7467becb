#pragma once

#include "platform/FichierLignes.h"
#include "render/StylePolice.h"

#include <QString>
#include <QStringList>

#include <optional>

class BaseDonnees;

// The certificate templates of a working base (each a ".txt" text and a
// ".cfg" settings line in its "Certificats" folder), the two-zone ALD text
// and the editor's text transforms. No window here.
namespace ModelesCertificat {

// What a template's settings file holds.
struct Reglage
{
    float DecalageCertificat = 0;
    quint8 CertificatALD = 0;
    friend bool operator==(const Reglage&, const Reglage&) = default;
};

// The templates of a folder, by name (file name without ".txt"), sorted; the
// hand-over file "Tmp.txt" is never one of them, whatever its letter case.
QStringList liste(const QString& dossier);

// "" when `nom` may name a template, else the message that refuses it: empty,
// a path or a character that a file name cannot hold, outside the files' code
// page, the hand-over file's name, or too long for the folder's files.
QString refusNom(const QString& nom);

// The whole text of a template, its final line end included; empty when the
// file cannot be read.
std::optional<QString> litTexte(const QString& dossier, const QString& nom);

// The settings of a template. A missing or unreadable file reads as no shift,
// not ALD. A file of the shift alone (an older template) is rewritten as the
// shift and 0; `repare` tells so.
Reglage litReglage(const QString& dossier, const QString& nom, bool* repare = nullptr);

// Writes the template's text (followed by CR LF) and its settings, the two
// files replaced together (see ecritEnsembleAtomique); false with the reason
// when the name is refused or a write fails. `avantRemplacement` stands for
// a crash once both new files are on the disk (tests).
bool enregistre(const QString& dossier, const QString& nom, const QString& texte, const Reglage& reglage,
                QString* erreur = nullptr, const AvantRemplacement& avantRemplacement = {});

// Deletes the template's two files (a missing settings file is no fault);
// false with the reason when its text could not be deleted.
bool supprime(const QString& dossier, const QString& nom, QString* erreur = nullptr);

// The two blocks of the ALD text and the whole text the ALD box puts in.
QString enteteALD();
QString piedALD();
QString texteALD(const QString& entete, const QString& pied);

// The lines of a text as a line file gives them back once written with a
// final CR LF: a CR LF or a lone CR ends a line, a lone LF stays inside it.
QStringList lignesRelues(const QString& texte);

// The text shifted right by two blanks: every line read back from the
// scratch write, two blanks before it, CR LF after it.
QString decaleDroite(const QString& texte);

// The text shifted left by two blanks; empty when a line that is not empty
// does not start with two blanks. Empty lines stay, except the last line read
// back when it is empty (the one the scratch write adds).
std::optional<QString> decaleGauche(const QString& texte);

// What the hand-over file receives: the text without its trailing blanks.
QString texteRemis(const QString& texte);

// "(Arial  9      )": name, size, "G", "I", "U", two blanks between.
QString descriptionPolice(const StylePolice& police);

// Replaces the one row of the table Certificat by the font, in one
// transaction.
bool enregistrePolice(BaseDonnees& base, const StylePolice& police, QString* erreur = nullptr);

} // namespace ModelesCertificat
