#pragma once

#include <QString>

// The drug window's page viewer, as the monograph query sees it: it goes to
// an address (a local page, or "about:blank").
class Navigateur
{
public:
    virtual ~Navigateur() = default;
    virtual void navigue(const QString& adresse) = 0;
};
