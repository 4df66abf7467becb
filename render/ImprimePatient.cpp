/*
 * Draws the patient's lines from top to bottom: name, age or birth date, weight, then the
 * prescription date. The age line and the date may be placed by margins of their own; otherwise
 * they follow the line above. ModePatient chooses how the age line is filled, and drawing can
 * change the patient: mode 2 becomes 3 once the age is settled, with its text held in AgeMemorise,
 * so later redraws do not ask again.
 */
#include "render/ImprimePatient.h"

#include "app/Programme.h"
#include "platform/CibleDessin.h"
#include "platform/Texte.h"
#include "render/CalculeAge.h"

QString questionAge()
{
    return QStringLiteral("Indiquez, selon votre choix, l'âge ou la date de naissance ... ou rien.\n"
                          "Une des options 'Imprimer date de naissance' ou 'Imprimer âge' doit être cochée.");
}

QString dateEnLettres(const QString& date)
{
    const std::optional<QDate> d = Texte::litDateSaisie(date);
    if (!d)
        return date;
    return Texte::localeFrancaise().toString(*d, QStringLiteral("dddd  d  MMM  yyyy"));
}

void ImprimePatient(Programme& p, CibleDessin& cible)
{
    const Options& o = p.Options;
    const Marges& m = p.Marges;
    PatientCourant& patient = p.PatientCourant;
    const bool papier = cible.estImprimante();
    const QDate aujourdhui = p.Aujourdhui();
    const auto age = [&](const QString& texte) { return CalculeAge(texte, o, aujourdhui); };
    // On the page the name stands at 20 mm and the lines placed by their own
    // margins keep their distance to it.
    const auto hauteur = [&](double y) { return papier ? y : y - m.MargeHautePatient + 20; };

    cible.setScaleMode(CibleDessin::Millimetres);
    cible.setForeColor(0);
    cible.setScaleTop(-m.MargeHaute);

    cible.setCurrentY(papier ? m.MargeHautePatient : 20);
    cible.setFontName(p.PoliceTitre.NomPolice);
    cible.setFontSize(p.PoliceTitre.TaillePolice);
    cible.setFontUnderline(o.NomSouligne == 1);
    cible.setFontItalic(p.PoliceTitre.ItaliquePolice != 0);
    cible.setFontBold(p.PoliceTitre.GrasPolice != 0);
    cible.setCurrentX(m.MargeGauchePatient);
    cible.Print(p.DocumentCourant.AfficherCivilite ? patient.NomAffichePatient : patient.NomSeulPatient);

    p.PolicePosologie.appliqueA(cible);
    cible.setCurrentX(m.MargeGauchePatient);

    // Both margins at 0 mean no place of its own: the line then follows the name.
    if (m.MargeHauteNaissance != 0 || m.MargeGaucheNaissance != 0) {
        cible.setCurrentX(m.MargeGaucheNaissance);
        // With the name at 50 and this line at 62, paper gives 62 and the page 62 - 50 + 20 = 32:
        // still 12 mm below the name.
        cible.setCurrentY(hauteur(m.MargeHauteNaissance));
    }

    if (patient.ModePatient == 2) {
        if (age(patient.NaissancePatient).isEmpty()) {
            p.AgeMemorise = p.dialogues().saisie(questionAge(), QStringLiteral("Age"), QString());
            // An answer that is no date stays in AgeMemorise as typed, and the birth date is left
            // alone.
            if (Texte::litDateSaisie(p.AgeMemorise)) {
                patient.NaissancePatient = p.AgeMemorise;
                p.AgeMemorise = age(patient.NaissancePatient);
            }
        } else {
            p.AgeMemorise = age(patient.NaissancePatient);
        }
        patient.ModePatient = 3;
    }

    if (patient.ModePatient == 1) {
        cible.Print(age(patient.NaissancePatient));
    } else if (patient.ModePatient == 3) {
        // Each branch ends one line, blank or not, so the weight stands on the same row whatever
        // is known of the age.
        if (p.AgeMemorise.isEmpty())
            cible.Print();
        else if (Texte::litDateSaisie(patient.NaissancePatient))
            cible.Print(age(patient.NaissancePatient));
        else if (o.NaissanceSurOrdo == 1 || o.AgeSurOrdo == 1)
            cible.Print(p.AgeMemorise);
        else
            cible.Print();
    }

    cible.setCurrentX(m.MargeGauchePatient);
    if (patient.PoidsPatient != QStringLiteral("0") && !patient.PoidsPatient.isEmpty() && o.PoidsSurOrdo == 1)
        cible.Print(patient.PoidsPatient + QStringLiteral(" kg"));
    // After a weight this leaves a blank line; without one it takes the weight's row, so a date
    // with no margins of its own stands one row higher.
    cible.Print();

    // The date is not bold even when the posology font is.
    cible.setFontBold(false);

    if (m.MargeHauteDate != 0 || m.MargeGaucheDate != 0) {
        cible.setCurrentX(m.MargeGaucheDate);
        cible.setCurrentY(hauteur(m.MargeHauteDate));
    } else {
        cible.setCurrentX(m.MargeGauchePatient);
    }

    const QString& date = p.DocumentCourant.DateOrdonnance;
    if (date.isEmpty() || o.DateSurOrdo != 1)
        cible.Print();
    else
        cible.Print(dateEnLettres(date));
}
