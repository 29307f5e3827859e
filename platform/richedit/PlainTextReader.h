#pragma once
// Bytes that are not RTF, shown as the Windows-1250 text they are.

#include <QString>
#include <QTextDocument>

#include <optional>
#include <span>

// The text, with its line ends (CR LF, LF or CR) as '\n'; none when the bytes are no
// text (they hold NUL).
std::optional<QString> PlainTextOf(std::span<const char> bytes);

// Appends the text to an empty document, one paragraph per line (CR LF, LF or CR);
// false, with the document untouched, when the bytes are no text (they hold NUL).
bool ReadPlainText(std::span<const char> bytes, QTextDocument& document);
