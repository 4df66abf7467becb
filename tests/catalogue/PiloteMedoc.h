#pragma once

#include "app/Programme.h"
#include "catalogue/FrmMedoc.h"
#include "catalogue/TablesMedicaments.h"

#include <QApplication>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

// What the drug window tests do as the doctor does, for every window test
// that goes through the drug window.

// The drug window's connection to the working base's Medoc.mdb.
inline BaseMedoc& baseMedoc(Programme& p)
{
    BaseMedoc& b = p.fenetre<FrmMedoc>()->Data;
    EXPECT_TRUE(b.ouvre(p.Chemins.RepBase));
    return b;
}

// A drug of the doctor's own list, with its posology.
inline void medicamentPropre(Programme& p, const QString& nom, const QString& poso)
{
    qint32 num = 0;
    EXPECT_TRUE(TablesMedicaments::ajouteMedicamentPropre(baseMedoc(p), nom, poso, num));
}

// A point of node i's text, whose row may be wider than the tree.
inline QPoint pointNoeud(const FrmMedoc* f, int i)
{
    const QRect r = f->TV->visualRect(f->TV->model()->index(i, 0));
    return {r.left() + 30, r.center().y()};
}

inline void clicNoeud(FrmMedoc* f, int i)
{
    // The tree lays its rows out when events run.
    QApplication::processEvents();
    QTest::mouseClick(f->TV->viewport(), Qt::LeftButton, {}, pointNoeud(f, i));
}
