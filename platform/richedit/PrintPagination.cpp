#include "PrintPagination.h"

#include "PictureFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>

namespace {

bool HoldsPicture(const QTextBlock& block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (IsPicture(it.fragment().charFormat())) {
            return true;
        }
    }
    return false;
}

// The first paragraph of the name before a picture, or an invalid block when the
// picture follows another picture, an empty line or nothing.
QTextBlock NameBefore(const QTextBlock& picture)
{
    QTextBlock name;
    QTextBlock block = picture.previous();
    for (int count = 0; count < kFormulaNameParagraphs && block.isValid(); ++count, block = block.previous()) {
        if (HoldsPicture(block) || block.text().trimmed().isEmpty()) {
            break;
        }
        name = block;
    }
    return name;
}

// Where the block's first and last lines stand in the paginated document.
double TopOf(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    return layout->position().y() + (layout->lineCount() > 0 ? layout->lineAt(0).y() : 0.0);
}

double BottomOf(const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    if (layout->lineCount() == 0) {
        return layout->position().y();
    }
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    return layout->position().y() + last.y() + last.height();
}

}  // namespace

void KeepFormulaNamesWithPictures(QTextDocument& document)
{
    const double pageHeight = document.pageSize().height();
    if (!(pageHeight > 0)) {
        return;
    }
    // Each break only moves what follows it, so one pass in document order settles
    // every pair; asking for a block's place lays the document out up to it anew.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!HoldsPicture(block)) {
            continue;
        }
        const QTextBlock name = NameBefore(block);
        if (!name.isValid()) {
            continue;
        }
        document.documentLayout()->blockBoundingRect(block);
        const double nameTop = TopOf(name);
        const double pictureTop = TopOf(block);
        if (std::floor(nameTop / pageHeight) == std::floor(pictureTop / pageHeight) ||
            BottomOf(block) - nameTop > pageHeight) {
            continue;
        }
        QTextBlockFormat format = name.blockFormat();
        format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(name).setBlockFormat(format);
    }
    // A break set after the layout's first pass leaves its page count behind (the
    // layout counts the pages it laid out before the change): lay it all out anew.
    const QSizeF pageSize = document.pageSize();
    document.setPageSize(QSizeF());
    document.setPageSize(pageSize);
}
