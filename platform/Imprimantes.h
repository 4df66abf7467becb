#pragma once

#include "platform/TravailImpression.h"

#include <QStringList>

#include <functional>

// The printers: the system's queues in their own order, then "PDF", which
// writes each job to a PDF file. One of them is current; a job at its end
// goes to it on an A4 portrait sheet.
class Imprimantes : public TravailImpression::Sortie
{
public:
    static inline const QString NomPdf = QStringLiteral("PDF");

    // The current printer starts as the system's default one, or "PDF" when
    // the system has none.
    Imprimantes();

    // Device names, in order; "PDF" last unless a system queue bears that name.
    static QStringList noms();
    // Makes current the first printer whose name is exactly `nom` (same
    // letter case). False, and the current one stays, when none is.
    bool choisit(const QString& nom);
    QString courante() const { return m_courante; }

    // The file name the next PDF job takes; empty (the default) means one
    // named after the date and time in dossierPdf(). Each job creates its
    // file anew: a name already taken (by a file, a folder, a link) goes to
    // "name (2).pdf", then "(3)", and so on.
    void setFichierPdf(const QString& chemin) { m_fichierPdf = chemin; }
    // The file the last PDF job wrote.
    QString dernierPdf() const { return m_dernierPdf; }
    // Told the file each PDF job wrote, once it is complete.
    void setAvisPdf(std::function<void(const QString&)> avis) { m_avisPdf = std::move(avis); }

    // The folder of the PDF jobs: the one the environment setting names,
    // else the user's documents folder (else the home folder).
    static QString dossierPdf();
    static inline const char* VariableDossierPdf = "KELVORA_DOSSIER_PDF";

    QString nomPeripherique() const override { return m_courante; }
    QSizeF zoneImprimableMm() const override { return m_zone; }
    bool imprime(const QList<QList<OperationDessin>>& pages, QString* erreur) override;

private:
    bool imprimePdf(const QList<QList<OperationDessin>>& pages, QString* erreur);
    bool imprimeSysteme(const QList<QList<OperationDessin>>& pages, QString* erreur);
    QString fichierPdfParDefaut() const;
    void litZone();

    QString m_courante;
    QSizeF m_zone{210, 297};
    QString m_fichierPdf;
    QString m_dernierPdf;
    std::function<void(const QString&)> m_avisPdf;
};
