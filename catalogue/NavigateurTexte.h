#pragma once

#include "catalogue/Navigateur.h"

#include <QTextBrowser>

// The drug window's page viewer: local pages in a text browser.
class NavigateurTexte : public QTextBrowser, public Navigateur
{
    Q_OBJECT
public:
    explicit NavigateurTexte(QWidget* parent = nullptr);

    // "about:blank" empties it; a "file:" address or a plain path shows that
    // file. Any other address shows nothing: pages come from this computer.
    void navigue(const QString& adresse) override;
    QString adresse() const { return m_adresse; }

private:
    QString m_adresse;
};
