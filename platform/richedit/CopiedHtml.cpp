/*
 * Rewrites Qt's HTML for a selection so that its pictures stand alone. The alt texts of the
 * selection's pictures are gathered by image name first. Each img tag naming one of them then gets
 * a PNG data URL and that alt text, and all other HTML is copied through unchanged.
 */
#include "CopiedHtml.h"

#include "PictureFormat.h"
#include "PicturePng.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

// The alternative text of each picture of the selection, by image name.
QHash<QString, QString> PictureAltTexts(const QTextDocument& document, int start, int end)
{
    QHash<QString, QString> altTexts;
    for (QTextBlock block = document.findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment counts when it overlaps the selection at all: with start 10 and end 20,
            // one at 8 of length 3 is kept.
            if (fragment.position() + fragment.length() > start && fragment.position() < end &&
                IsPicture(fragment.charFormat())) {
                // Two pictures sharing a name keep the alt text of the later one.
                altTexts.insert(fragment.charFormat().toImageFormat().name(), PictureAltText(fragment.charFormat()));
            }
        }
    }
    return altTexts;
}

QString PngDataUrl(const QTextDocument& document, const QString& name)
{
    const QByteArray png = PicturePng(document, name);
    // An empty PNG gives a null string, so the tag keeps its resource name.
    return png.isEmpty() ? QString() : QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

}  // namespace

QString CopiedHtml(const QTextDocument& document, int start, int end)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    QString html = QTextDocumentFragment(cursor).toHtml();

    const QHash<QString, QString> altTexts = PictureAltTexts(document, start, end);
    static const QRegularExpression source(QStringLiteral(R"re(<img src="([^"]*)")re"));
    QString result;
    qsizetype copied = 0;
    for (auto match = source.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch image = match.next();
        const QString name = image.captured(1);
        // An img tag not among the selection's pictures stays as Qt wrote it.
        if (!altTexts.contains(name)) {
            continue;
        }
        const QString data = PngDataUrl(document, name);
        // Copies the HTML up to this tag; the rest of the old tag, after its src quote, follows
        // with the next copy.
        result += QStringView(html).mid(copied, image.capturedStart() - copied);
        result += QStringLiteral(R"(<img src="%1" alt="%2")").arg(data.isEmpty() ? name : data,
                                                                  altTexts.value(name).toHtmlEscaped());
        copied = image.capturedEnd();
    }
    result += QStringView(html).mid(copied);
    return result;
}
