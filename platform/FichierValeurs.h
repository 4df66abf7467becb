#pragma once

#include "platform/FichierLignes.h"

#include <QByteArray>
#include <QString>

#include <optional>

// Value files: one line of comma-separated items in a fixed order and type,
// Windows-1252, ended by CR LF; always rewritten whole.
//
// Writing: texts in double quotes as they are (nothing escaped), whole numbers
// in decimal, decimals with "." and no point for a whole value. A double quote
// inside a text is written as "'": the reader would end the text there and
// shift every later item.
class EcritValeurs
{
public:
    EcritValeurs& texte(const QString& valeur);
    EcritValeurs& octet(quint8 valeur);      // 8-bit unsigned, flags included
    EcritValeurs& entier(qint16 valeur);     // 16-bit signed
    EcritValeurs& entierLong(qint32 valeur); // 32-bit signed
    EcritValeurs& decimal(float valeur);     // single precision

    // The file's bytes: the items joined by ",", then CR LF.
    QByteArray contenu() const;

    // Replaces the file atomically (temporary file in the same folder, then
    // rename): an interrupted write leaves the previous file as it was. A
    // text holding a character outside Windows-1252 fails the write.
    bool enregistre(const QString& chemin, QString* erreur = nullptr,
                    const AvantRemplacement& avantRemplacement = {}) const;
    // The same, except that a plain file (no link) that already holds exactly
    // these bytes is left as it is: nothing is written, nothing waits for the
    // disk.
    bool enregistreSiChange(const QString& chemin, QString* erreur = nullptr) const;

private:
    QByteArray m_ligne;
    bool m_vide = true;
    QString m_perdu; // the first text the code page cannot hold

    void ajoute(const QByteArray& item);
};

// Reading item by item, in the writer's order and types. Blanks before an item
// are skipped; a quoted item runs to the next double quote (line ends
// included), the rest up to the next comma or line end being ignored; any other
// item ends at the next comma or line end. An empty item or a non-number gives
// 0 ("" for a text); a number item is read for its leading number and rounded
// as its field takes it (half to even for whole numbers). Reading fails at end
// of file before the item, or when a number does not fit its field; from the
// first failure on, every read returns false and leaves its field untouched,
// so the fields read before keep their new values and the others their old ones.
class LitValeurs
{
public:
    explicit LitValeurs(QByteArray contenu);
    // The reader of a file; empty when the file is missing or unreadable.
    static std::optional<LitValeurs> ouvre(const QString& chemin);

    bool texte(QString& champ);
    bool octet(quint8& champ);
    bool entier(qint16& champ);
    bool entierLong(qint32& champ);
    bool decimal(float& champ);

    bool enEchec() const { return m_echec; }

private:
    QByteArray m_contenu;
    qsizetype m_pos = 0;
    bool m_echec = false;

    // The raw bytes of the next item, its separator consumed; empty at end of
    // file (the reader is then in failure).
    std::optional<QByteArray> prochainItem();
    // Moves past the next comma or line end; returns where that separator began.
    qsizetype passeSeparateur();
    std::optional<double> prochainNombre();
};
