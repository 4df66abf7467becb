#include "app/FichierMedecins.h"

#include "platform/FichierLignes.h"
#include "platform/Texte.h"

namespace FichierMedecins {

bool ecrit(const QString& chemin, qint16 compteur, const QList<Medecin>& medecins, QString* erreur)
{
    EcritLignes e;
    e.nombre(compteur);
    for (const Medecin& m : medecins)
        e.texte(m.nom + QLatin1Char('-') + QString::number(m.numero));
    return e.enregistre(chemin, erreur);
}

std::optional<Contenu> lit(const QString& chemin)
{
    const std::optional<QStringList> lignes = FichierLignes::litLignes(chemin);
    if (!lignes)
        return std::nullopt;
    Contenu contenu;
    if (!lignes->isEmpty())
        contenu.compteur = Texte::versEntier(Texte::Val(lignes->first())).value_or(0);
    for (qsizetype i = 1; i < lignes->size(); ++i) {
        const QString& ligne = lignes->at(i);
        const qsizetype tiret = ligne.lastIndexOf(QLatin1Char('-'));
        if (tiret < 0)
            continue;
        const qint32 numero = Texte::versLong(Texte::Val(ligne.mid(tiret + 1))).value_or(0);
        contenu.medecins.append({ligne.left(tiret), numero});
    }
    return contenu;
}

} // namespace FichierMedecins
