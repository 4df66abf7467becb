/*
 * Decides what the prescription page shows and resets it, reading and writing everything through
 * the Programme passed in. RedessineApercu picks the drawing from EtatDocument, while DemandeDate
 * and VideDocument change the state itself. DemandeDate does not redraw: its return value tells
 * the caller whether to.
 */
#include "prescription/CommandesDocument.h"

#include "app/Programme.h"
#include "catalogue/LignesPrescription.h"
#include "platform/Texte.h"
#include "render/ImprimeCertificat.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"

#include <QFile>

#include <cmath>

int MaximumDefilement(double hauteurClienteMm)
{
    // std::nearbyint rounds halves to the even number in the default mode.
    const double reste = std::nearbyint(297.0 - hauteurClienteMm);
    // A client area of 200.5 mm leaves 96.5, which gives 96; one of 199.5 mm leaves 97.5, which
    // gives 98; one of 310 mm leaves -13, which gives 0.
    return reste > 0 ? static_cast<int>(reste) : 0;
}

QString DateDuJour(Programme& p)
{
    return Texte::dateCourte(p.Aujourdhui());
}

bool MedecinChoisi(Programme& p)
{
    // An empty RepMedecin stands for no doctor chosen.
    if (!p.Chemins.RepMedecin.isEmpty())
        return true;
    p.dialogues().message(QStringLiteral("Choisissez d'abord un médecin utilisateur."),
                          Dialogues::Icone::Information);
    return false;
}

void DessinePrescription(Programme& p)
{
    PageOrdonnance* page = p.PageOrdo();
    if (!page)
        return;
    page->cible().Cls();
    ImprimePatient(p, page->cible());
    ImprimePrescriptions(p, page->cible());
}

void RedessineApercu(Programme& p)
{
    switch (p.DocumentCourant.EtatDocument) {
    case 0:
        DessinePrescription(p);
        break;
    case 1:
        if (PageOrdonnance* page = p.PageOrdo()) {
            page->cible().Cls();
            RedessineCertificat(p, page->cible());
        }
        break;
    default:
        break;
    }
}

bool DemandeDate(Programme& p)
{
    const QString invite = QStringLiteral("Date de l'ordonnance :\nformat : jj/mm/aaaa");
    for (;;) {
        const QString reponse = p.dialogues().saisie(invite, Dialogues::titreApplication(), DateDuJour(p));
        if (reponse.isEmpty()) {
            p.DocumentCourant.DateOrdonnance = DateDuJour(p);
            return false;
        }
        // "7/1/2010" has eight characters, so it brings the message and then the question again;
        // "07/01/2010" has ten and is kept as typed.
        if (reponse == QStringLiteral("0") || reponse.size() == 10) {
            p.DocumentCourant.DateOrdonnance = reponse == QStringLiteral("0") ? QString() : reponse;
            return true;
        }
        p.dialogues().message(
            QStringLiteral("Indiquez la date de l'ordonnance\nau format jj/mm/aaaa (ex.: 07/01/2010) !"),
            Dialogues::Icone::Aucune);
    }
}

void VideDocument(Programme& p)
{
    QFile::remove(FichierCertificat(p.Chemins));
    PatientCourant& patient = p.PatientCourant;
    // Saved first, because assigning a fresh PatientCourant resets every field, and put back
    // afterwards.
    const int mode = patient.ModePatient;
    patient = PatientCourant{};
    patient.ModePatient = mode;
    p.AgeMemorise.clear();
    p.DocumentCourant.DateOrdonnance = DateDuJour(p);
    // The lines, the interaction count, the memorised mark, the page.
    EffaceOrdonnance(p);
    // A new prescription: no conversion offer left from the last load.
    p.OrdoMemorisee.DrapeauxOrdoMem.clear();
}
