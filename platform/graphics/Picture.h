#pragma once
// A picture that holds one graphic, as a picture control keeps it. It reads its own
// "Data" value from a form stream: the graphic's class name, then that class's data.

#include "Bitmap.h"

#include "platform/core/Events.h"

#include <QByteArrayView>

#include <memory>

class TPicture : public TPersistent {
    Q_OBJECT
public:
    using TPersistent::TPersistent;

    // The bitmap, or none when the picture is empty.
    TBitmap* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(QImage image);
    void Clear();

    // The "Data" framing: a short string naming the class, then for "TBitmap" a 32-bit
    // size and a BMP file of that size. A size of 0 is an empty bitmap; a class that is
    // no known graphic leaves the picture empty.
    void LoadFromData(QByteArrayView data);
    bool ReadCustomValue(QStringView name, TValueReader& reader) override;

    // Raised whenever the graphic changes.
    TNotifyEvent OnChange;

private:
    void Changed();

    std::unique_ptr<TBitmap> bitmap_;
};
