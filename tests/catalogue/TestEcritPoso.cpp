/*
 * Replays a doctor's changes in the posology boxes and checks the sentence built from them. Each
 * change goes into a Poso::Editeur, which keeps its state from one change to the next, and
 * EcritPoso then rewrites the sentence, asking for a quantity through a callback when the meal box
 * calls for it. The finished sentence also goes through PosologieRendue, which gives the text
 * handed to the drug window. The other tests cover the wording and cancelling of the two
 * questions, and the order of the entries offered by the boxes.
 */
#include "catalogue/EcritPoso.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// One change of a box, as the doctor makes it: its index and its new text.
using Changement = std::pair<int, QString>;

struct Cas
{
    const char* nom;
    // Box 0 holds the form, 1 to 4 the quantities for morning, noon, evening and bedtime, 5 the
    // meal, 6 the frequency and 7 the duration. The order of the changes matters, since each one
    // starts from what the previous one left.
    std::vector<Changement> changements;
    // The answers given to the quantity questions, in order.
    QStringList reponses;
    // The sentence after the last change, before any ending button; it may still end in a comma or
    // blanks.
    QString phrase;
    // What an ending button hands to the drug window.
    QString rendue;
    // False while the meal box holds one of the two modes that ask for a single quantity; boxes 1
    // to 4 must then be empty.
    bool quantitesActives = true;
    int questions = 0;
};

const QString Cp = QStringLiteral("comprimé(s)");

} // namespace

TEST(EcritPoso, PhrasesDesExemplesEtDesCasLimites)
{
    // A quantity is cut at its blanks: "1 1/2" becomes "1 et 1/2", and "2 3 4" keeps 2 and 4. The
    // form is written once, after the first piece of the first quantity, with two blanks on each
    // side; without a form those blanks meet, hence the four in "1/2    le midi". A cancelled
    // question does not bring back quantities typed earlier: the morning "2" is gone and the
    // frequency alone remains.
    const std::vector<Cas> cas{
        {"matin et soir avec repas, fréquence, durée",
         {{0, Cp},
          {1, "1"},
          {3, "1 1/2"},
          {5, "pendant les repas,"},
          {6, "tous les jours,"},
          {7, "pendant 10 jours"}},
         {},
         "1  comprimé(s)  le matin, 1 et 1/2  le soir, pendant les repas, tous les jours, pendant 10 jours",
         "1  comprimé(s)  le matin, 1 et 1/2  le soir, pendant les repas, tous les jours, pendant 10 jours"},
        {"une quantité seule perd sa virgule et ses blancs",
         {{0, "gélule(s)"}, {1, "2"}},
         {},
         "2  gélule(s)  le matin",
         "2  gélule(s)  le matin"},
        {"sans forme, quatre blancs", {{2, "1/2"}}, {}, "1/2    le midi", "1/2    le midi"},
        {"une quantité tapée de trois morceaux garde le premier et le dernier",
         {{0, Cp}, {1, "2 3 4"}},
         {},
         "2  comprimé(s) et 4  le matin",
         "2  comprimé(s) et 4  le matin"},
        {"la forme une seule fois, après la première quantité",
         {{0, Cp}, {1, "1"}, {4, "2"}},
         {},
         "1  comprimé(s)  le matin, 2  au coucher",
         "1  comprimé(s)  le matin, 2  au coucher"},
        {"en cas de besoin, sans fréquence ni durée",
         {{0, "sachet(s)"}, {5, "en cas de besoin,"}},
         {"2"},
         "2  sachet(s) , en cas de besoin (max X par jour)",
         "2  sachet(s) , en cas de besoin (max X par jour)",
         false,
         1},
        {"en cas de besoin puis une durée, sans nouvelle question",
         {{0, "sachet(s)"}, {5, "en cas de besoin,"}, {7, "pendant 5 jours"}},
         {"2"},
         "2  sachet(s) , en cas de besoin (max X par jour),  pendant 5 jours",
         "2  sachet(s) , en cas de besoin (max X par jour),  pendant 5 jours",
         false,
         1},
        {"en cas de besoin, la durée vidée garde la virgule jusqu'au bouton",
         {{0, "sachet(s)"}, {5, "en cas de besoin,"}, {7, "pendant 5 jours"}, {7, ""}},
         {"2"},
         "2  sachet(s) , en cas de besoin (max X par jour),  ",
         "2  sachet(s) , en cas de besoin (max X par jour)",
         false,
         1},
        {"n'importe quand avec fréquence et durée",
         {{0, Cp}, {6, "tous les jours,"}, {7, "pendant 1 mois"}, {5, "n'importe quand"}},
         {"1"},
         "1 comprimé(s) tous les jours, toujours dans le même créneau horaire que vous pouvez choisir "
         "librement,  pendant 1 mois",
         "1 comprimé(s) tous les jours, toujours dans le même créneau horaire que vous pouvez choisir "
         "librement,  pendant 1 mois",
         false,
         1},
        {"n'importe quand sans fréquence",
         {{0, Cp}, {5, "n'importe quand"}},
         {"1"},
         "1 comprimé(s) , toujours dans le même créneau horaire que vous pouvez choisir librement",
         "1 comprimé(s) , toujours dans le même créneau horaire que vous pouvez choisir librement",
         false,
         1},
        {"la question annulée quitte le mode et garde la fréquence",
         {{0, Cp}, {1, "2"}, {6, "tous les jours,"}, {5, "en cas de besoin,"}},
         {""},
         "tous les jours",
         "tous les jours",
         true,
         1},
        {"une quantité qui n'est pas un nombre s'écrit telle quelle",
         {{0, Cp}, {5, "en cas de besoin,"}},
         {"1/2 ou 1"},
         "1/2 ou 1  comprimé(s) , en cas de besoin (max X par jour)",
         "1/2 ou 1  comprimé(s) , en cas de besoin (max X par jour)",
         false,
         1},
        {"un autre moment de repas rend les quantités, vides",
         {{0, Cp}, {5, "en cas de besoin,"}, {5, "avant les repas,"}},
         {"2"},
         "avant les repas",
         "avant les repas",
         true,
         1},
        {"tout vide", {{7, ""}}, {}, "  ", "", true, 0},
    };
    for (const Cas& c : cas) {
        Poso::Editeur e;
        // A copy, because the answers are taken out of the list as they are used.
        QStringList reponses = c.reponses;
        int questions = 0;
        const Poso::DemandeQuantite demande = [&](const QString& invite) {
            ++questions;
            EXPECT_TRUE(invite.startsWith("Inscrire la quantité de la forme pharmaceutique choisie,\n"))
                << c.nom;
            // Once the answers run out the question counts as cancelled, so one question too many
            // shows up in the count instead of taking from an empty list.
            return reponses.isEmpty() ? QString() : reponses.takeFirst();
        };
        for (const Changement& ch : c.changements) {
            e.boites[ch.first] = ch.second;
            // DernierCombo must name the changed box before EcritPoso runs. It is how a new choice
            // in the meal box differs from a later change elsewhere: adding a duration to "en cas
            // de besoin," asks nothing again.
            e.DernierCombo = ch.first;
            Poso::EcritPoso(e, demande);
        }
        EXPECT_EQ(e.phrase, c.phrase) << c.nom;
        // The returned text loses a trailing comma and blanks: "(max X par jour),  " ends at the
        // bracket, and two lone blanks become an empty text.
        EXPECT_EQ(Poso::PosologieRendue(e.phrase), c.rendue) << c.nom;
        EXPECT_EQ(e.quantitesActives, c.quantitesActives) << c.nom;
        EXPECT_EQ(questions, c.questions) << c.nom;
        if (!c.quantitesActives) {
            for (int i = 1; i <= 4; ++i) {
                EXPECT_TRUE(e.boites[i].isEmpty()) << c.nom;
            }
        }
    }
}

