/*
 * Pictures whose size the document gives wait in pending_, under their resource name, until Qt
 * first asks loadResource for that image. At that point the picture is decoded through the shared
 * decoder, passed through budget_, added as a resource and dropped from pending_. Pictures that
 * are already decoded go straight in through AddDecodedPicture. LoadAllPictures requests every
 * picture the text shows, which drives each pending one through that path.
 */
#include "RtfDocument.h"

#include "DecodedPictures.h"
#include "DocumentZoom.h"
#include "PictureFormat.h"

#include <QTextBlock>
#include <QUrl>

namespace {

// An undecodable picture is a transparent pixel stretched over its box: an empty
// box, where Qt would draw its "broken image" icon for a missing one.
QImage Shown(const QImage& image)
{
    if (!image.isNull()) {
        return image;
    }
    QImage empty(1, 1, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    return empty;
}

}  // namespace

void RtfDocument::AddPicture(const QString& name, RtfPicture picture)
{
    pending_.insert(name, std::move(picture));
}

void RtfDocument::AddDecodedPicture(const QString& name, const QImage& image)
{
    addResource(ImageResource, QUrl(name), Shown(budget_.Take(image)));
}

QVariant RtfDocument::loadResource(int type, const QUrl& name)
{
    // Requests that are not for images, and names that are not pending, fall through to the base
    // class.
    const auto pending = type == ImageResource ? pending_.find(name.toString()) : pending_.end();
    if (pending == pending_.end()) {
        return QTextDocument::loadResource(type, name);
    }
    // A null image makes the size come from the document's own measures alone.
    const QSizeF shown = pending->DisplaySize(QImage());
    // The image is decoded at most as large as the largest zoom shows it, then handed to budget_
    // with the bound for zoom 1.
    const QImage decoded = DecodedPictures::Shared().Decode(*pending, PictureBudget::Bound(shown, kLargestZoom));
    const QImage image = Shown(budget_.Take(decoded, PictureBudget::Bound(shown, 1.0)));
    // From here on the name is answered by the added resource, so the pending source is no longer
    // needed.
    pending_.erase(pending);
    addResource(ImageResource, name, image);
    return image;
}

void LoadAllPictures(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (IsPicture(format)) {
                // For any name not yet added as a resource, resource() calls loadResource, which
                // decodes a pending picture here.
                document.resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
            }
        }
    }
}
