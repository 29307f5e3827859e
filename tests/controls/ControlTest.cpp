/*
 * Drives the self-drawn controls through real Qt widgets and events, and checks what their
 * handlers and widgets show. It covers the order of mouse reports and clicks, an image's
 * transparency and auto size, how a label's font and a control's colour follow the parent until
 * set, where a bordered panel puts its children, when a speed button's mnemonic clicks, which
 * controls leave their background unfilled, and how text colours contrast with their background.
 * Fixtures give each control an owner and a parent and show the form before sending events. The
 * palette test swaps the application palette and restores it afterwards.
 */
#include "platform/controls/Edit.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/SpeedButton.h"

#include "platform/graphics/Contrast.h"

#include "support/QtPrinters.h"
#include "support/WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWindow>
#include <QToolButton>

#include <string>
#include <vector>

namespace {

// A form holding one image, with every mouse event of the image logged.
struct ImageOnForm {
    // The form is declared before the image, so it is built first; the image's initializer takes
    // its address as the owner.
    TForm form;
    TImage* image = new TImage(&form);
    // Entries read "down <button> [double] x,y", "click" and "up <button>", with each button as
    // its numeric value: the tests expect 0 for left and 1 for right.
    std::vector<std::string> log;

    ImageOnForm()
    {
        image->SetParent(&form);
        image->SetBounds(10, 10, 40, 30);
        form.SetBounds(0, 0, 100, 100);
        image->OnClick = [this](TPersistent*) { log.push_back("click"); };
        image->OnMouseDown = [this](TPersistent*, TMouseButton button, TShiftState shift, int x, int y) {
            // ssDouble in the shift state marks a press that was delivered as a double click.
            log.push_back("down " + std::to_string(button) + (shift.testFlag(ControlTypes::ssDouble) ? " double" : "") +
                          " " + std::to_string(x) + "," + std::to_string(y));
        };
        image->OnMouseUp = [this](TPersistent*, TMouseButton button, TShiftState, int, int) {
            log.push_back("up " + std::to_string(button));
        };
        // The form is shown last, so bounds and handlers are in place before the widget can get
        // any event.
        form.Show();
    }
    QWidget* Widget() { return image->Widget(); }
};

TEST(Control, AClickIsALeftPressAndReleaseOnTheControlReportedBeforeTheRelease)
{
    ImageOnForm fixture;
    // The click is logged between down and up: it is raised as the left button is released over
    // the control, before OnMouseUp.
    QTest::mousePress(fixture.Widget(), Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseRelease(fixture.Widget(), Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"down 0 5,6", "click", "up 0"}));
}

