/*
 * Walks every paragraph with its own UnbrokenRun and collects the document positions where a zero
 * width space must go. All of them are then inserted in one edit block.
 */
#include "ParagraphBounds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

void CollectInBlock(const QTextBlock& block, std::vector<int>& breaks)
{
    const QString text = block.text();
    // A fresh run per block, so a run never carries over a paragraph end.
    UnbrokenRun run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (run.NeedsBreakBefore(text[i])) {
            breaks.push_back(block.position() + static_cast<int>(i));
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
    // The edit block makes every insertion one undo step.
    cursor.beginEditBlock();
    for (auto it = breaks.rbegin(); it != breaks.rend(); ++it) {
        cursor.setPosition(*it);
        cursor.insertText(QString(kZeroWidthSpace));
    }
    cursor.endEditBlock();
}
