// The window under a Wayland compositor, which neither cuts windows to a mask nor lets
// a program place them: it shows see-through where its shape is cut, never the key
// colour, and leaves its place to the compositor. Run under a headless weston;
// elsewhere these skip.
#include "MainWindowFixture.h"

#include <QGuiApplication>

namespace {

class WaylandWindow : public MainWindow {
protected:
    void SetUp() override
    {
        if (!QGuiApplication::platformName().startsWith(u"wayland")) {
            GTEST_SKIP() << "needs a Wayland compositor";
        }
        MainWindow::SetUp();
    }
};

TEST_F(WaylandWindow, ShowsTheDesktopWhereItsShapeIsCutAndNeverTheKeyColour)
{
    ASSERT_TRUE(window->Widget()->testAttribute(Qt::WA_TranslucentBackground));
    const QImage shown = window->Widget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage& picture = window->Tlo->Picture()->Bitmap()->Image();
    const uchar key = picture.constScanLine(0)[0];
    int cut = 0;
    int keyColoured = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = shown.pixel(x * shown.width() / picture.width(), y * shown.height() / picture.height());
            keyColoured += qAlpha(pixel) == 255 && qRed(pixel) > 240 && qGreen(pixel) < 16 && qBlue(pixel) > 240 ? 1 : 0;
            if (picture.constScanLine(y)[x] == key) {
                cut += qAlpha(pixel) == 0 ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(keyColoured, 0);
    EXPECT_EQ(cut, 26560);  // every key pixel of the picture
    // Inside the shape the picture shows as it is, around the image buttons too.
    for (const QPoint point : {QPoint(162, 20), QPoint(192, 41), QPoint(423, 20), QPoint(455, 41)}) {
        EXPECT_EQ(shown.pixelColor(point).name(), picture.pixelColor(point).name()) << point.x() << "," << point.y();
    }
}

TEST_F(WaylandWindow, LeavesItsPlaceToTheCompositor)
{
    // No snapping: a position means nothing where the compositor places windows.
    EXPECT_EQ(window->SnapToScreenEdges(QPoint(5, 5)), QPoint(5, 5));
    EXPECT_EQ(window->SnapToScreenEdges(QPoint(-40, 3000)), QPoint(-40, 3000));
}

}  // namespace
