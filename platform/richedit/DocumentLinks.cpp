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
// Either it has a web or mail scheme or "www.", and runs to the next space, or it is a
// bare e-mail address, whose domain has at least one dot. Other schemes (file:, ftp:)
// are no links: a document never sends the desktop to a local file. Every character
// is tried as a start at most once per alternative ('+' joins the words of a local
// part, so no start is tried after one), and no part can take the same characters two
// ways, so the search stays linear in the paragraph's length.
const QRegularExpression& AddressPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@.+\-])(?:(?:https?://|mailto:|www\.)[^\s<>"\x{FFFC}\x{2028}\x{2029}]+)"
                       R"(|[\w+\-]+(?:\.[\w+\-]+)*@[\w\-]+(?:\.[\w\-]+)+))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Every address holds "://", "mailto:", "www." or '@': a paragraph with none of them
// needs no pattern, and a document with no such paragraph never builds it. One pass
// that stops only at '@', ':' and 'w': searching the whole text for each word in
// either case cost more than the rest of finding links together.
bool MayHoldAddress(QStringView text)
{
    for (qsizetype at = 0; at < text.size(); ++at) {
        switch (text[at].unicode()) {
        case u'@':
            return true;
        case u':':
            if (text.sliced(at).startsWith(u"://") || text.first(at).endsWith(u"mailto", Qt::CaseInsensitive)) {
                return true;
            }
            break;
        case u'w':
        case u'W':
            if (text.sliced(at).startsWith(u"www.", Qt::CaseInsensitive)) {
                return true;
            }
            break;
        default:
            break;
        }
    }
    return false;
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
    for (QStringView scheme : {u"http://", u"https://", u"mailto:", u"www."}) {
        if (address.compare(scheme, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The address as written: without the break opportunities the viewer gives a long word.
QString TargetOf(QStringView written)
{
    QString target = written.toString();
    target.remove(QChar(0x200B));
    return target;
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
        if (!MayHoldAddress(text)) {
            continue;
        }
        auto matches = AddressPattern().globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const int length = TrimmedLength(match.capturedView());
            const QString address = TargetOf(match.capturedView().left(length));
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
