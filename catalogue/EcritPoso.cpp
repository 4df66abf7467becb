/*
 * Builds the posology sentence from the texts of eight boxes held in Editeur. EcritPoso looks at
 * the meal box and at DernierCombo to pick one of three sentence shapes: ordinary, as needed, or
 * at any time of day. The two special shapes replace the four quantity boxes by one quantity asked
 * from the user and kept in QuantiteBesoin. DernierCombo must therefore be set before each call,
 * since it decides whether that question is asked again. PosologieRendue does the last tidying
 * when the sentence leaves the editor.
 */
#include "catalogue/EcritPoso.h"

#include "platform/Texte.h"

namespace Poso {

namespace {

// Shared by the four quantity boxes. An entry with a blank, such as "1 1/4", is taken apart at
// that blank by phraseOrdinaire.
const QStringList Quantites{
    QStringLiteral("1/4"),   QStringLiteral("1/2"),   QStringLiteral("3/4"), QStringLiteral("1"),
    QStringLiteral("1 1/4"), QStringLiteral("1 1/2"), QStringLiteral("2"),   QStringLiteral("3"),
    QStringLiteral("4"),     QStringLiteral("5"),     QStringLiteral("10"),  QStringLiteral("15"),
    QStringLiteral("20"),    QStringLiteral("25"),    QStringLiteral("30"),
};

// Indexed by box number, 1 to 4; the empty text at 0 stands in the place of the form box.
const std::array<QString, 5> Moments{QString(), QStringLiteral("le matin, "), QStringLiteral("le midi, "),
                                     QStringLiteral("le soir, "), QStringLiteral("au coucher, ")};

// Without its final comma once trimmed; else as it stands, blanks included.
QString sansVirguleFinale(const QString& phrase)
{
    const QString range = Texte::Trim(phrase);
    if (range.endsWith(QLatin1Char(',')))
        return range.chopped(1);
    return phrase;
}

// With "1", "gélule(s)", "tous les jours," and "pendant 5 jours" this gives "1  gélule(s) , en cas
// de besoin (max X par jour), tous les jours, pendant 5 jours". The X stays in the text as it is.
QString phraseBesoin(const Editeur& e)
{
    return e.QuantiteBesoin + QStringLiteral("  ") + e.boites[Forme] +
           QStringLiteral(" , en cas de besoin (max X par jour), ") + e.boites[Frequence] +
           QStringLiteral(" ") + e.boites[Duree];
}

QString phraseNImporteQuand(const Editeur& e)
{
    // The listed frequencies bring their own comma; when the box is empty a comma is written in
    // its place.
    const QString& frequence = e.boites[Frequence];
    return e.QuantiteBesoin + QStringLiteral(" ") + e.boites[Forme] + QStringLiteral(" ") + frequence +
           (frequence.isEmpty() ? QStringLiteral(", ") : QStringLiteral(" ")) +
           QStringLiteral("toujours dans le même créneau horaire que vous pouvez choisir librement, ") +
           QStringLiteral(" ") + e.boites[Duree];
}

// With the form "gélule(s)", "1 1/2" in the morning and "1" in the evening, the loop gives "1
// gélule(s) et 1/2  le matin, 1  le soir, ". The second fragment leaves the form out because the
// accumulated text already contains it.
QString phraseOrdinaire(const Editeur& e)
{
    const QString& forme = e.boites[Forme];
    QString accumule;
    for (int i = 1; i <= 4; ++i) {
        const QString& quantite = e.boites[i];
        if (quantite.isEmpty())
            continue;
        // Only the first and the last pieces of a quantity are used.
        const QStringList morceaux = quantite.split(QLatin1Char(' '));
        QString fragment = morceaux.first();
        // The form is written once, after the first quantity given.
        if (accumule.isEmpty() || !accumule.contains(forme))
            fragment += QStringLiteral("  ") + forme;
        if (morceaux.size() > 1)
            fragment += QStringLiteral(" et ") + morceaux.last();
        fragment += QStringLiteral("  ") + Moments[i];
        accumule += fragment;
    }
    // The separating blanks are written even between empty boxes, so an editor with nothing filled
    // in gives two blanks. The form appears only if a quantity was given.
    return accumule + e.boites[Repas] + QStringLiteral(" ") + e.boites[Frequence] + QStringLiteral(" ") +
           e.boites[Duree];
}

// Both special modes empty the quantities, so that none entered earlier comes back in the sentence
// when the mode is left.
void videQuantites(Editeur& e, bool actives)
{
    for (int i = 1; i <= 4; ++i)
        e.boites[i].clear();
    e.quantitesActives = actives;
}

} // namespace

// The lists are built at the first call and live until the program ends, so the reference can be
// kept. A number outside 0 to 7 gives a shared empty list. The two special modes are listed
// through their constants because EcritPoso compares the box text with them exactly.
const QStringList& entrees(int boite)
{
    static const std::array<QStringList, NbBoites> listes{
        QStringList{QStringLiteral("comprimé(s)"),
                    QStringLiteral("comprimé(s) eff."),
                    QStringLiteral("comprimé(s) orodisp."),
                    QStringLiteral("gélule(s)"),
                    QStringLiteral("sachet(s)"),
                    QStringLiteral("ampoule(s)"),
                    QStringLiteral("cuillère(s) à soupe"),
                    QStringLiteral("cuillère(s) à café"),
                    QStringLiteral("cuillère(s) mesure"),
                    QStringLiteral("dose(s) poids"),
                    QStringLiteral("goutte(s)"),
                    QStringLiteral("pulvérisation(s)"),
                    QStringLiteral("inhalation(s)"),
                    QStringLiteral("application(s)"),
                    QStringLiteral("dose(s)"),
                    QStringLiteral("injection(s) IM"),
                    QStringLiteral("ovule"),
                    QStringLiteral("lyoc"),
                    QStringLiteral("lyo"),
                    QStringLiteral("dose 2,5 ml"),
                    QStringLiteral("dose 5 ml"),
                    QStringLiteral("dose 10 ml"),
                    QStringLiteral("dose 15 ml"),
                    QStringLiteral("suppo")},
        Quantites,
        Quantites,
        Quantites,
        Quantites,
        QStringList{EnCasDeBesoin, QStringLiteral("avant les repas,"), QStringLiteral("au début des repas,"),
                    QStringLiteral("pendant les repas,"), QStringLiteral("après les repas,"),
                    QStringLiteral("à la fin des repas,"), QStringLiteral("à distance des repas,"),
                    NImporteQuand},
        QStringList{QStringLiteral("tous les jours,"), QStringLiteral("tous les 2 jours,"),
                    QStringLiteral("5 jours par semaine,"), QStringLiteral("1 jour par semaine,"),
                    QStringLiteral("1 jour par mois,"), QStringLiteral("du Xème au Xème jour du cycle,")},
        QStringList{QStringLiteral("pendant 5 jours"), QStringLiteral("pendant 6 jours"),
                    QStringLiteral("pendant 7 jours"), QStringLiteral("pendant 8 jours"),
                    QStringLiteral("pendant 10 jours"), QStringLiteral("pendant 14 jours"),
                    QStringLiteral("pendant 1 mois"), QStringLiteral("pendant 3 mois"),
                    QStringLiteral("pendant 4 mois"), QStringLiteral("pendant 6 mois")},
    };
    static const QStringList aucune;
    return boite >= 0 && boite < NbBoites ? listes[boite] : aucune;
}

QString titre(int boite)
{
    static const std::array<QString, NbBoites> titres{
        QStringLiteral("Forme"),     QStringLiteral("Matin"),   QStringLiteral("Midi"),
        QStringLiteral("Soir"),      QStringLiteral("Coucher"), QStringLiteral("Repas / horaire"),
        QStringLiteral("Fréquence"), QStringLiteral("Durée")};
    return boite >= 0 && boite < NbBoites ? titres[boite] : QString();
}

void EcritPoso(Editeur& e, const DemandeQuantite& demande)
{
    const QString& mode = e.boites[Repas];
    const bool besoin = mode == EnCasDeBesoin;
    const bool libre = mode == NImporteQuand;
    // The quantity boxes are not in this test: a change from one of them leads to the ordinary
    // sentence even with a special mode in the meal box.
    const bool autreBoite = e.DernierCombo == Forme || e.DernierCombo == Frequence || e.DernierCombo == Duree;
    if ((besoin || libre) && e.DernierCombo == Repas) {
        videQuantites(e, false);
        const QString suite = besoin ? QStringLiteral(" à prendre en cas de besoin :")
                                     : QStringLiteral(" à prendre au moment voulu de la journée :");
        // Without a function to ask with, the answer counts as Cancel.
        e.QuantiteBesoin =
            demande ? demande(QStringLiteral("Inscrire la quantité de la forme pharmaceutique choisie,\n") +
                              suite)
                    : QString();
        if (e.QuantiteBesoin.isEmpty()) {
            // No quantity: special mode is left, the sentence keeps what
            // the other boxes give.
            e.boites[Repas].clear();
            // The meal box is emptied before the sentence is rebuilt, as phraseOrdinaire would
            // copy the mode's text into it. With "tous les jours," and "pendant 5 jours" what
            // remains is " tous les jours, pendant 5 jours".
            videQuantites(e, true);
            e.phrase = sansVirguleFinale(phraseOrdinaire(e));
            return;
        }
        e.phrase = sansVirguleFinale(besoin ? phraseBesoin(e) : phraseNImporteQuand(e));
        return;
    }
    if ((besoin || libre) && autreBoite) {
        // The mode was chosen earlier: the quantity already typed is used again without a
        // question. A final comma is left in the phrase, and PosologieRendue removes it at the
        // end.
        videQuantites(e, false);
        e.phrase = besoin ? phraseBesoin(e) : phraseNImporteQuand(e);
        return;
    }
    e.quantitesActives = true;
    e.phrase = sansVirguleFinale(phraseOrdinaire(e));
}

// Unlike sansVirguleFinale it trims in every case, so the two blanks of an empty editor become an
// empty text.
QString PosologieRendue(const QString& phrase)
{
    QString texte = Texte::Trim(phrase);
    if (texte.endsWith(QLatin1Char(',')))
        texte.chop(1);
    return texte;
}

} // namespace Poso
