/*
 * Shows local pages in a text browser; the requested address is remembered even when the view is
 * emptied instead, and clicked links are not followed.
 */
#include "catalogue/NavigateurTexte.h"

#include <QUrl>

NavigateurTexte::NavigateurTexte(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
}

void NavigateurTexte::navigue(const QString& adresse)
{
    m_adresse = adresse;
    const QUrl url =
        adresse.startsWith(QStringLiteral("file:")) ? QUrl(adresse) : QUrl::fromLocalFile(adresse);
    if (adresse == QStringLiteral("about:blank") || !url.isLocalFile()) {
        clear();
        return;
    }
    setSource(url);
}
