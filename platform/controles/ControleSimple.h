#pragma once

#include "platform/controles/InterfaceControle.h"

// What every control shares, built in or from a library: the site and the
// event sink the host gives it, the change notice after every accepted
// assignment, and no methods to call unless it has some. Header-only, so
// that the libraries share it too.
class ControleSimple : public InstanceControle
{
public:
    void installeSite(SiteControle* site, RecepteurEvenements* recepteur) override
    {
        m_site = site;
        m_recepteur = recepteur;
    }

    StatutControle ecrit(qint32 id, const QVariant& valeur) override
    {
        const StatutControle statut = ecritSansAvis(id, valeur);
        if (statut == StatutControle::Ok && m_site)
            m_site->notifieProprieteModifiee(nomPropriete(id));
        return statut;
    }

    StatutControle appelle(qint32, const QVariantList&, QVariant&) override
    {
        return StatutControle::MembreInconnu;
    }

protected:
    // The assignment itself, without the notice (stored settings loading).
    virtual StatutControle ecritSansAvis(qint32 id, const QVariant& valeur) = 0;
    // The property's own name, as the notice carries it.
    virtual QString nomPropriete(qint32 id) const = 0;

    void signale(qint32 evenement, QVariantList arguments = {})
    {
        if (m_recepteur)
            m_recepteur->evenement(evenement, arguments);
    }

    SiteControle* m_site = nullptr;
    RecepteurEvenements* m_recepteur = nullptr;
};
