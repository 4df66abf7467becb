/*
 * Builds zone-list entries and cuts them apart again by counting characters from the right, so
 * compose and the readers must agree on the layout.
 */
#include "catalogue/ItemPrescription.h"

#include "platform/Texte.h"

namespace ItemPrescription {

QString compose(const QString& texteVisible, int espaces, const QString& cle)
{
    return QStringLiteral("  ") + texteVisible + QString(espaces, QLatin1Char(' ')) + cle;
}

QString identifiantProduit(const QString& entree)
{
    // With the key "1", the last 10 characters are nine spaces and "1", which trim to "1".
    return Texte::Trim(Texte::Right(entree, 10));
}

QString cleReprise(const QString& entree)
{
    return Texte::Trim(Texte::Right(entree, 30));
}

QString texteEtiquette(const QString& entree)
{
    return Texte::Trim(Texte::Left(entree, static_cast<int>(entree.size()) - 10));
}

QString texteVisible(const QString& entree)
{
    return Texte::Trim(Texte::Left(entree, static_cast<int>(entree.size()) - 30));
}

bool estMedicament(const QString& entree)
{
    return !texteVisible(entree).endsWith(QLatin1Char('#'));
}

} // namespace ItemPrescription
