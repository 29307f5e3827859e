#pragma once
// The commands a context menu opened on a formula gains: the whole formula, its
// LaTeX alone, its MathML alone. Each puts its copy on the clipboard.

class QMenu;
class QTextDocument;

// Puts the formula commands at the top of menu; a command does nothing once the
// document is gone.
void AddFormulaActions(QMenu& menu, const QTextDocument& document, int position);
