#pragma once
// What a copied formula carries besides the text and HTML of any selection: the
// picture as PNG, its MathML, and LibreOffice's embedded-formula pair, so that an
// ordinary paste into Writer gives an equation to edit, the size of the picture.
// A selection of text and formulas together keeps to text and HTML.

#include <QString>

class QMimeData;
class QTextDocument;

inline const QString kMathMLMimeType = QStringLiteral("application/mathml+xml");
inline const QString kFormulaEmbedSourceMimeType =
    QStringLiteral("application/x-openoffice-embed-source-xml;windows_formatname=\"Star Embed Source (XML)\"");

// The position of the formula picture a selection consists of, blanks and paragraph
// ends around it aside; -1 when the selection is anything else.
int SoleFormulaInSelection(const QTextDocument& document, int start, int end);

// Whether the character at position is a formula: a picture that carries its LaTeX.
bool IsFormulaAt(const QTextDocument& document, int position);

// Everything a copy of the one formula picture at position offers; the caller owns it.
QMimeData* CopiedFormula(const QTextDocument& document, int position);

// Adds the formats beyond text and HTML of the formula picture at position.
void AddFormulaFormats(QMimeData& mime, const QTextDocument& document, int position);

// The formula's MathML alone, as text and as MathML; the caller owns it.
QMimeData* CopiedMathML(const QTextDocument& document, int position);
