#pragma once
// A text label drawn straight on its parent: aligned, laid out vertically, wrapped.

#include "Control.h"

class TLabel : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(ControlTypes::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(ControlTypes::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
public:
    Q_INVOKABLE explicit TLabel(TComponent* owner = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout layout);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);

    // The caption as read aloud: without the marks of underlined letters.
    QString AccessibleText() const;

    // The control the label names for screen readers (as a buddy), or none.
    TControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TControl* control);
    // Whether the label heads the group it stands in, for screen readers.
    bool Heading() const { return heading_; }
    void SetHeading(bool heading) { heading_ = heading; }

    // Qt alignment flags for the text, as painting uses them.
    int TextFlags() const;

    void Loaded() override;

protected:
    void ApplyFont() override;
    // A transparent label lets its parent show through; otherwise it fills its Color.
    bool PaintsBackground() const override { return !transparent_; }

private:
    void Adjust();

    QString caption_;
    TAlignment alignment_ = ControlTypes::taLeftJustify;
    TTextLayout layout_ = ControlTypes::tlTop;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
    QPointer<TControl> focusControl_;
    bool heading_ = false;
};
