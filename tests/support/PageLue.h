#pragma once

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Each text found in a page read back after the one before it: what a reader
// finds there in reading order.
inline void verifieDansLOrdre(const QString& page, const QStringList& attendus)
{
    qsizetype depuis = 0;
    for (const QString& texte : attendus) {
        const qsizetype ici = page.indexOf(texte, depuis);
        EXPECT_GE(ici, 0) << texte.toStdString() << "\n" << page.toStdString();
        if (ici >= 0)
            depuis = ici + texte.size();
    }
}
