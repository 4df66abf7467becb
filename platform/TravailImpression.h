#pragma once

#include "platform/CibleEnregistrement.h"

// The printer as the page engine sees it: a job of pages recorded as they are
// drawn and handed to the chosen printer only at the end of the document, so
// that abandoning a job just drops its pages. It measures text with the font
// metrics, like the screen.
class TravailImpression : public CibleEnregistrement
{
public:
    // Where a finished job goes: the printer chosen, with its drawing area.
    class Sortie
    {
    public:
        virtual ~Sortie() = default;
        virtual QString nomPeripherique() const = 0;
        // The printable area of an A4 portrait sheet, in millimetres.
        virtual QSizeF zoneImprimableMm() const = 0;
        virtual bool imprime(const QList<QList<OperationDessin>>& pages, QString* erreur) = 0;
    };

    explicit TravailImpression(Sortie& sortie);

    bool estImprimante() const override { return true; }

    QString DeviceName() const { return m_sortie.nomPeripherique(); }
    // Kept for the callers; the sheet is always A4 portrait.
    int Orientation() const { return m_orientation; }
    void setOrientation(int orientation) { m_orientation = orientation; }
    int PaperSize() const { return m_format; }
    void setPaperSize(int format) { m_format = format; }

    bool documentOuvert() const { return m_ouvert; }
    // Ends the page and starts the next one, pen at the sheet's corner.
    // Opens a document when none is open.
    void NewPage();
    // Drops the job in progress.
    void KillDoc();
    // Sends the job to the printer and closes the document; a document with
    // nothing opened sends nothing. False, with the reason, when the printer
    // refused the job: it is dropped all the same.
    bool EndDoc(QString* erreur = nullptr);

protected:
    QSizeF tailleZoneMm() const override { return m_sortie.zoneImprimableMm(); }
    void avantDessin() override;
    // A sheet cannot be wiped.
    void efface() override {}

private:
    void ferme();

    Sortie& m_sortie;
    bool m_ouvert = false;
    int m_orientation = 1;
    int m_format = 9;
};
