// Palette choice for the pictures that must be 8 bits per pixel.
#pragma once

#include <QRgb>

#include <vector>

// Chooses at most n colours for the given pixels (variance-splitting median cut,
// then a few rounds of k-means) so that every chosen colour is the nearest one of
// at least one pixel: the palette holds no dead entries. Fewer than n only when the
// pixels have fewer distinct colours. Deterministic: the same pixels in any order
// give the same palette.
std::vector<QRgb> choosePalette(const std::vector<QRgb>& pixels, int n);

// Index of the nearest palette colour (weighted RGB distance, first one on a tie).
int nearestColour(const std::vector<QRgb>& palette, QRgb c);
