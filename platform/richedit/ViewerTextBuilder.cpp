/*
 * Appends characters as the viewer's document would hold them, putting in a zero-width space
 * wherever the current run needs a break.
 */
#include "ViewerTextBuilder.h"

namespace {

// What QTextCursor::insertText turns into a new block.
bool EndsBlock(QChar c)
{
    return c == QChar::ParagraphSeparator || c == u'\n' || c == u'\r' || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

}  // namespace

void ViewerTextBuilder::AppendText(QChar c)
{
    if (EndsBlock(c)) {
        EndParagraph();
        return;
    }
    if (run_.NeedsBreakBefore(c)) {
        text_ += kZeroWidthSpace;
    }
    text_ += c == QChar::LineSeparator ? QChar(u'\n') : c;
}

void ViewerTextBuilder::EndParagraph()
{
    text_ += u'\n';
    // Runs restart at each paragraph.
    run_ = UnbrokenRun();
}
