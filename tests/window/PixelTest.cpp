// The real window as the X server shows it: screenshots of the mapped window, sampled
// at named points against the background picture. Run under Xvfb (xcb) at several
// scale factors, with a light and a dark desktop palette; elsewhere they skip.
//
// The X server shows a paint some time after Qt made it, later still on a loaded
// machine: each check takes screenshots until the screen shows what it expects, for a
// few seconds at most, and then states its expectations on the last screenshot.
#include "MainWindowFixture.h"

#include "platform/controls/IconCaptions.h"
#include "platform/graphics/Contrast.h"

#include <QAbstractTextDocumentLayout>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kScreenDeadlineMs = 10000;

// Calls shoot (which takes a screenshot) until shows says the screenshot shows what it
// should, or the deadline passes; whether it did. The caller's expectations on the
// last screenshot say what went wrong.
template <typename Shoot, typename Shows>
bool ShootUntil(Shoot shoot, Shows shows)
{
    return QTest::qWaitFor(
        [&] {
            shoot();
            return shows();
        },
        kScreenDeadlineMs);
}

class WindowPixels : public MainWindow {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != u"xcb") {
            GTEST_SKIP() << "needs a real X server";
        }
        QCursor::setPos(0, 0);
        MainWindow::SetUp();
    }

    // What the screen shows now, in device pixels, and the scale to them.
    void Shoot()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        shot = screen->grabWindow(0).toImage();
        scale = window->Widget()->windowHandle()->devicePixelRatio();
    }

    // The colour shown at a point of a widget, in its own (device-independent) pixels.
    QColor At(const QWidget* widget, QPoint point) const
    {
        const QPointF global = widget->mapToGlobal(QPointF(point) + QPointF(0.5, 0.5));
        return shot.pixelColor(static_cast<int>(std::floor(global.x() * scale)),
                               static_cast<int>(std::floor(global.y() * scale)));
    }
    QColor AtWindow(QPoint point) const { return At(window->Widget(), point); }

    QColor Background(QPoint point) const { return window->Tlo->Picture()->Bitmap()->Image().pixelColor(point); }

    template <typename Shows>
    bool ShootUntil(Shows shows)
    {
        return ::ShootUntil([this] { Shoot(); }, shows);
    }

    // Pixels of a widget's area that read as text on that background.
    int InkIn(const QWidget* widget, const QRect& area, const QColor& background) const
    {
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                ink += ContrastRatio(At(widget, {x, y}), background) >= 3.0 ? 1 : 0;
            }
        }
        return ink;
    }

    QImage shot;
    qreal scale = 1;
};

TEST_F(WindowPixels, TheBackgroundPictureShowsAroundEveryImageButton)
{
    const struct {
        const char* button;
        int left;
    } buttons[] = {{"search", 162}, {"print", 192}, {"help", 402}, {"close", 434}};
    // The four corners of each 22 x 22 picture lie outside its circle.
    const QPoint corners[] = {QPoint(0, 0), QPoint(21, 0), QPoint(0, 21), QPoint(21, 21)};
    ShootUntil([&] {
        for (const auto& button : buttons) {
            for (const QPoint corner : corners) {
                const QPoint point = QPoint(button.left, 20) + corner;
                if (AtWindow(point) != Background(point)) {
                    return false;
                }
            }
        }
        return true;
    });
    for (const auto& button : buttons) {
        for (const QPoint corner : corners) {
            const QPoint point = QPoint(button.left, 20) + corner;
            EXPECT_EQ(AtWindow(point).name(), Background(point).name())
                << button.button << " button, window point " << point.x() << "," << point.y();
        }
    }
}

TEST_F(WindowPixels, TheSearchPanelsLabelAndButtonTakeThePanelsColour)
{
    window->SearchPanelClick(window->Button(WindowButton::Search));
    const QColor panel(148, 148, 148);
    // "Nazwa wzoru:" in white on the panel's grey: most of its area is that grey.
    const QWidget* label = window->Label2->Widget();
    const int labelArea = label->width() * label->height();
    const auto greyOfLabel = [&] {
        int grey = 0;
        for (int y = 0; y < label->height(); ++y) {
            for (int x = 0; x < label->width(); ++x) {
                grey += At(label, {x, y}) == panel ? 1 : 0;
            }
        }
        return grey;
    };
    const QWidget* button = window->PkSzukajWzoru->Widget();
    const QPoint corners[] = {QPoint(1, 1), QPoint(button->width() - 2, button->height() - 2)};
    const auto cornersArePanel = [&] {
        return std::ranges::all_of(corners, [&](QPoint corner) { return At(button, corner) == panel; });
    };
    ShootUntil([&] { return greyOfLabel() > labelArea * 6 / 10 && cornersArePanel(); });
    EXPECT_GT(greyOfLabel(), labelArea * 6 / 10) << "of " << labelArea;
    for (const QPoint corner : corners) {
        EXPECT_EQ(At(button, corner).name(), panel.name()) << "\"&Szukaj\" at " << corner.x() << "," << corner.y();
    }
}

