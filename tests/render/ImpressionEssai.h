#pragma once

#include "platform/TravailImpression.h"
#include "render/CommandeImpression.h"

#include <QList>
#include <QStringList>

#include <functional>

// The printers of a test: a few names, one current, and every finished job
// kept with the printer it went to. A printer may be told to refuse jobs.
class SortieEnregistree : public TravailImpression::Sortie
{
public:
    struct Travail
    {
        QString imprimante;
        QList<QList<OperationDessin>> pages;
    };

    QString courante = QStringLiteral("Laser Cabinet");
    QString refus;
    QList<Travail> travaux;

    QString nomPeripherique() const override { return courante; }
    QSizeF zoneImprimableMm() const override { return {210, 297}; }
    bool imprime(const QList<QList<OperationDessin>>& pages, QString* erreur) override
    {
        if (!refus.isEmpty()) {
            *erreur = refus;
            return false;
        }
        travaux.append({courante, pages});
        return true;
    }
};

class ServicesEssai : public CommandeImpression::Services
{
public:
    const QStringList noms{QStringLiteral("Laser Cabinet"), QStringLiteral("PDF")};
    SortieEnregistree imprimante;
    // What the doctor does in the printer choice.
    std::function<void()> auChoix;
    int choixOuverts = 0;
    int minimisations = 0;

    bool choisitImprimante(const QString& nom) override
    {
        for (const QString& n : noms)
            if (n == nom) {
                imprimante.courante = n;
                return true;
            }
        return false;
    }
    TravailImpression::Sortie& sortie() override { return imprimante; }
    void ouvreChoixImprimante() override
    {
        ++choixOuverts;
        if (auChoix)
            auChoix();
    }
    void minimiseOrdonnance() override { ++minimisations; }
    void laisseAfficher() override {}
};
