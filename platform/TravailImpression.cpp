/*
 * Collects drawn pages while a document is open and hands them over in one go: EndDoc passes them
 * to the Sortie, KillDoc closes without sending.
 */
#include "platform/TravailImpression.h"

TravailImpression::TravailImpression(Sortie& sortie)
    : CibleEnregistrement(sortie.zoneImprimableMm(), 25.4 / 600, Mesure::Polices), m_sortie(sortie)
{}

void TravailImpression::avantDessin()
{
    m_ouvert = true;
}

void TravailImpression::NewPage()
{
    if (m_ouvert)
        nouvellePage();
    m_ouvert = true;
    placeStylo(QPointF(0, 0));
}

void TravailImpression::ferme()
{
    m_ouvert = false;
    oublie();
    placeStylo(QPointF(0, 0));
}

void TravailImpression::KillDoc()
{
    ferme();
}

bool TravailImpression::EndDoc(QString* erreur)
{
    if (!m_ouvert)
        return true;
    // Copied before ferme(), which forgets the recording; a refused job therefore still leaves the
    // document closed.
    const QList<QList<OperationDessin>> job = pages();
    ferme();
    QString raison;
    if (!m_sortie.imprime(job, &raison)) {
        if (erreur)
            *erreur = raison;
        return false;
    }
    return true;
}
