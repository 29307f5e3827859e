/*
 * Zooms a document by rewriting each fragment's format from an unzoomed size stored in the format
 * itself: pictures through ZoomPictureFormat, text through a private property that SetBaseFontSize
 * sets. Text whose format lacks that property keeps its size under any zoom.
 */
#include "DocumentZoom.h"

#include "PictureFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Zooming always multiplies this stored base and never the current point size, so zooms do not
// compound: a 10 pt base shows 20 pt at zoom 2 and 10 pt again at zoom 1.
constexpr int kBaseFontSize = QTextFormat::UserProperty + 0x101;

bool ZoomFormat(QTextCharFormat& format, double zoom)
{
    if (IsPicture(format)) {
        ZoomPictureFormat(format, zoom);
        return true;
    }
    if (format.hasProperty(kBaseFontSize)) {
        format.setFontPointSize(format.doubleProperty(kBaseFontSize) * zoom);
        return true;
    }
    return false;
}

}  // namespace

void SetBaseFontSize(QTextCharFormat& format, double points)
{
    format.setProperty(kBaseFontSize, points);
    format.setFontPointSize(points);
}

void ApplyZoom(QTextDocument& document, double zoom)
{
    QTextCursor cursor(&document);
    // All the format changes of one pass are grouped into a single edit block.
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (ZoomFormat(format, zoom)) {
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(format);
            }
        }
    }
    cursor.endEditBlock();
}
