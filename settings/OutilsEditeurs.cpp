#include "settings/OutilsEditeurs.h"

#include "app/Programme.h"
#include "platform/BaseDonnees.h"
#include "platform/Texte.h"
#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"

#include <QLineEdit>

#include <cmath>

namespace OutilsEditeurs {

namespace {
// Longer than any side of the sheet: a margin beyond it is a typing slip.
constexpr double LongueurMaximum = 1000;
} // namespace

std::optional<double> litMillimetres(const QString& texte)
{
    const std::optional<double> v = Texte::litDecimalSaisi(texte);
    if (!v || !std::isfinite(*v) || *v < 0 || *v > LongueurMaximum)
        return std::nullopt;
    return v;
}

void refuseSaisie(Programme& p, QLineEdit* boite)
{
    p.dialogues().message(QStringLiteral("Valeur numérique attendue."), Dialogues::Icone::Critique);
    boite->setFocus();
    boite->selectAll();
}

Dialogues::Police policeDe(const QFont& f)
{
    return {f.family(), f.pointSizeF(), f.bold(), f.italic(), f.underline()};
}

QFont fontDe(const Dialogues::Police& police)
{
    // A name the machine lacks is kept as it is: the box shows a stand-in,
    // the table and the page keep the doctor's choice.
    QFont f;
    f.setFamily(police.nom);
    if (police.taille > 0)
        f.setPointSizeF(police.taille);
    f.setBold(police.gras);
    f.setItalic(police.italique);
    f.setUnderline(police.souligne);
    return f;
}

bool exigeMedecin(Programme& p)
{
    if (!p.Chemins.RepMedecin.isEmpty())
        return true;
    p.dialogues().message(QStringLiteral("Choisissez d'abord un médecin utilisateur."),
                          Dialogues::Icone::Exclamation);
    return false;
}

bool remplaceLignes(BaseDonnees& b, const QString& table, const QList<QVariantList>& lignes, QString* erreur)
{
    const bool ecrit = b.enTransaction(
        [&](QString* e) {
            if (!b.lieTable(table, e))
                return false;
            for (b.premier(); !b.finDesLignes(); b.premier())
                if (!b.supprime(e))
                    return false;
            for (const QVariantList& champs : lignes) {
                if (!b.ajoute(e))
                    return false;
                for (int c = 0; c < champs.size(); ++c)
                    if (!b.ecritChamp(c, champs[c], e))
                        return false;
                if (!b.enregistre(e))
                    return false;
            }
            return true;
        },
        erreur);
    if (!ecrit) {
        b.annuleEdition();
        // Read the rows again: what the failed writes left in memory is gone.
        b.lieTable(table);
    }
    return ecrit;
}

BoutonQV* bouton(HoteControles& hote, QWidget* parent, const QString& nom, const QString& legende,
                 const QRect& place)
{
    // A caption button as designed: without its style, the button library
    // shows a picture button and no caption.
    const SacProprietes sac = BoutonQV::reglagesLegende(legende, parent->font(), true);
    BoutonQV* b = hote.creeBouton(parent, nom, &sac);
    b->setGeometry(place);
    return b;
}

} // namespace OutilsEditeurs