TEST_F(WindowPixels, TheViewersTextReadsOnItsWhiteBackground)
{
    const QTextDocument* document = window->Scena->Document();
    const QTextBlock block = document->find(QStringLiteral("Prawo Coulomba")).block();
    ASSERT_TRUE(block.isValid());
    const QRect line = document->documentLayout()->blockBoundingRect(block).toAlignedRect();
    const QWidget* viewport = window->Scena->View()->viewport();
    const QRect area = QRect(line.left(), line.top(), 80, line.height()) & viewport->rect();
    ShootUntil([&] { return InkIn(viewport, area, Qt::white) > 40; });
    EXPECT_GT(InkIn(viewport, area, Qt::white), 40) << "in " << area.width() << " x " << area.height();
}

TEST_F(WindowPixels, ListCaptionsShowTheirSecondLine)
{
    QListWidget* list = window->Menu->ListWidget();
    // Every topic's name fits its cell in whole words.
    for (int i = 0; i < list->count(); ++i) {
        const QString caption = list->item(i)->text();
        const QStringList lines = CaptionLines(caption, list->font(), list->gridSize().width() - 4, kIconCaptionLines);
        EXPECT_EQ(lines.join(u' '), caption);
    }
    for (const int index : {2, 6, 13}) {  // "Fizyka współczesna", "Pole magnetyczne", "Ruch prostoliniowy"
        list->scrollToItem(list->item(index), QAbstractItemView::PositionAtTop);
        const QRect item = list->visualItemRect(list->item(index));
        const int lineHeight = list->fontMetrics().lineSpacing();
        const QRect secondLine(item.left(), item.top() + list->iconSize().height() + 4 + lineHeight, item.width(),
                               lineHeight);
        const QColor base = list->palette().color(QPalette::Base);
        ShootUntil([&] { return InkIn(list->viewport(), secondLine, base) > 15; });
        EXPECT_GT(InkIn(list->viewport(), secondLine, base), 15) << list->item(index)->text().toStdString();
    }
}

// A caption longer than two lines: cut with an ellipsis under its icon, whole while
// its item is selected, over the item below.
TEST(IconListPixels, TheSelectedItemShowsItsWholeCaption)
{
    if (QGuiApplication::platformName() != u"xcb") {
        GTEST_SKIP() << "needs a real X server";
    }
    TImageList images;  // no pictures: the cells keep the icons' room all the same
    images.SetWidth(32);
    images.SetHeight(32);
    TForm form;
    auto* list = new TListView(&form);
    list->SetParent(&form);
    list->SetBounds(0, 0, 100, 260);
    form.SetBounds(100, 100, 100, 260);
    list->SetLargeImages(&images);
    for (const char* caption : {"Ruch drgający harmoniczny tłumiony wymuszony", "Fale", "Optyka"}) {
        list->Items()->Add()->SetCaption(QString::fromUtf8(caption));
    }
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    QListWidget* widget = list->ListWidget();
    const QRect first = widget->visualItemRect(widget->item(0));
    const int lineHeight = widget->fontMetrics().lineSpacing();
    const QRect thirdLine(first.left(), first.top() + 32 + 4 + 2 * lineHeight, first.width(), lineHeight);
    QImage shot;
    qreal scale = 1;
    const auto shoot = [&] {
        shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        scale = form.Widget()->windowHandle()->devicePixelRatio();
    };
    const auto inkOfThirdLine = [&](const QColor& on) {
        int ink = 0;
        for (int y = thirdLine.top(); y <= thirdLine.bottom(); ++y) {
            for (int x = thirdLine.left(); x <= thirdLine.right(); ++x) {
                const QPointF global = widget->viewport()->mapToGlobal(QPointF(x + 0.5, y + 0.5));
                ink += ContrastRatio(shot.pixelColor(static_cast<int>(global.x() * scale),
                                                     static_cast<int>(global.y() * scale)),
                                     on) >= 3.0
                           ? 1
                           : 0;
            }
        }
        return ink;
    };
    // Unselected, the third line's place (the gap before the next icon) stays empty.
    const QColor base = widget->palette().color(QPalette::Base);
    ShootUntil(shoot, [&] { return inkOfThirdLine(base) == 0; });
    EXPECT_EQ(inkOfThirdLine(base), 0);
    list->Items()->Item(0)->SetSelected(true);
    const QColor highlight = widget->palette().color(QPalette::Inactive, QPalette::Highlight);
    ShootUntil(shoot, [&] { return inkOfThirdLine(highlight) > 15; });
    EXPECT_GT(inkOfThirdLine(highlight), 15);
}

}  // namespace
