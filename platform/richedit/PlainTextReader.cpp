/*
 * Decodes bytes as Windows-1250, turns every line end into '\n', and inserts the text in the
 * default font at the plain text size.
 */
#include "PlainTextReader.h"

#include "DocumentZoom.h"
#include "RtfFontTable.h"

#include "platform/core/Windows1250.h"

#include <QTextCursor>

#include <algorithm>

namespace {

constexpr double kPlainTextPoints = 10.0;

}  // namespace

std::optional<QString> PlainTextOf(std::span<const char> bytes)
{
    // Any NUL byte marks the bytes as not text, before anything is decoded.
    if (std::find(bytes.begin(), bytes.end(), '\0') != bytes.end()) {
        return std::nullopt;
    }
    QString text = FromWindows1250(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // CR LF is replaced first, so it becomes one '\n' rather than two: "a\r\nb\rc" gives
    // "a\nb\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

bool ReadPlainText(std::span<const char> bytes, QTextDocument& document)
{
    const std::optional<QString> text = PlainTextOf(bytes);
    if (!text) {
        return false;
    }
    QTextCharFormat format;
    format.setFontFamilies(QStringList{RtfFontTable::DefaultFamily()});
    SetBaseFontSize(format, kPlainTextPoints);
    // Undo is switched off before the insert, so loading the text is no undoable step.
    document.setUndoRedoEnabled(false);
    QTextCursor(&document).insertText(*text, format);
    return true;
}
