// The program's desktop icons. The window's own icon is limited to 256 colours and a
// 1-bit mask at 32 and 48 pixels; docks and software centres want more sizes, smooth
// edges and a vector form, all from the same drawing so that they match it.
#include "pictures.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

QImage drawDesktopIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 32.0, size / 32.0);
    paintTopicIconOutlined(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray drawDesktopIconSvg()
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(32, 32));
    generator.setViewBox(QRectF(0, 0, 32, 32));
    generator.setTitle(QStringLiteral("Kalvento"));
    generator.setDescription(QStringLiteral("Two glass capsules, green over orange, marked K and V"));
    QPainter p(&generator);
    paintTopicIconOutlined(p);
    p.end();
    return svg;
}