TEST(Control, NoClickForOtherButtonsOrAReleaseElsewhere)
{
    ImageOnForm fixture;
    // A right click is reported as down 1 and up 1, with no click.
    QTest::mouseClick(fixture.Widget(), Qt::RightButton, {}, QPoint(5, 5));
    QTest::mousePress(fixture.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    // A release at x 200 lies outside the 40-wide image, so the press and release are reported but
    // no click is.
    QTest::mouseRelease(fixture.Widget(), Qt::LeftButton, {}, QPoint(200, 5));
    EXPECT_EQ(fixture.log, (std::vector<std::string>{"down 1 5,5", "up 1", "down 0 5,5", "up 0"}));
}

TEST(Control, ADoubleClickClicksOnce)
{
    ImageOnForm fixture;
    // What the window system delivers: the second press comes again as a double click.
    QTest::mouseClick(fixture.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(fixture.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(5, 5), fixture.Widget()->mapToGlobal(QPointF(5, 5)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fixture.Widget(), &doubleClick);
    QTest::mouseRelease(fixture.Widget(), Qt::LeftButton, {}, QPoint(5, 5));
    // Across the whole gesture, the first click and then the press, double-click event and
    // release, exactly one click may be logged. The double-click event must appear as a left press
    // carrying the double flag.
    const auto clicks = std::count(fixture.log.begin(), fixture.log.end(), "click");
    EXPECT_EQ(clicks, 1) << testing::PrintToString(fixture.log);
    EXPECT_NE(std::find(fixture.log.begin(), fixture.log.end(), "down 0 double 5,5"), fixture.log.end());
}

// The 4 by 3 picture is filled with one colour except at (1,1). The bottom-left pixel, (0,2),
// therefore has the fill colour, so transparency clears every pixel of that colour, including
// (0,0), and keeps the odd one.
TEST(Image, LeavesOutTheColourOfTheBottomLeftPixelWhenTransparent)
{
    TImage image;
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 255));
    picture.setPixel(1, 1, qRgb(10, 20, 30));
    image.Picture()->SetBitmap(picture);
    // Before transparency is set, the fill colour is drawn as it is.
    EXPECT_EQ(image.Rendered().toImage().pixel(0, 0), qRgb(255, 0, 255));
    image.SetTransparent(true);
    const QImage rendered = image.Rendered().toImage();
    EXPECT_EQ(qAlpha(rendered.pixel(0, 0)), 0);
    EXPECT_EQ(rendered.pixel(1, 1), qRgb(10, 20, 30));
}

TEST(Image, TakesThePicturesSizeWhenAutoSized)
{
    TImage image;
    image.SetBounds(3, 4, 100, 100);
    // AutoSize is set before the picture is loaded. Loading the 22 by 22 bitmap then resizes the
    // bounds, while left and top stay at 3 and 4.
    image.SetAutoSize(true);
    image.Picture()->SetBitmap(QImage(22, 22, QImage::Format_RGB32));
    EXPECT_EQ(image.BoundsRect(), QRect(3, 4, 22, 22));
}

TEST(Label, FollowsItsParentsFontUntilItsOwnIsSet)
{
    TForm form;
    // Heights are negative, and the pixel size checked below is their magnitude: -19 gives a
    // 19-pixel font.
    form.Font()->SetHeight(-11);
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    EXPECT_EQ(label->Font()->Height(), -11);
    form.Font()->SetHeight(-13);
    EXPECT_EQ(label->Font()->Height(), -13);
    // Setting any property of the label's own font ends ParentFont, so the form's later change
    // back to -11 no longer reaches the label.
    label->Font()->SetHeight(-19);
    EXPECT_FALSE(label->ParentFont());
    form.Font()->SetHeight(-11);
    EXPECT_EQ(label->Font()->Height(), -19);
    EXPECT_EQ(label->Font()->ToQFont().pixelSize(), 19);
    EXPECT_EQ(label->Font()->ToQFont().family(), QStringLiteral("Liberation Sans"));
}

TEST(Panel, PlacesItsControlsInsideItsBorder)
{
    TForm form;
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    // A single border takes 2 pixels on each side: bounds of 285 by 41 leave a client area of 281
    // by 37 at (2,2). Children are placed in that client widget, not in the panel's outer widget.
    panel->SetBorderStyle(ControlTypes::bsSingle);
    panel->SetBounds(180, 208, 285, 41);
    auto* label = new TLabel(&form);
    label->SetParent(panel);
    EXPECT_EQ(panel->ClientWidget()->geometry(), QRect(2, 2, 281, 37));
    EXPECT_EQ(label->Widget()->parentWidget(), panel->ClientWidget());
}

TEST(SpeedButton, ItsAcceleratorClicksItOnlyWhileItIsShown)
{
    TForm form;
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 100, 40);
    auto* button = new TSpeedButton(&form);
    button->SetParent(panel);
    button->SetCaption(QStringLiteral("&Szukaj"));
    int clicks = 0;
    button->OnClick = [&](TPersistent*) { ++clicks; };
    form.Show();
    form.Widget()->activateWindow();
    // The mnemonic is delivered to the active window, so the test waits for activation before
    // sending Alt+S.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.Widget()));
    // A mnemonic shows the button pressed for a moment before it clicks.
    QTest::keyClick(form.Widget()->windowHandle(), Qt::Key_S, Qt::AltModifier);
    // The click comes only after the pressed moment, hence a wait of up to 2000 ms rather than an
    // immediate check.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clicks == 1; }, 2000));
    // Hiding the panel hides the button inside it without touching the button's own visibility.
    panel->SetVisible(false);
    QTest::keyClick(form.Widget()->windowHandle(), Qt::Key_S, Qt::AltModifier);
    // A click would follow within the pressed moment; none may come.
    EXPECT_FALSE(QTest::qWaitFor([&] { return clicks > 1; }, 300));
    EXPECT_EQ(clicks, 1);
    // The Qt button inside never takes keyboard focus.
    EXPECT_EQ(button->Button()->focusPolicy(), Qt::NoFocus);
}

// Controls drawn over their parent, the image buttons and the flat search button among
// them, must leave their parent's picture showing around what they draw.
TEST(Control, ControlsDrawnOverTheirParentFillNoBackground)
{
    TForm form;
    auto* image = new TImage(&form);
    auto* button = new TSpeedButton(&form);
    auto* label = new TLabel(&form);
    // Only a label made transparent joins the image and the speed button. It is set before
    // parenting because the loop checks each widget right after SetParent.
    label->SetTransparent(true);
    for (TControl* control : std::initializer_list<TControl*>{image, button, label}) {
        control->SetParent(&form);
        EXPECT_FALSE(control->Widget()->autoFillBackground()) << control->metaObject()->className();
    }
    auto* opaque = new TLabel(&form);
    opaque->SetParent(&form);
    // A label left opaque does fill its background.
    EXPECT_TRUE(opaque->Widget()->autoFillBackground());
}

