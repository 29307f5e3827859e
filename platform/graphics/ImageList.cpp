/*
 * Holds images decoded from an image list stream taken from a form's "Bitmap" binary value, and
 * draws them one at a time onto a target image.
 */
#include "ImageList.h"

#include "platform/core/ValueReader.h"

#include <QPainter>

TImageList::TImageList(TComponent* owner) : TComponent(owner) {}

QImage TImageList::Image(int index) const
{
    // An out-of-range index gives a null image, which Draw treats as nothing to draw.
    return index >= 0 && index < Count() ? images_[index] : QImage();
}

void TImageList::Draw(QImage& target, int x, int y, int index) const
{
    const QImage image = Image(index);
    if (image.isNull() || target.isNull()) {
        return;
    }
    QPainter painter(&target);
    if (bkColor_ != TColor::clNone) {
        painter.fillRect(QRect(QPoint(x, y), image.size()), ToQColor(bkColor_));
    }
    painter.drawImage(x, y, image);
}

void TImageList::LoadFromStream(QByteArrayView bytes)
{
    // ReadImageListStream throws before any member is assigned, so a failed read leaves the list
    // as it was.
    ImageListData data = ReadImageListStream(bytes);
    width_ = data.width;
    height_ = data.height;
    // The stream marks "no background" with -1, which becomes clNone so that Draw skips the fill.
    bkColor_ = static_cast<TColor>(data.background == -1 ? TColor::clNone : data.background);
    allocBy_ = data.growBy;
    images_ = std::move(data.images);
}

bool TImageList::ReadCustomValue(QStringView name, TValueReader& reader)
{
    if (name != u"Bitmap") {
        return TComponent::ReadCustomValue(name, reader);
    }
    const TMemoryStream value = reader.ReadBinary();
    LoadFromStream(value.Bytes());
    return true;
}
