#pragma once

// A label of the library on a shown window (see ControleEssai); its parts'
// positions are in twips.

#include "platform/controles/EtiquetteQV.h"
#include "platform/controles/HoteControles.h"
#include "tests/controls/ControleEssai.h"

#include <QFontMetricsF>

class EtiquetteEssai : public ControleEssai<EtiquetteQV>
{
protected:
    EtiquetteEssai() : ControleEssai<EtiquetteQV>(QSize(500, 300)) {}

    // Sizes in twips, 15 to the pixel.
    EtiquetteQV* cree(const SacProprietes* sac = nullptr, QSize twips = {2175, 615})
    {
        HoteControles hote(fichierProgramme());
        EtiquetteQV* e = hote.creeEtiquette(fenetre.get(), QStringLiteral("Lbl"), sac);
        EXPECT_NE(e, nullptr);
        EXPECT_NE(e->surface()->findChild<QObject*>(QStringLiteral("Shp")), nullptr)
            << hote.derniereErreur().toStdString();
        dernierStatut = hote.derniereErreur();
        installe(e, QRect(QPoint(10, 10), twips / 15));
        return e;
    }

    // The natural size of a caption in the caption area's font, in twips.
    static QSizeF naturelle(EtiquetteQV* e)
    {
        const QFont f = valeur(e, "Lbl", "Font").value<QFont>();
        const QFontMetricsF fm(f, e->surface());
        const QStringList lignes = e->Caption().split(QLatin1Char('\n'));
        qreal w = 0;
        for (const QString& l : lignes)
            w = std::max(w, fm.horizontalAdvance(l));
        return {std::ceil(w) * 15, std::ceil(fm.lineSpacing() * lignes.size()) * 15};
    }

    // The events other than Resize and MouseMove, in order.
    QList<qint32> clics() const
    {
        QList<qint32> l;
        for (qint32 id : evenements.ids)
            if (id != EvenementEtiquette::Resize && id != EvenementEtiquette::MouseMove)
                l.append(id);
        return l;
    }

    int redimensionnements() const { return int(evenements.ids.count(EvenementEtiquette::Resize)); }

    QString dernierStatut;
};
