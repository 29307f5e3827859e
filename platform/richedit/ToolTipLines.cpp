/*
 * Wraps tooltip text line by line, keeping its own breaks, empty lines included.
 */
#include "ToolTipLines.h"

#include <QStringList>

namespace {

void BreakLine(QStringView line, int columns, QStringList& out)
{
    while (line.size() > columns) {
        // The last space within reach ends the line; the space itself is dropped.
        const qsizetype space = line.first(columns + 1).lastIndexOf(u' ');
        // A space at index 0 would give an empty line, so the line is cut hard instead. With
        // columns 5, "abcde fgh" splits at index 5 into "abcde" and "fgh".
        if (space > 0) {
            out.append(line.first(space).toString());
            line = line.sliced(space + 1);
        } else {
            out.append(line.first(columns).toString());
            line = line.sliced(columns);
        }
    }
    out.append(line.toString());
}

}  // namespace

QString ToolTipLines(const QString& text, int columns)
{
    if (columns < 1) {
        return text;
    }
    QStringList lines;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        BreakLine(line, columns, lines);
    }
    return lines.join(u'\n');
}
