#pragma once
// A picture control. With Transparent on, the colour of the picture's bottom-left
// pixel is left out when it is drawn; with AutoSize on, the control takes the
// picture's size.

#include "Control.h"

#include "platform/graphics/Picture.h"

#include <QPixmap>

class TImage : public TControl {
    Q_OBJECT
    Q_PROPERTY(TPicture* Picture READ Picture)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
public:
    Q_INVOKABLE explicit TImage(TComponent* owner = nullptr);

    TPicture* Picture() { return &picture_; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);

    void Loaded() override;

    // What is drawn: the picture with its see-through colour cleared. Made when it is
    // first asked for (at the first paint), not at each change while the window is built.
    const QPixmap& Rendered() const;

protected:
    bool PaintsBackground() const override { return false; }

private:
    void PictureChanged();
    QPixmap Render() const;

    TPicture picture_;
    mutable QPixmap rendered_;
    mutable bool renderedIsCurrent_ = true;
    bool autoSize_ = false;
    bool transparent_ = false;
    bool stretch_ = false;
};
