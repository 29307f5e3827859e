#include "ParagraphBounds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

// Where a line may break for certain: spaces, pictures and explicit breaks. Other
// opportunities (after a hyphen, say) are not counted, which only makes a run shorter.
bool EndsRun(QChar c)
{
    return c == u' ' || c == u'\t' || c == kZeroWidthSpace || c == QChar::LineSeparator
        || c == QChar::ObjectReplacementCharacter;
}

void CollectInBlock(const QTextBlock& block, std::vector<int>& breaks)
{
    const QString text = block.text();
    int run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (EndsRun(text[i])) {
            run = 0;
        } else if (++run > kMaxUnbrokenRun) {
            breaks.push_back(block.position() + static_cast<int>(i));
            run = 1;
        }
    }
}

}  // namespace

void BoundParagraphs(QTextDocument& document)
{
    std::vector<int> breaks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        CollectInBlock(block, breaks);
    }
    if (breaks.empty()) {
        return;
    }
    // From the end, so that every position collected still holds.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        cursor.setPosition(*it);
        cursor.insertText(QString(kZeroWidthSpace));
    }
    cursor.endEditBlock();
}
