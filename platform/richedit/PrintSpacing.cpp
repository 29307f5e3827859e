/*
 * Rewrites every block's format, multiplying the horizontal indents and vertical margins by one
 * factor.
 */
#include "PrintSpacing.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

void ScaleParagraphSpacing(QTextDocument& document, double scale)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(format.leftMargin() * scale);
        format.setRightMargin(format.rightMargin() * scale);
        format.setTextIndent(format.textIndent() * scale);
        format.setTopMargin(format.topMargin() * scale);
        format.setBottomMargin(format.bottomMargin() * scale);
        // The format read from the block is a copy; the cursor writes it back. With a scale of
        // 6.25, a 20 pixel indent becomes 125.
        QTextCursor(block).setBlockFormat(format);
    }
}
