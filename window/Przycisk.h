#pragma once
// An image button of the main window: a picture that shows one of three looks from
// the window's button strip, normal (Tag), hover (Tag + 1) and pressed (Tag + 2).

#include "platform/controls/Image.h"

class TPrzycisk : public TImage {
    Q_OBJECT
public:
    using TImage::TImage;

    // Replaces the picture by a fresh bitmap holding image number index of the strip.
    void ShowLook(int index);

protected:
    void MouseEnter() override;
    void MouseLeave() override;
};
