#pragma once
// Zooming a viewer's document: every font size and picture size is kept unzoomed in
// its format, so any zoom is exact and returning to 1 restores the document as read.

#include <QTextCharFormat>

class QTextDocument;

// The largest zoom the viewer offers; pictures are decoded for it.
inline constexpr double kLargestZoom = 4.0;

// Gives the format its unzoomed font size, in points.
void SetBaseFontSize(QTextCharFormat& format, double points);

// Shows every text and picture of the document at zoom times its unzoomed size.
void ApplyZoom(QTextDocument& document, double zoom);
