// The window's pictures, each drawn from scratch.
#pragma once

#include "bmpfile.h"

#include <QImage>
#include <QRgb>

#include <cstdint>
#include <vector>

// Background of the main window: 8 bits per pixel; the window keeps every pixel
// whose index differs from the top-left one's.
constexpr int kBackgroundWidth = 478;
constexpr int kBackgroundHeight = 299;
constexpr int kKeyIndex = 245;
constexpr QRgb kKeyColour = 0xFFFC00FC;  // red 252, green 0, blue 252

struct Background {
    IndexedImage picture;
    QImage drawn;  // the drawing before it was reduced to the palette, for review
};
Background drawBackground();

// Image-list strips: a grid four images wide, rows from the top; mask 1 = see-through.
struct Strip {
    int width = 0;
    int height = 0;
    std::vector<QRgb> colour;
    std::vector<uint8_t> mask;
};

constexpr int kButtonSize = 22;
constexpr int kButtonImages = 12;
constexpr int kButtonCapacity = 14;
constexpr QRgb kFuchsia = 0xFFFF00FF;
Strip drawButtonStrip();

constexpr int kTopicIconSize = 32;
constexpr int kTopicIconCapacity = 4;
struct TopicIcon {
    IconImage small;  // 32 x 32: the topic icon and the first image of the program icon
    IconImage large;  // 48 x 48, drawn anew at that size
    Strip strip;      // the image-list bitmap and mask made from `small`
};
TopicIcon drawTopicIcon();

// The topic icon's drawing in a 32 x 32 space, with its outline painted antialiased
// behind the capsules instead of cut by a mask: what the desktop icons are made of.
class QPainter;
void paintTopicIconOutlined(QPainter& p);

// The program's icon for the desktop: drawn afresh at each size, in full colour with
// see-through surroundings, and as scalable vector graphics.
constexpr int kDesktopIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
QImage drawDesktopIcon(int size);
QByteArray drawDesktopIconSvg();

QImage contactSheet(const Background& bg, const TopicIcon& icon, const Strip& buttons);
