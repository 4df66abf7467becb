#include "catalogue/NavigateurTexte.h"

#include <QUrl>

NavigateurTexte::NavigateurTexte(QWidget* parent) : QTextBrowser(parent)
{
    setOpenLinks(false);
}

void NavigateurTexte::navigue(const QString& adresse)
{
    // Every fill of the drug tree asks for the blank page: one already
    // blank stays as it is, without being cleared and painted again.
    if (adresse == QStringLiteral("about:blank") && m_adresse == adresse && document()->isEmpty())
        return;
    m_adresse = adresse;
    const QUrl url =
        adresse.startsWith(QStringLiteral("file:")) ? QUrl(adresse) : QUrl::fromLocalFile(adresse);
    if (adresse == QStringLiteral("about:blank") || !url.isLocalFile()) {
        clear();
        return;
    }
    setSource(url);
}
