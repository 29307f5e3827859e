#include "Label.h"

#include "ControlWidget.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

class LabelWidget : public ControlWidget<QWidget> {
public:
    explicit LabelWidget(const TLabel& label) : label_(label) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), label_.TextFlags(), label_.Caption());
    }

private:
    const TLabel& label_;
};

}  // namespace

TLabel::TLabel(TComponent* owner) : TControl(owner, new LabelWidget(*this))
{
    static_cast<LabelWidget*>(Widget())->SetControl(this);
}

void TLabel::SetCaption(const QString& caption)
{
    caption_ = caption;
    Adjust();
}

void TLabel::SetAlignment(TAlignment alignment)
{
    alignment_ = alignment;
    Adjust();
}

void TLabel::SetLayout(TTextLayout layout)
{
    layout_ = layout;
    Adjust();
}

void TLabel::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    Adjust();
}

void TLabel::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    ApplyAppearance();
}

void TLabel::SetWordWrap(bool wordWrap)
{
    wordWrap_ = wordWrap;
    Adjust();
}

int TLabel::TextFlags() const
{
    int flags = alignment_ == ControlTypes::taCenter        ? Qt::AlignHCenter
                : alignment_ == ControlTypes::taRightJustify ? Qt::AlignRight
                                                             : Qt::AlignLeft;
    flags |= layout_ == ControlTypes::tlCenter ? Qt::AlignVCenter : layout_ == ControlTypes::tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    if (wordWrap_) {
        flags |= Qt::TextWordWrap;
    }
    return flags | Qt::TextShowMnemonic;
}

void TLabel::ApplyFont()
{
    TControl::ApplyFont();
    Adjust();
}

void TLabel::Loaded()
{
    TControl::Loaded();
    Adjust();
}

void TLabel::Adjust()
{
    if (Widget() == nullptr) {
        return;
    }
    // While the label is read its size waits for all its settings: AutoSize may come
    // after the caption, the font and the size it turns off.
    if (autoSize_ && !wordWrap_ && !IsLoading()) {
        const QSize size = QFontMetrics(Font()->ToQFont()).size(Qt::TextShowMnemonic, caption_);
        SetBounds(Left(), Top(), size.width(), size.height());
    }
    Widget()->update();
}
