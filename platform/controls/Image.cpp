/*
 * Shows a picture inside its own widget. Changing the picture, AutoSize or Transparent calls
 * PictureChanged, which discards the cached pixmap, resizes the control to the bitmap when
 * AutoSize is on and loading is over, and asks for a repaint. On the next paint, Rendered rebuilds
 * the pixmap through Render. Stretch only changes how the cached pixmap is drawn.
 */
#include "Image.h"

#include "ControlWidget.h"

#include <QPainter>

namespace {

// A class name of its own, by which Qt asks for its description to screen readers.
class ImageWidget : public ControlWidget<QWidget> {
    Q_OBJECT
public:
    // The widget keeps a reference to the control and reads the control's picture and its Stretch
    // setting only when it paints.
    explicit ImageWidget(const TImage& image) : image_(image) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QPixmap& pixmap = image_.Rendered();
        if (pixmap.isNull()) {
            return;
        }
        QPainter painter(this);
        // Stretched, the pixmap fills the whole widget. Otherwise it is drawn at its own size from
        // the top-left corner.
        if (image_.Stretch()) {
            painter.drawPixmap(rect(), pixmap);
        } else {
            painter.drawPixmap(0, 0, pixmap);
        }
    }

private:
    const TImage& image_;
};

}  // namespace

TImage::TImage(TComponent* owner) : TControl(owner, new ImageWidget(*this))
{
    // The widget is created before this control is fully constructed, so its link back to the
    // control is set here.
    static_cast<ImageWidget*>(Widget())->SetControl(this);
    picture_.OnChange = [this](TPersistent*) { PictureChanged(); };
}

void TImage::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    PictureChanged();
}

void TImage::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    PictureChanged();
}

// Stretch is applied when the pixmap is drawn, so the cached pixmap stays valid and only a repaint
// is needed.
void TImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    Widget()->update();
}

// While loading, PictureChanged skips the AutoSize resize. Running it again here applies the
// resize once every property has been read.
void TImage::Loaded()
{
    TControl::Loaded();
    PictureChanged();
}

void TImage::PictureChanged()
{
    rendered_ = QPixmap();
    renderedIsCurrent_ = false;
    const TBitmap* bitmap = picture_.Bitmap();
    if (bitmap != nullptr && !bitmap->Empty() && autoSize_ && !IsLoading()) {
        SetBounds(Left(), Top(), bitmap->Image().width(), bitmap->Image().height());
    }
    Widget()->update();
}

const QPixmap& TImage::Rendered() const
{
    if (!renderedIsCurrent_) {
        rendered_ = Render();
        renderedIsCurrent_ = true;
    }
    return rendered_;
}

QPixmap TImage::Render() const
{
    const TBitmap* bitmap = picture_.Bitmap();
    if (bitmap == nullptr || bitmap->Empty()) {
        return {};
    }
    // The one conversion: the pixmap takes these pixels over as they are.
    QImage image = bitmap->Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The key colour is read after conversion to premultiplied ARGB, so comparing pixels matches
    // colour and alpha together. A key that is already fully transparent needs no clearing. A
    // cleared pixel is 0, which is fully transparent in this format.
    const QRgb key = image.pixel(0, image.height() - 1);
    if (transparent_ && qAlpha(key) != 0) {
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (row[x] == key) {
                    row[x] = 0;
                }
            }
        }
    }
    return QPixmap::fromImage(std::move(image));
}

#include "Image.moc"
