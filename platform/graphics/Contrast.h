#pragma once
// Contrast between two colours as people read it (relative luminance ratio, 1 to 21),
// and the choice of a readable text colour on a given background: a desktop palette
// chosen for its own dark windows must not turn text on our fixed white into white.

#include <QColor>

double ContrastRatio(const QColor& first, const QColor& second);

// The text colour itself when it reads well on the background (ratio at least 4.5);
// otherwise black or white, whichever contrasts more.
QColor ReadableOn(const QColor& text, const QColor& background);
