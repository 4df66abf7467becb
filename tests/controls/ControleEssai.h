#pragma once

// A control of the libraries, made by a host from the program folder's
// registration file as the build leaves it, on a shown window; its parts
// are read through their properties, its events recorded in order.

#include "platform/controles/ControleQV.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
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
    // The events other than Resize and MouseMove (the button's), in order.
    QList<qint32> clics() const
    {
        QList<qint32> l;
        for (qint32 id : ids)
            if (id != EvenementBouton::Resize && id != EvenementBouton::MouseMove)
                l.append(id);
        return l;
    }
};

template <class Controle> class ControleEssai : public ::testing::Test
{
protected:
    explicit ControleEssai(QSize tailleFenetre) : m_tailleFenetre(tailleFenetre) {}

    void SetUp() override
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(m_tailleFenetre);
        fenetre->show();
    }

    static QString fichierProgramme() { return QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Controles.reg"); }

    // The control's events reach the recorder, then the control itself; it
    // is shown at `place`, with nothing recorded yet.
    void installe(Controle* c, const QRect& place)
    {
        c->instance()->installeSite(c, &evenements);
        evenements.suivant = c;
        c->setGeometry(place);
        c->show();
        QApplication::processEvents();
        evenements.ids.clear();
        evenements.arguments.clear();
    }

    static QObject* partie(Controle* c, const char* nom)
    {
        QObject* o = c->surface()->template findChild<QObject*>(QLatin1String(nom));
        EXPECT_NE(o, nullptr) << nom;
        return o;
    }
    static QVariant valeur(Controle* c, const char* nom, const char* propriete)
    {
        QObject* o = partie(c, nom);
        return o ? o->property(propriete) : QVariant();
    }
    static double nombre(Controle* c, const char* nom, const char* propriete)
    {
        return valeur(c, nom, propriete).toDouble();
    }
    static quint32 couleur(Controle* c, const char* nom, const char* propriete)
    {
        return valeur(c, nom, propriete).toUInt();
    }
    static QVariant lit(Controle* c, qint32 id)
    {
        QVariant v;
        EXPECT_EQ(c->litPropriete(id, v), StatutControle::Ok);
        return v;
    }

    std::unique_ptr<QWidget> fenetre;
    EnregistreurEvenements evenements;

private:
    QSize m_tailleFenetre;
};
