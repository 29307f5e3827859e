#pragma once
// A picture's tooltip (its LaTeX source, often one long line) broken into lines a
// reader takes in at a glance.

#include <QString>

inline constexpr int kToolTipColumns = 60;

// The text with line breaks of its own kept, and every longer line broken after a
// space so that no line passes columns characters; a run without spaces longer than
// that is cut at columns.
QString ToolTipLines(const QString& text, int columns = kToolTipColumns);
