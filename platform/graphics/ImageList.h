#pragma once
// A list of same-sized images, read from the "Bitmap" value of a form stream.

#include "Color.h"
#include "ImageListStream.h"

#include "platform/core/Component.h"

#include <QImage>
#include <QList>

class TImageList : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(GraphicsTypes::TColor BkColor READ BkColor WRITE SetBkColor)
    Q_PROPERTY(int AllocBy MEMBER allocBy_)
    Q_PROPERTY(bool Masked MEMBER masked_)
public:
    Q_INVOKABLE explicit TImageList(TComponent* owner = nullptr);

    int Width() const { return width_; }
    void SetWidth(int width) { width_ = width; }
    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    TColor BkColor() const { return bkColor_; }
    void SetBkColor(TColor color) { bkColor_ = color; }

    int Count() const { return static_cast<int>(images_.size()); }
    // Image i with its see-through pixels transparent; an empty image outside the list.
    QImage Image(int index) const;
    // Draws image i over the target at (x, y). Where image i is see-through the target
    // takes the background colour, or is left alone when the list has none.
    void Draw(QImage& target, int x, int y, int index) const;

    // Replaces the images by those of an image list stream.
    void LoadFromStream(QByteArrayView bytes);
    bool ReadCustomValue(QStringView name, TValueReader& reader) override;

private:
    int width_ = 16;
    int height_ = 16;
    TColor bkColor_ = TColor::clNone;
    int allocBy_ = 4;
    bool masked_ = true;
    QList<QImage> images_;
};
