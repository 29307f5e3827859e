#include "DocumentLinks.h"

#include <QColor>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Sentence punctuation right after an address belongs to the sentence.
constexpr QStringView kTrailingPunctuation = u".,;:!?)]}'\"";
constexpr char kLinkNamePrefix[] = "kalvento-link-";

const QRegularExpression& AddressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.\-])(?:(?:https?|ftp|file)://|mailto:|file:|www\.)[^\s<>"\x{FFFC}\x{2028}\x{2029}]+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

int TrimmedLength(QStringView address)
{
    qsizetype length = address.size();
    while (length > 0 && kTrailingPunctuation.contains(address[length - 1])) {
        --length;
    }
    return static_cast<int>(length);
}

bool IsBareScheme(QStringView address)
{
    return address.endsWith(u':') || address.endsWith(u'/') || address.compare(u"www.", Qt::CaseInsensitive) == 0;
}

void MarkLink(QTextCursor& cursor, int start, int length, const QString& address, int number)
{
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(address);
    link.setAnchorNames({QLatin1String(kLinkNamePrefix) + QString::number(number)});
    link.setFontUnderline(true);
    link.setForeground(QColor(0, 0, 255));
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(link);
}

}  // namespace

void DetectLinks(QTextDocument& document)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    int number = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        auto matches = AddressPattern().globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const int length = TrimmedLength(match.capturedView());
            const QString address = match.captured().left(length);
            if (length > 0 && !IsBareScheme(address)) {
                MarkLink(cursor, block.position() + static_cast<int>(match.capturedStart()), length, address, ++number);
            }
        }
    }
    cursor.endEditBlock();
}

LinkRange LinkAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    QString name;
    LinkRange range;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QStringList names = format.anchorNames();
        const bool inside = position >= fragment.position() && position < fragment.position() + fragment.length();
        if (name.isEmpty() && inside && format.isAnchor() && !names.isEmpty()) {
            name = names.first();
            // A link may span fragments of several formats; walk back to its start.
            range = LinkRange{fragment.position(), fragment.length(), format.anchorHref()};
            for (auto back = it; back != block.begin();) {
                --back;
                const QTextFragment before = back.fragment();
                if (!before.charFormat().anchorNames().contains(name)) {
                    break;
                }
                range.start = before.position();
                range.length += before.length();
            }
        } else if (!name.isEmpty()) {
            if (!names.contains(name)) {
                break;
            }
            range.length += fragment.length();
        }
    }
    return range;
}
