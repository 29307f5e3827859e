#include "Przycisk.h"

#include "KodMenu.h"

#include "platform/controls/Application.h"

void TPrzycisk::ShowLook(int index)
{
    // The buttons hold no reference to the strip: it belongs to the one main window.
    auto* window = qobject_cast<TMenuGL*>(Application()->MainForm());
    if (window == nullptr || window->Przyciski == nullptr) {
        return;
    }
    const TImageList& strip = *window->Przyciski;
    QImage bitmap(strip.Width(), strip.Height(), QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    strip.Draw(bitmap, 0, 0, index);
    Picture()->SetBitmap(bitmap);
}

void TPrzycisk::MouseEnter()
{
    ShowLook(Tag() + 1);
}

void TPrzycisk::MouseLeave()
{
    ShowLook(Tag());
}
