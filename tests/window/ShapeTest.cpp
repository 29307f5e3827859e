/*
 * Checks how the main window's shape and position follow its background picture and the screen.
 * The mask tests compare the widget's region pixel by pixel against a palette picture whose
 * top-left index is the transparent key. They also expect the full rectangle for a picture without
 * a palette. The snap tests trace SnappedToScreen and the window's own SnapToScreenEdges, SetLeft
 * and SetTop through edge cases. The last tests check the centred start position and dragging with
 * the left button.
 */
#include "MainWindowFixture.h"

#include "platform/os/Screen.h"

#include <string>
#include <vector>

namespace {

TEST_F(MainWindow, IsShapedByEveryPixelOfTheBackgroundThatIsNotTheKey)
{
    const QRegion shape = window->Widget()->mask();
    const QImage& picture = window->Tlo->Picture()->Bitmap()->Image();
    ASSERT_EQ(picture.format(), QImage::Format_Indexed8);
    // The key is whatever index the top-left pixel holds; the test also pins it, and the total
    // count of shape pixels, for this background.
    const int key = picture.pixelIndex(0, 0);
    EXPECT_EQ(key, 245);
    int inside = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool in = shape.contains(QPoint(x, y));
            EXPECT_EQ(in, picture.pixelIndex(x, y) != key) << x << "," << y;
            inside += in ? 1 : 0;
            // Stops at the first mismatch so a wrong mask does not produce one failure per pixel.
            if (testing::Test::HasFailure()) {
                return;
            }
        }
    }
    EXPECT_EQ(inside, 116362);
}

TEST_F(MainWindow, APictureWithoutAPaletteGivesTheWholeRectangle)
{
    TImage image(window);
    image.SetBounds(0, 0, 478, 299);
    QImage colours(478, 299, QImage::Format_RGB32);
    // A direct-colour picture filled with one colour has no palette and so no key index, and
    // nothing is cut.
    colours.fill(qRgb(252, 0, 252));
    image.Picture()->SetBitmap(colours);
    window->ApplyWindowShape(&image);
    EXPECT_EQ(window->Widget()->mask(), QRegion(0, 0, 478, 299));
}

// Rows of a palette picture, '#' for the key (the top-left pixel's index) and '.' for
// another index, wider than the sixteen pixels compared at once; the shape must hold
// exactly the other pixels, whether the control has the picture's size or is larger
// (where the cut is made run by run and the control's margin stays in).
TEST_F(MainWindow, CutsEveryRunOfTheKeyWhateverItsLengthAndPlace)
{
    const std::vector<std::string> rows = {
        "########################################",  // all key
        "#.......................................",  // key only at the start
        "#######################################.",  // other only at the end
        "#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.#.",  // runs of one
        "#################......................#",  // a run across the first sixteen
        "#..............................########",  // a run in the last, short stretch
    };
    const int width = static_cast<int>(rows[0].size());
    const int height = static_cast<int>(rows.size());
    QImage picture(width, height, QImage::Format_Indexed8);
    // '#' is written as index 1, and every row starts with '#', so index 1 is the key.
    picture.setColorTable({qRgb(0, 0, 0), qRgb(252, 0, 252)});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.setPixel(x, y, rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#' ? 1 : 0);
        }
    }
    // The second size adds 7 columns and 3 rows outside the picture, and those margin pixels must
    // stay in the shape.
    for (const QSize control : {QSize(width, height), QSize(width + 7, height + 3)}) {
        TImage image(window);
        image.SetBounds(0, 0, control.width(), control.height());
        image.Picture()->SetBitmap(picture);
        window->ApplyWindowShape(&image);
        const QRegion shape = window->Widget()->mask();
        for (int y = 0; y < control.height(); ++y) {
            for (int x = 0; x < control.width(); ++x) {
                // Pixels outside the picture never count as key, so they must be inside the shape.
                const bool key = x < width && y < height
                    && rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
                EXPECT_EQ(shape.contains(QPoint(x, y)), !key) << x << "," << y << " in " << control.width();
            }
        }
    }
}

