/*
 * Keeps at most one bitmap, replaces it from a form stream's "Data" value, and raises OnChange
 * after every replacement or clearing.
 */
#include "Picture.h"

#include "platform/core/ByteCursor.h"
#include "platform/core/ValueReader.h"

void TPicture::SetBitmap(QImage image)
{
    bitmap_ = std::make_unique<TBitmap>();
    bitmap_->SetImage(std::move(image));
    Changed();
}

void TPicture::Clear()
{
    bitmap_.reset();
    Changed();
}

void TPicture::LoadFromData(QByteArrayView data)
{
    TByteCursor cursor(data);
    const QByteArrayView className = cursor.ReadShortString();
    if (className != "TBitmap") {
        Clear();
        return;
    }
    const std::int32_t size = cursor.ReadInt32();
    const QByteArrayView bmp = cursor.ReadBytes(size);
    auto bitmap = std::make_unique<TBitmap>();
    // A size of 0 keeps the new bitmap empty instead of trying to decode no bytes.
    if (size != 0) {
        bitmap->LoadFromBmp(bmp);
    }
    // The old bitmap is replaced only after LoadFromBmp has succeeded, so a failed decode leaves
    // the picture unchanged.
    bitmap_ = std::move(bitmap);
    Changed();
}

bool TPicture::ReadCustomValue(QStringView name, TValueReader& reader)
{
    if (name != u"Data") {
        return TPersistent::ReadCustomValue(name, reader);
    }
    const TMemoryStream data = reader.ReadBinary();
    LoadFromData(data.Bytes());
    return true;
}

void TPicture::Changed()
{
    if (OnChange) {
        OnChange(this);
    }
}
