#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

class ImageControle;
class Programme;

// The logo as the options window last showed it, in twips; for the run only.
struct EtatLogo
{
    // The picture's own size.
    float LargeurLogoNaturelle = 0;
    float HauteurLogoNaturelle = 0;
    // Width / height: the options window keeps the logo's height and width
    // boxes in this proportion.
    float RapportLogo = 0;
    // The size shown in the preview.
    float LargeurLogoAjustee = 0;
    float HauteurLogoAjustee = 0;

    friend bool operator==(const EtatLogo&, const EtatLogo&) = default;
};

struct TailleLogo
{
    float largeur = 0;
    float hauteur = 0;
};

// The size of a picture of the given natural size fitted into a box of
// largeurMax × hauteurMax: the natural size when both sides are strictly
// smaller, else the largest size of the same ratio that fits (as wide as the
// box, or as high when that width would make it too high). Twips. The
// natural height must not be 0.
TailleLogo AjusteLogo(float largeur, float hauteur, int largeurMax, int hauteurMax);

// A logo picture decoded once, for the header and the options window, with
// the size of the file's picture in pixels. A huge picture is decoded at a
// reduced size where its format allows it (the header prints a few
// centimetres of it) and refused where it does not. Empty for a missing or
// empty file, a file that is not a picture, a picture without width or height.
struct LogoCharge
{
    QImage image;
    QSize pixels;
};
std::optional<LogoCharge> ChargeLogo(const QString& chemin);

// The twips of the options window for pixels of a picture: 15 to the pixel,
// as the windows are laid out.
float twipsDePixels(int pixels);

// Loads the picture of CheminLogo into PctLogo, the picture the header
// prints, and shows it fitted into largeurMax × hauteurMax and centred on
// (cx2 / 2, cy2 / 2) in the image control (twips of its container); sets
// EtatLogo. A picture that cannot be loaded empties the image control,
// without a message, and changes neither PctLogo nor EtatLogo.
void AfficheLogo(Programme& programme, qint32 cx2, qint32 cy2, qint16 largeurMax, qint16 hauteurMax,
                 ImageControle& image);
