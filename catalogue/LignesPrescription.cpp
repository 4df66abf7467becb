/*
 * Carries out the drug window's operations on the prescription by changing the records of
 * Programme. AjouteLigne either puts back the line being edited or adds a new one, stored as a
 * LigneOrdo together with a list entry composed by ItemPrescription. compteMedicaments later reads
 * those entries to count the drugs, and CreeOrdonnance uses it before redrawing the page.
 */
#include "catalogue/LignesPrescription.h"

#include "app/Programme.h"
#include "catalogue/EditionLignes.h"
#include "catalogue/ItemPrescription.h"
#include "catalogue/TablesMedicaments.h"
#include "platform/CibleDessin.h"
#include "platform/Texte.h"
#include "render/ImprimePatient.h"
#include "render/ImprimePrescriptions.h"

ResultatAjout AjouteLigne(Programme& p, int zone, const BoitesChoix& boites, BaseMedoc& base, QString* erreur)
{
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    if (boites.TxtMedoc.isEmpty() || o.ModeChoix == 2)
        return ResultatAjout::Refuse;
    // This comes before the tree check, so a line can go back even when no tree entry is selected.
    if (o.ModeChoix == 1) {
        // Whichever add button is used, the line taken back goes back to its
        // own zone, at its place: it is never lost.
        RemetLigne(p, boites.TxtMedoc, boites.TxtPoso);
        return ResultatAjout::Reprise;
    }
    if (!boites.noeudSelectionne)
        return ResultatAjout::SansNoeud;

    // The key comes from the selected tree entry whatever the name box holds.
    QString cle = ItemPrescription::CleAutre;
    QString cip;
    // A tag of "123/x/4567" gives cip "123" and key "4567". The key is cut to 10 characters
    // because identifiantProduit reads back no more than that. With fewer than three fields, or an
    // empty third one, the key stays "1" and nothing is marked in MedUtile.
    if (p.BasePharmacie.TypeBase != QStringLiteral("BIP") && boites.TagNoeud != QStringLiteral("1")) {
        const QStringList champs = boites.TagNoeud.split(QLatin1Char('/'));
        if (champs.size() >= 3 && !champs.at(2).isEmpty()) {
            cip = champs.at(0);
            cle = Texte::Left(champs.at(2), 10);
        }
    }
    LigneOrdo ligne{Texte::Trim(boites.TxtMedoc), boites.TxtPoso};
    // Any zone number other than 2 is taken as zone 1.
    o.ajouteLigne(zone == 2 ? 2 : 1, ligne,
                  ItemPrescription::compose(boites.TxtMedoc, ItemPrescription::EspacesAjout, cle));
    if (!cip.isEmpty()) {
        QString e;
        if (!TablesMedicaments::ajouteMedUtile(base, cip, &e) && erreur)
            *erreur = e;
    }
    return ResultatAjout::Ajoute;
}

void EffaceOrdonnance(Programme& p)
{
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    o.videLignes();
    p.LiaisonVidal.RapportInteractions.clear();
    p.LiaisonVidal.NbProduitsInteraction = 0;
    if (PageOrdonnance* page = p.PageOrdo()) {
        page->cible().Cls();
        page->montreMemo(false);
        page->remonte();
    }
    o.NbMedZone1 = 0;
    o.NbMedZone2 = 0;
    p.OrdoMemorisee.OrdoMemChargee = false;
    o.ModeChoix = 0;
    p.ArbreMedicaments.NoeudChoisi = ArbreMedicaments::AucunNoeud;
}

DispositionZones dispositionZones(bool deuxZones)
{
    if (deuxZones)
        return {QStringLiteral("Ajouter ALD"), true, 930, true};
    return {QStringLiteral("Ajouter"), false, 1830, false};
}

void basculeZones(Programme& p, bool deuxZones)
{
    p.OrdonnanceEnCours.ChkALD = deuxZones;
}

void choisitDuplicata(Programme& p, bool coche)
{
    p.OrdonnanceEnCours.ChkDup = coche;
    // Unticking leaves the other box alone, so neither need be ticked.
    if (coche)
        p.OrdonnanceEnCours.ChkTri = false;
}

void choisitTriplicata(Programme& p, bool coche)
{
    p.OrdonnanceEnCours.ChkTri = coche;
    if (coche)
        p.OrdonnanceEnCours.ChkDup = false;
}

int compteMedicaments(Programme& p, int zone)
{
    const ListeZone& liste = p.OrdonnanceEnCours.liste(zone);
    int n = 0;
    for (int i = 0; i < liste.nombre(); ++i)
        if (ItemPrescription::estMedicament(liste.texte(i)))
            ++n;
    return n;
}

void CreeOrdonnance(Programme& p)
{
    OrdonnanceEnCours& o = p.OrdonnanceEnCours;
    p.DocumentCourant.EtatDocument = 0;
    if (o.LstChoix1.estVide() && o.LstChoix2.estVide())
        p.dialogues().message(QStringLiteral("Aucun médicament n'a été choisi !"),
                              Dialogues::Icone::Information);
    o.NbMedZone1 = compteMedicaments(p, 1);
    // Zone 2 is printed only in two-zone mode: so is it counted.
    o.NbMedZone2 = o.ChkALD ? compteMedicaments(p, 2) : 0;
    // Without a page the counts above are still updated; with one, it is cleared first so that the
    // new drawing does not land on the old.
    if (PageOrdonnance* page = p.PageOrdo()) {
        CibleDessin& cible = page->cible();
        cible.Cls();
        ImprimePatient(p, cible);
        ImprimePrescriptions(p, cible);
    }
}