TEST(Snap, HoldsTheWindowToTheScreensEdgesWithinTenPixels)
{
    struct Case {
        QPoint proposed;
        QSize screen;
        QPoint placed;
    };
    const QSize xga(1024, 768);
    // With the 478x299 window on 1024x768, the right limit is 1024-478=546 and the bottom limit is
    // 768-299=469. 9 snaps to 0 but 10 stays; 537 is 9 from 546 and snaps to it while 536 stays;
    // 460 snaps to 469. Positions past an edge are clamped, so -40 becomes 0 and 2000 becomes 546.
    // On a 480-wide screen the right limit is 2, so 5 is near both edges and ends at 2.
    const Case cases[] = {
        {{9, 100}, xga, {0, 100}},       {{10, 100}, xga, {10, 100}},     {{-40, 100}, xga, {0, 100}},
        {{536, 100}, xga, {536, 100}},   {{537, 100}, xga, {546, 100}},   {{100, 459}, xga, {100, 459}},
        {{100, 460}, xga, {100, 469}},   {{2000, 100}, xga, {546, 100}},  {{100, -5}, xga, {100, 0}},
        {{5, 100}, QSize(480, 768), {2, 100}},  // the right edge wins on a narrow screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnappedToScreen(c.proposed, QSize(478, 299), c.screen), c.placed)
            << c.proposed.x() << "," << c.proposed.y() << " on " << c.screen.width();
    }
}

TEST_F(MainWindow, SnapsToTheScreensEdgesWithinTenPixels)
{
    const QSize screen = PrimaryScreenSize();
    // The same limits, computed from the real primary screen that the window under test snaps
    // against.
    const int right = screen.width() - 478;
    const int bottom = screen.height() - 299;
    struct Case {
        QPoint proposed;
        QPoint placed;
    };
    const Case cases[] = {
        {{9, 100}, {0, 100}},
        {{10, 100}, {10, 100}},
        {{-40, -5}, {0, 0}},
        {{right - 10, 100}, {right - 10, 100}},
        {{right - 9, 100}, {right, 100}},
        {{screen.width() + 50, 100}, {right, 100}},
        {{100, bottom - 10}, {100, bottom - 10}},
        {{100, bottom - 9}, {100, bottom}},
    };
    for (const Case& c : cases) {
        // Checks the computation alone, then that SetLeft and SetTop apply the same snapping when
        // the position is set.
        EXPECT_EQ(window->SnapToScreenEdges(c.proposed), c.placed) << c.proposed.x() << "," << c.proposed.y();
        window->SetLeft(c.proposed.x());
        window->SetTop(c.proposed.y());
        EXPECT_EQ(QPoint(window->Left(), window->Top()), c.placed);
    }
}

TEST_F(MainWindow, OpensCentredOnTheScreen)
{
    const QSize screen = PrimaryScreenSize();
    // Compared after snapping, so the check holds even where the centred point falls within ten
    // pixels of an edge.
    EXPECT_EQ(QPoint(window->Left(), window->Top()),
              window->SnapToScreenEdges(QPoint((screen.width() - 478) / 2, (screen.height() - 299) / 2)));
}

TEST_F(MainWindow, FollowsTheLeftButtonDraggedOverTheBackgroundOrTheTitle)
{
    window->SetLeft(100);
    window->SetTop(100);
    QWidget* title = window->TkTytul->Widget();
    QTest::mousePress(title, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(title, QPoint(30, 40));
    // Moving the press point by (20,30) moves the window from (100,100) by the same amount.
    EXPECT_EQ(QPoint(window->Left(), window->Top()), QPoint(120, 130));
    QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(30, 40));
    QTest::mouseMove(title, QPoint(60, 60));
    EXPECT_EQ(QPoint(window->Left(), window->Top()), QPoint(120, 130)) << "released, the drag is over";

    QWidget* background = window->Tlo->Widget();
    QTest::mousePress(background, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(background, QPoint(50, 50));
    EXPECT_EQ(QPoint(window->Left(), window->Top()), QPoint(120, 130)) << "the right button drags nothing";
    // Releases the right button so no press is left pending.
    QTest::mouseRelease(background, Qt::RightButton, {}, QPoint(50, 50));
}

}  // namespace
