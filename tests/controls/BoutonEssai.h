#pragma once

// A button of the library, made by a host from the program folder's
// registration file as the build leaves it, on a shown window; its parts
// are read through their properties, its events recorded in order.

#include "platform/controles/BoutonQV.h"
#include "platform/controles/HoteControles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <memory>

// The keys of a stored set in order, and the first value of a key.
inline QStringList cles(const SacProprietes& sac)
{
    QStringList l;
    for (const SacProprietes::Entree& e : sac.entrees())
        l.append(e.nom);
    return l;
}

inline QVariant premiere(const SacProprietes& sac, const QString& nom)
{
    for (const SacProprietes::Entree& e : sac.entrees())
        if (e.nom == nom)
            return e.valeur;
    return {};
}

struct EnregistreurEvenements : RecepteurEvenements
{
    RecepteurEvenements* suivant = nullptr;
    QList<qint32> ids;
    QList<QVariantList> arguments;
    void evenement(qint32 id, QVariantList& args) override
    {
        ids.append(id);
        arguments.append(args);
        if (suivant)
            suivant->evenement(id, args);
    }
    // The events other than Resize and MouseMove, in order.
    QList<qint32> clics() const
    {
        QList<qint32> l;
        for (qint32 id : ids)
            if (id != EvenementBouton::Resize && id != EvenementBouton::MouseMove)
                l.append(id);
        return l;
    }
};

class BoutonEssai : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(300, 200);
        fenetre->show();
    }

    static QString fichierProgramme() { return QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Controles.reg"); }

    BoutonQV* cree(const SacProprietes* sac = nullptr, QSize taille = {75, 25})
    {
        HoteControles hote(fichierProgramme());
        BoutonQV* b = hote.creeBouton(fenetre.get(), QStringLiteral("Cmd"), sac);
        EXPECT_NE(b, nullptr);
        // From the library, whatever its settings let through.
        EXPECT_NE(b->surface()->findChild<QObject*>(QStringLiteral("Shp")), nullptr)
            << hote.derniereErreur().toStdString();
        b->instance()->installeSite(b, &evenements);
        evenements.suivant = b;
        b->setGeometry(QRect(QPoint(20, 20), taille));
        b->show();
        QApplication::processEvents();
        evenements.ids.clear();
        evenements.arguments.clear();
        return b;
    }

    static QObject* partie(BoutonQV* b, const char* nom)
    {
        QObject* o = b->surface()->findChild<QObject*>(QLatin1String(nom));
        EXPECT_NE(o, nullptr) << nom;
        return o;
    }
    static QVariant valeur(BoutonQV* b, const char* nom, const char* propriete)
    {
        QObject* o = partie(b, nom);
        return o ? o->property(propriete) : QVariant();
    }
    static double nombre(BoutonQV* b, const char* nom, const char* propriete)
    {
        return valeur(b, nom, propriete).toDouble();
    }
    static quint32 couleur(BoutonQV* b, const char* nom, const char* propriete)
    {
        return valeur(b, nom, propriete).toUInt();
    }
    static bool visible(BoutonQV* b, const char* nom) { return valeur(b, nom, "Visible").toBool(); }

    static StatutControle ecrit(BoutonQV* b, qint32 id, const QVariant& v)
    {
        return b->ecritPropriete(id, v);
    }
    static QVariant lit(BoutonQV* b, qint32 id)
    {
        QVariant v;
        EXPECT_EQ(b->litPropriete(id, v), StatutControle::Ok);
        return v;
    }
    static void etat(BoutonQV* b, qint32 e)
    {
        QVariant r;
        ASSERT_EQ(b->instance()->appelle(IdBouton::Boutons_SetState, {e}, r), StatutControle::Ok);
    }

    std::unique_ptr<QWidget> fenetre;
    EnregistreurEvenements evenements;
};
