#pragma once
// Indents and paragraph spacing are kept in screen pixels (1/96 inch), and Qt lays
// them out in the pixels of the device it lays out for (tab stops and line heights it
// scales itself): on a printer of 600 dpi a bullet's hanging indent would shrink to a
// sixth, its wrapped lines starting under the bullet. A print copy has them scaled to
// the printer first.

class QTextDocument;

// Multiplies every paragraph's indents and spacing by scale.
void ScaleParagraphSpacing(QTextDocument& document, double scale);
