#include "DocumentLinks.h"

#include <QColor>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Sentence punctuation right after an address belongs to the sentence.
constexpr QStringView kTrailingPunctuation = u".,;:!?)]}'\"";
// Each link's number, which tells its fragments from those of a link next to it. An
// integer, since Qt tells formats apart by a hash that ignores a list of anchor names:
// links told apart by names alone made each new link compare with every earlier one.
constexpr int kLinkNumber = QTextFormat::UserProperty + 0x200;

// An address starts a word: nothing of an address or a word may come right before it.
// Either it has a scheme or "www.", and runs to the next space, or it is a bare e-mail
// address, whose domain has at least one dot. Every character is tried as a start at
// most once per alternative, and no part can take the same characters two ways, so
// the search stays linear in the paragraph's length.
const QRegularExpression& AddressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.\-])(?:(?:(?:https?|ftp|file)://|mailto:|file:|www\.)[^\s<>"\x{FFFC}\x{2028}\x{2029}]+)"
                       R"(|[\w+\-]+(?:\.[\w+\-]+)*@[\w\-]+(?:\.[\w\-]+)+))"),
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
    link.setProperty(kLinkNumber, number);
    link.setFontUnderline(true);
    link.setForeground(QColor(0, 0, 255));
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(link);
}

int LinkNumber(const QTextCharFormat& format)
{
    return format.isAnchor() ? format.intProperty(kLinkNumber) : 0;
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
    int number = 0;
    LinkRange range;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const int fragmentNumber = LinkNumber(fragment.charFormat());
        if (number == 0 && fragment.contains(position)) {
            number = fragmentNumber;
            if (number == 0) {
                break;
            }
            // A link may span fragments of several formats; walk back to its start.
            range = LinkRange{fragment.position(), fragment.length(), fragment.charFormat().anchorHref()};
            for (auto back = it; back != block.begin();) {
                --back;
                const QTextFragment before = back.fragment();
                if (LinkNumber(before.charFormat()) != number) {
                    break;
                }
                range.start = before.position();
                range.length += before.length();
            }
        } else if (number != 0) {
            if (fragmentNumber != number) {
                break;
            }
            range.length += fragment.length();
        }
    }
    return range;
}
