/*
 * Makes a button through the host, checks that it carries the parts drawn by the library, and puts
 * it on the fixture's window with an empty event record.
 */
#pragma once

// A button of the library on a shown window (see ControleEssai).

#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"
#include "tests/controls/ControleEssai.h"

class BoutonEssai : public ControleEssai<BoutonQV>
{
protected:
    BoutonEssai() : ControleEssai<BoutonQV>(QSize(300, 200)) {}

    BoutonQV* cree(const SacProprietes* sac = nullptr, QSize taille = {75, 25})
    {
        // The host is gone once this returns, so the button handed out must be able to do without
        // it.
        HoteControles hote(fichierProgramme());
        BoutonQV* b = hote.creeBouton(fenetre.get(), QStringLiteral("Cmd"), sac);
        EXPECT_NE(b, nullptr);
        // From the library, whatever its settings let through.
        EXPECT_NE(b->surface()->findChild<QObject*>(QStringLiteral("Shp")), nullptr)
            << hote.derniereErreur().toStdString();
        installe(b, QRect(QPoint(20, 20), taille));
        return b;
    }

    static bool visible(BoutonQV* b, const char* nom) { return valeur(b, nom, "Visible").toBool(); }

    static StatutControle ecrit(BoutonQV* b, qint32 id, const QVariant& v)
    {
        return b->ecritPropriete(id, v);
    }
    // A failed ASSERT leaves only this function, not the test that called it; r is not looked at.
    static void etat(BoutonQV* b, qint32 e)
    {
        QVariant r;
        ASSERT_EQ(b->instance()->appelle(IdBouton::Boutons_SetState, {e}, r), StatutControle::Ok);
    }
};
