#include "ParagraphBounds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

constexpr QChar kZeroWidthSpace(0x200B);

struct Insertion {
    int position = 0;
    QChar character;
};

// Where a line may break for certain: spaces, pictures and explicit breaks. Other
// opportunities (after a hyphen, say) are not counted, which only makes a run shorter.
bool EndsRun(QChar c)
{
    return c == u' ' || c == u'\t' || c == kZeroWidthSpace || c == QChar::LineSeparator
        || c == QChar::ObjectReplacementCharacter;
}

void CollectInBlock(const QTextBlock& block, std::vector<Insertion>& insertions)
{
    const QString text = block.text();
    int run = 0;
    int pictures = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const int position = block.position() + static_cast<int>(i);
        if (c == QChar::ObjectReplacementCharacter && ++pictures > kMaxParagraphPictures) {
            insertions.push_back({position, QChar::ParagraphSeparator});
            pictures = 1;
        }
        if (EndsRun(c)) {
            run = 0;
        } else if (++run > kMaxUnbrokenRun) {
            insertions.push_back({position, kZeroWidthSpace});
            run = 1;
        }
    }
}

}  // namespace

void BoundParagraphs(QTextDocument& document)
{
    std::vector<Insertion> insertions;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        CollectInBlock(block, insertions);
    }
    if (insertions.empty()) {
        return;
    }
    // From the end, so that every position collected still holds.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (auto it = insertions.rbegin(); it != insertions.rend(); ++it) {
        cursor.setPosition(it->position);
        cursor.insertText(QString(it->character));
    }
    cursor.endEditBlock();
}
