/*
 * Loads the doctor's logo, fits it into the preview box and records its sizes. ChargeLogo checks
 * and decodes the file, AjusteLogo computes the fitted size, and AfficheLogo stores both results
 * in the Programme before showing the picture.
 */
#include "render/AfficheLogo.h"

#include "app/Programme.h"
#include "platform/ImageControle.h"
#include "platform/LaisseAfficher.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Beyond this on its longer side a picture is decoded smaller: a logo of a
// few centimetres needs no more, and a camera picture would take hundreds of
// megabytes.
constexpr int CoteDecodeMax = 4096;

} // namespace

TailleLogo AjusteLogo(float largeur, float hauteur, int largeurMax, int hauteurMax)
{
    if (largeur < largeurMax && hauteur < hauteurMax)
        return {largeur, hauteur};
    // 2000 × 1000 in a box of 1500 × 1000 has ratio 2 and becomes 1500 × 750; in a box of 1500 ×
    // 500 that height is too much, so it becomes 1000 × 500.
    const float rapport = largeur / hauteur;
    const float hauteurPleineLargeur = static_cast<float>(largeurMax) / rapport;
    if (hauteurPleineLargeur > hauteurMax)
        return {static_cast<float>(hauteurMax) * rapport, static_cast<float>(hauteurMax)};
    return {static_cast<float>(largeurMax), hauteurPleineLargeur};
}

std::optional<LogoCharge> ChargeLogo(const QString& chemin)
{
    if (chemin.isEmpty() || QFileInfo(chemin).size() == 0)
        return std::nullopt;
    QImageReader lecteur(chemin);
    // Asked before decoding, so that a huge picture can be reduced while it is read; a format that
    // cannot tell its size is refused here.
    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.isEmpty())
        return std::nullopt;
    if (taille.width() > CoteDecodeMax || taille.height() > CoteDecodeMax)
        lecteur.setScaledSize(taille.scaled(CoteDecodeMax, CoteDecodeMax, Qt::KeepAspectRatio));
    QImage image = lecteur.read();
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return std::nullopt;
    return LogoCharge{std::move(image), taille};
}

float twipsDePixels(int pixels)
{
    return static_cast<float>(pixels) * 15.0f;
}

void AfficheLogo(Programme& p, qint32 cx2, qint32 cy2, qint16 largeurMax, qint16 hauteurMax,
                 ImageControle& image)
{
    const std::optional<LogoCharge> logo = ChargeLogo(p.Options.CheminLogo);
    if (!logo) {
        image.setPicture(QImage());
        return;
    }
    // One decoded picture for the header and the preview.
    p.PctLogo = logo->image;

    EtatLogo& e = p.EtatLogo;
    // Taken from the file's pixels, not from the decoded image, so a reduced decoding does not
    // change the logo's size.
    e.LargeurLogoNaturelle = twipsDePixels(logo->pixels.width());
    e.HauteurLogoNaturelle = twipsDePixels(logo->pixels.height());
    e.RapportLogo = e.LargeurLogoNaturelle / e.HauteurLogoNaturelle;
    const TailleLogo t = AjusteLogo(e.LargeurLogoNaturelle, e.HauteurLogoNaturelle, largeurMax, hauteurMax);
    e.LargeurLogoAjustee = t.largeur;
    e.HauteurLogoAjustee = t.hauteur;

    image.setPicture(logo->image);
    // With cx2 = 6000 and a width of 1500 the left edge is 3000 - 750 = 2250.
    image.Move(cx2 / 2.0 - t.largeur / 2.0, cy2 / 2.0 - t.hauteur / 2.0, t.largeur, t.hauteur);
    laisseAfficher();
}