TEST(EcritPoso, LesDeuxQuestionsEtLeurFin)
{
    for (const QString& mode : {Poso::EnCasDeBesoin, Poso::NImporteQuand}) {
        Poso::Editeur e;
        QString invite;
        e.boites[Poso::Repas] = mode;
        e.DernierCombo = Poso::Repas;
        Poso::EcritPoso(e, [&](const QString& i) {
            invite = i;
            // An empty answer stands for a cancelled question.
            return QString();
        });
        EXPECT_EQ(
            invite,
            mode == Poso::EnCasDeBesoin
                ? "Inscrire la quantité de la forme pharmaceutique choisie,\n à prendre en cas de besoin :"
                : "Inscrire la quantité de la forme pharmaceutique choisie,\n à prendre au moment voulu "
                  "de la journée :");
        // Cancelled: the meal box is emptied and the quantities come back.
        EXPECT_TRUE(e.boites[Poso::Repas].isEmpty());
        EXPECT_TRUE(e.quantitesActives);
    }
}

TEST(EcritPoso, ListesDansLeurOrdre)
{
    // Pairs of a box and its number of entries. A changed list must be changed here too, and in
    // the total below.
    const std::vector<std::pair<int, int>> tailles{{0, 24}, {1, 15}, {2, 15}, {3, 15},
                                                   {4, 15}, {5, 8},  {6, 6},  {7, 10}};
    int total = 0;
    for (const auto& [boite, taille] : tailles) {
        EXPECT_EQ(Poso::entrees(boite).size(), taille) << boite;
        // One more is counted for each box: 108 entries and 8 boxes make 116.
        total += taille + 1;
    }
    EXPECT_EQ(total, 116);
    EXPECT_EQ(Poso::entrees(0).first(), "comprimé(s)");
    EXPECT_EQ(Poso::entrees(0).last(), "suppo");
    // The blank inside this entry is what EcritPoso turns into " et ".
    EXPECT_EQ(Poso::entrees(1).at(5), "1 1/2");
    EXPECT_EQ(Poso::entrees(5).last(), "n'importe quand");
    EXPECT_EQ(Poso::entrees(6).last(), "du Xème au Xème jour du cycle,");
    EXPECT_EQ(Poso::entrees(7).at(4), "pendant 10 jours");
}
