#pragma once

#include <QPixmap>
#include <QSize>

// The program's title picture: its name over a band of its colours.
QPixmap imageTitre(const QSize& taille);
