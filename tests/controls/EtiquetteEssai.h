#pragma once

// A label of the library, made by a host from the program folder's
// registration file as the build leaves it, on a shown window; its parts are
// read through their properties (in twips), its events recorded in order.

#include "platform/controles/EtiquetteQV.h"
#include "tests/controls/BoutonEssai.h"

#include <QFontMetricsF>

class EtiquetteEssai : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fenetre = std::make_unique<QWidget>();
        fenetre->resize(500, 300);
        fenetre->show();
    }

    static QString fichierProgramme() { return QStringLiteral(DOSSIER_PROGRAMME_CONSTRUIT "/Controles.reg"); }

    // Sizes in twips, 15 to the pixel.
    EtiquetteQV* cree(const SacProprietes* sac = nullptr, QSize twips = {2175, 615})
    {
        HoteControles hote(fichierProgramme());
        EtiquetteQV* e = hote.creeEtiquette(fenetre.get(), QStringLiteral("Lbl"), sac);
        EXPECT_NE(e, nullptr);
        EXPECT_NE(e->surface()->findChild<QObject*>(QStringLiteral("Shp")), nullptr)
            << hote.derniereErreur().toStdString();
        dernierStatut = hote.derniereErreur();
        e->instance()->installeSite(e, &evenements);
        evenements.suivant = e;
        e->setGeometry(QRect(QPoint(10, 10), twips / 15));
        e->show();
        QApplication::processEvents();
        evenements.ids.clear();
        evenements.arguments.clear();
        return e;
    }

    static QVariant valeur(EtiquetteQV* e, const char* partie, const char* propriete)
    {
        QObject* o = e->surface()->findChild<QObject*>(QLatin1String(partie));
        EXPECT_NE(o, nullptr) << partie;
        return o ? o->property(propriete) : QVariant();
    }
    static double nombre(EtiquetteQV* e, const char* partie, const char* propriete)
    {
        return valeur(e, partie, propriete).toDouble();
    }
    static quint32 couleur(EtiquetteQV* e, const char* partie, const char* propriete)
    {
        return valeur(e, partie, propriete).toUInt();
    }
    static QVariant lit(EtiquetteQV* e, qint32 id)
    {
        QVariant v;
        EXPECT_EQ(e->litPropriete(id, v), StatutControle::Ok);
        return v;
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

    std::unique_ptr<QWidget> fenetre;
    EnregistreurEvenements evenements;
    QString dernierStatut;
};
