#pragma once

#include <QString>

// One prescription line.
struct LigneOrdo
{
    // The drug name or free text, trimmed; a title may carry its marks; "##"
    // is a blank line.
    QString TexteLigne;
    // What is printed under it, as typed (it may hold line breaks).
    QString Posologie;

    friend bool operator==(const LigneOrdo&, const LigneOrdo&) = default;
};
