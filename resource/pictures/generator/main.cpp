// Draws the main window's pictures and writes them as the files the resource
// compiler embeds, and the program's desktop icons into OUTPUT_DIR/hicolor.
// Usage: draw-pictures OUTPUT_DIR [CONTACT_SHEET.png]
#include "pictures.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

// Returns 2 for a wrong argument count, 1 when any std::exception escapes, and 0 on success.
int main(int argc, char** argv)
{
    // Nothing here needs a screen; the contact sheet only needs fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before any drawing, because painting and fonts need a Qt application object.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program itself, so one or two real arguments are accepted.
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: draw-pictures OUTPUT_DIR [CONTACT_SHEET.png]\n");
        return 2;
    }
    try {
        const QDir out(args[1]);
        if (!out.exists())
            throw std::runtime_error("output directory " + args[1].toStdString() + " does not exist");

        const Background bg = drawBackground();
        writeFile(out.filePath("Tlo.bmp"), bmp8(bg.picture));

        const TopicIcon icon = drawTopicIcon();
        writeFile(out.filePath("Ikony.bmp"), bmp32(icon.strip.width, icon.strip.height, icon.strip.colour));
        writeFile(out.filePath("Ikony-mask.bmp"), bmp1(icon.strip.width, icon.strip.height, icon.strip.mask));
        // The icon file holds the 32-pixel image first, then the 48-pixel one.
        writeFile(out.filePath("MAINICON.ico"), icoFile({icon.small, icon.large}));

        // mkpath also succeeds when hicolor already exists.
        if (!out.mkpath("hicolor"))
            throw std::runtime_error("cannot make " + out.filePath("hicolor").toStdString());
        for (const int size : kDesktopIconSizes) {
            const QString name = out.filePath(QString("hicolor/%1x%1.png").arg(size));
            // For PNG, quality 0 asks Qt for the highest compression.
            if (!drawDesktopIcon(size).save(name, "PNG", 0))
                throw std::runtime_error("cannot write " + name.toStdString());
        }
        const QByteArray svg = drawDesktopIconSvg();
        writeFile(out.filePath("hicolor/scalable.svg"), std::vector<uint8_t>(svg.begin(), svg.end()));

        const Strip buttons = drawButtonStrip();
        writeFile(out.filePath("Przyciski.bmp"), bmp32(buttons.width, buttons.height, buttons.colour));
        writeFile(out.filePath("Przyciski-mask.bmp"), bmp1(buttons.width, buttons.height, buttons.mask));

        // The contact sheet is written last, so a failure here still leaves every other file
        // written.
        if (args.size() == 3) {
            const QImage sheet = contactSheet(bg, icon, buttons);
            if (!sheet.save(args[2], "PNG"))
                throw std::runtime_error("cannot write " + args[2].toStdString());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "draw-pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
