#include "settings/OutilsEditeurs.h"

#include "app/Programme.h"
#include "platform/Texte.h"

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

} // namespace OutilsEditeurs
