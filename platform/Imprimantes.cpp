/*
 * Prints pages recorded as lists of drawing operations, on a system printer or into a new PDF
 * file. The current printer's name decides: NomPdf leads to the PDF route unless the system itself
 * has a printer of that name. Whenever the name is set, litZone must follow, so that the printable
 * area matches the printer. Both routes replay the same operations on A4 portrait pages, scaled
 * from millimetres to the device's pixels, and report a failure by returning false with a reason.
 */
#include "platform/Imprimantes.h"

#include "platform/FichierAtomique.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

void rejoue(QPainter& peintre, const QList<OperationDessin>& page, double pixelsParMm)
{
    for (const OperationDessin& op : page)
        peintOperation(peintre, op, pixelsParMm);
}

// Returns false in every case, so that a caller can give its reason and leave in one statement.
bool echec(QString* erreur, const QString& texte)
{
    if (erreur)
        *erreur = texte;
    return false;
}

} // namespace

Imprimantes::Imprimantes()
{
    // Without a default printer the PDF output is chosen, so there is a current name from the
    // start.
    const QString defaut = QPrinterInfo::defaultPrinterName();
    m_courante = defaut.isEmpty() ? NomPdf : defaut;
    litZone();
}

QStringList Imprimantes::noms()
{
    QStringList liste = QPrinterInfo::availablePrinterNames();
    if (!liste.contains(NomPdf))
        liste.append(NomPdf);
    return liste;
}

bool Imprimantes::choisit(const QString& nom)
{
    // The list is read afresh, so a printer added since the start can be chosen. The name must
    // match exactly; an unknown one leaves the current printer and its area unchanged.
    for (const QString& n : noms()) {
        if (n == nom) {
            m_courante = n;
            litZone();
            return true;
        }
    }
    return false;
}

void Imprimantes::litZone()
{
    // The same test as in imprime: the two must stay alike, or the area would describe another
    // route than the one that prints.
    if (m_courante == NomPdf && !QPrinterInfo::availablePrinterNames().contains(NomPdf)) {
        // Our PDF sheet has no unprintable border.
        m_zone = QSizeF(210, 297);
        return;
    }
    QPrinter imprimante(QPrinterInfo::printerInfo(m_courante), QPrinter::HighResolution);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setPageOrientation(QPageLayout::Portrait);
    const QRectF zone = imprimante.pageLayout().paintRect(QPageLayout::Millimeter);
    // A printer that gives no usable area is taken as a full A4 sheet, 210 x 297 mm. Only the size
    // is kept, not the position of the area on the sheet.
    m_zone = zone.isEmpty() ? QSizeF(210, 297) : zone.size();
}

bool Imprimantes::imprime(const QList<QList<OperationDessin>>& pages, QString* erreur)
{
    if (m_courante == NomPdf && !QPrinterInfo::availablePrinterNames().contains(NomPdf))
        return imprimePdf(pages, erreur);
    return imprimeSysteme(pages, erreur);
}

QString Imprimantes::dossierPdf()
{
    // Read at each call, so a change of the variable counts at once. A blank value is the same as
    // none, and a relative path is taken from the current folder.
    const QString choisi = qEnvironmentVariable(VariableDossierPdf).trimmed();
    if (!choisi.isEmpty())
        return QDir::cleanPath(QDir(choisi).absolutePath());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

QString Imprimantes::fichierPdfParDefaut() const
{
    // Dots stand between hours, minutes and seconds because Windows refuses colons in file names.
    // Two documents in the same second ask for the same name, and creeNeuf then numbers the
    // second.
    return dossierPdf() + QStringLiteral("/Ordonnance ") +
           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")) +
           QStringLiteral(".pdf");
}

bool Imprimantes::imprimePdf(const QList<QList<OperationDessin>>& pages, QString* erreur)
{
    // The whole document first, in memory: a job that fails leaves no file.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        // The painter and the writer live in this block only, so both are finished before the
        // buffer's bytes are used. The painter is declared after the writer and so destroyed
        // before it, early returns included.
        QPdfWriter pdf(&document);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Portrait);
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        pdf.setResolution(1200);
        pdf.setCreator(QStringLiteral("Kelvora"));
        QPainter peintre;
        if (!peintre.begin(&pdf))
            return echec(erreur, QStringLiteral("Impossible de créer le document PDF."));
        // At 1200 dots per inch this is about 47.24 pixels per millimetre, so the 210 mm width
        // spans about 9921 pixels.
        const double pixelsParMm = pdf.resolution() / 25.4;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // The document opens on its first page, so a page is added only from the second one
            // on.
            if (i > 0 && !pdf.newPage()) {
                peintre.end();
                return echec(erreur, QStringLiteral("Impossible d'ajouter une page au document PDF."));
            }
            rejoue(peintre, pages.at(i), pixelsParMm);
        }
        if (!peintre.end())
            return echec(erreur, QStringLiteral("Impossible de terminer le document PDF."));
    }

    const QString voulu = m_fichierPdf.isEmpty() ? fichierPdfParDefaut() : m_fichierPdf;
    QDir().mkpath(QFileInfo(voulu).absolutePath());
    QString chemin;
    if (!FichiersDeTravail::creeNeuf(voulu, document.data(), chemin, erreur))
        return false;
    // The name really used, which may be a numbered variant of the one asked for; the notice must
    // receive this one.
    m_dernierPdf = chemin;
    if (m_avisPdf)
        m_avisPdf(chemin);
    return true;
}

bool Imprimantes::imprimeSysteme(const QList<QList<OperationDessin>>& pages, QString* erreur)
{
    // Looked up again at each job, since the printer may have gone after it was chosen.
    const QPrinterInfo info = QPrinterInfo::printerInfo(m_courante);
    if (info.isNull())
        return echec(erreur, QStringLiteral("L'imprimante %1 est introuvable.").arg(m_courante));
    QPrinter imprimante(info, QPrinter::HighResolution);
    imprimante.setPageSize(QPageSize(QPageSize::A4));
    imprimante.setPageOrientation(QPageLayout::Portrait);
    imprimante.setDocName(QStringLiteral("Kelvora"));
    QPainter peintre;
    if (!peintre.begin(&imprimante))
        return echec(erreur, QStringLiteral("L'imprimante %1 refuse le document.").arg(m_courante));
    const double pixelsParMm = imprimante.resolution() / 25.4;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0 && !imprimante.newPage()) {
            // Aborted before the painter ends, because ending normally would complete the job with
            // the pages drawn so far.
            imprimante.abort();
            peintre.end();
            return echec(erreur, QStringLiteral("L'imprimante %1 refuse une nouvelle page.").arg(m_courante));
        }
        rejoue(peintre, pages.at(i), pixelsParMm);
    }
    // Ending comes first, so that the state read next covers the whole job; a printer in error
    // counts as a failure even when the painter ended well.
    if (!peintre.end() || imprimante.printerState() == QPrinter::Error)
        return echec(erreur, QStringLiteral("L'impression sur %1 a échoué.").arg(m_courante));
    return true;
}
