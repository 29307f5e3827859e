#pragma once
// How tall a document may lay out. Qt 6.4's layout never finishes a document past
// 2^23 pixels of height: 4,000 paragraphs each spaced 22 inches apart froze the window
// for good. A document asks for height beyond its text through paragraph spacing,
// line heights, large fonts and tall pictures; an estimate made for the narrowest
// viewer (never below the real height) is kept within a bound low enough for the
// largest zoom. Past the bound the rest of the document loses its spacing and line
// heights, and its fonts and pictures are brought down to a common size: its text
// still reads.

class QTextDocument;

// At the largest zoom, four times this is still well under 2^23 pixels.
inline constexpr double kMaxEstimatedHeight = 1'500'000;

// The estimate, in unzoomed pixels: never below the height the document lays out to.
double EstimatedDocumentHeight(const QTextDocument& document);

void BoundDocumentHeight(QTextDocument& document);