// A control takes its parent's colour until it is given its own, and follows it; the
// edit, the list and the panel have colours of their own from the start.
TEST(Control, ParentColorFollowsTheParentUntilAColourIsSet)
{
    TForm form;
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetColor(FromRgb(148, 148, 148));
    auto* label = new TLabel(&form);
    label->SetParent(panel);
    auto* edit = new TEdit(&form);
    // Unlike the label, the edit starts with a colour of its own and does not follow the panel.
    edit->SetParent(panel);

    EXPECT_TRUE(label->ParentColor());
    EXPECT_EQ(label->Color(), FromRgb(148, 148, 148));
    // The colour also reaches the widget's palette in its Window role, so it is painted and not
    // only stored.
    EXPECT_EQ(label->Widget()->palette().color(QPalette::Window), QColor(148, 148, 148));
    EXPECT_FALSE(edit->ParentColor());
    EXPECT_EQ(edit->Color(), TColor::clWindow);

    panel->SetColor(TColor::clRed);
    EXPECT_EQ(label->Color(), TColor::clRed);
    EXPECT_EQ(edit->Color(), TColor::clWindow);

    label->SetColor(TColor::clLime);
    EXPECT_FALSE(label->ParentColor());
    panel->SetColor(TColor::clBlue);
    EXPECT_EQ(label->Color(), TColor::clLime);
    // Turning ParentColor back on drops the lime and takes the panel's current blue at once.
    label->SetParentColor(true);
    EXPECT_EQ(label->Color(), TColor::clBlue);
}

// Under a dark desktop palette the desktop's text colour is light: on a control of our
// own light colour it gives way to black, while a colour of our own stays.
TEST(Control, DesktopTextColoursContrastWithTheBackgroundTheyAreDrawnOn)
{
    // The application palette is global, so it is saved here and restored at the end, leaving
    // later tests with the desktop palette.
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::WindowText, QColor(0xF3, 0xF3, 0xF3));
    dark.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    QApplication::setPalette(dark);
    {
        // Controls are built in an inner block so the form is released before the palette is
        // restored.
        TForm form;
        auto* panel = new TPanel(&form);
        panel->SetParent(&form);
        panel->SetColor(TColor::clWhite);
        auto* label = new TLabel(&form);
        label->SetParent(panel);
        EXPECT_EQ(label->Font()->Color(), TColor::clWindowText);
        // The label's font still names the desktop text colour, which is light under this palette.
        // ShownTextColor swaps it for black because the panel behind the label is white.
        EXPECT_EQ(label->ShownTextColor(), QColor(Qt::black));
        auto* transparent = new TLabel(&form);
        transparent->SetTransparent(true);
        transparent->SetParent(panel);
        // A transparent label also draws over the panel's white, and its palette already holds
        // black.
        EXPECT_EQ(transparent->Widget()->palette().color(QPalette::WindowText), QColor(Qt::black));
        // On the desktop's own dark field its light text reads well and stays.
        auto* edit = new TEdit(&form);
        edit->SetParent(panel);
        // The edit draws on the desktop's dark base, so its light text passes the contrast check
        // and is kept.
        EXPECT_EQ(edit->Widget()->palette().color(QPalette::Text), QColor(0xF3, 0xF3, 0xF3));
        // Our own colours are kept, readable or not.
        label->Font()->SetColor(TColor::clWhite);
        // An explicit white is kept even over the white panel.
        EXPECT_EQ(label->Widget()->palette().color(QPalette::WindowText), QColor(Qt::white));
    }
    QApplication::setPalette(desktop);
}

TEST(Contrast, ReadableOnKeepsReadableColoursAndOtherwisePicksBlackOrWhite)
{
    struct Case {
        QColor text, background, shown;
    };
    // Each case gives text, background and expected result. Light grey on white and dark grey on a
    // darker grey fail and get the opposite end from the background. Blue on white and dark red on
    // light grey pass and are kept. White on 0x94 grey fails, and black is chosen.
    const Case cases[] = {
        {QColor(0xF3, 0xF3, 0xF3), Qt::white, Qt::black},
        {QColor(0x20, 0x20, 0x20), QColor(0x10, 0x10, 0x10), Qt::white},
        {Qt::blue, Qt::white, Qt::blue},
        {QColor(0x80, 0, 0), QColor(0xEF, 0xEF, 0xEF), QColor(0x80, 0, 0)},
        {Qt::white, QColor(0x94, 0x94, 0x94), Qt::black},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadableOn(c.text, c.background), c.shown) << c.text.name().toStdString() << " on "
                                                              << c.background.name().toStdString();
    }
    // The ratio reaches its maximum of 21 for black against white.
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
}

}  // namespace
