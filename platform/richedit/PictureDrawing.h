#pragma once
// Which rendition of a formula picture to draw. The bitmap is made for the viewer at
// 100 % on a screen of one device pixel per pixel, where it shows exactly as typeset;
// wherever it would be enlarged, and on paper, the formula's outline is drawn instead,
// as long as there is one that loads.

enum class PictureRendition { Bitmap, Outline };

struct PictureTarget {
    double zoom = 1.0;              // the picture's drawn size over its unzoomed size
    double devicePixelRatio = 1.0;  // device pixels per pixel of the surface
    bool paper = false;             // a printer or a PDF
};

PictureRendition ChooseRendition(const PictureTarget& target, bool outlineLoads);
