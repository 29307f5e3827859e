#pragma once
// The HTML a copied selection carries. Qt names each picture by the document's own
// resource name, which means nothing to the program it is pasted into; here each
// picture travels inside the HTML as a PNG data URL, with its alternative text (a
// formula's LaTeX) as the image's alt text.

#include <QString>

class QTextDocument;

// The HTML of the selection from start to end of the document, pictures included.
QString CopiedHtml(const QTextDocument& document, int start, int end);
