// Reading comfort in the real window: back and forward between the places left by
// jumps, the zoom keys and Ctrl+wheel wherever the focus is, and (on a real X server)
// the horizontal scroll bar of a zoomed document, its formulas drawn from their
// outlines, and the focus frames.
#include "MainWindowFixture.h"

#include "window/FormulaFinder.h"
#include "window/PrintNote.h"
#include "window/ReaderNavigation.h"

#include "platform/controls/FocusRing.h"
#include "platform/richedit/FormulaOutlines.h"
#include "platform/richedit/PictureFormat.h"
#include "platform/graphics/Contrast.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <utility>

namespace {

// Rows of the topic list that bring up the captions "Optyka" and "Grawitacja", which the tests
// check.
constexpr int kOptyka = 5;
constexpr int kGrawitacja = 3;

// Helpers on the active main window: keys sent where the focus is, waits for the viewer's layout,
// the live search list, and snapshots of what the user sees for comparing before and after a jump.
class Reading : public ActiveMainWindow {
protected:
    RichTextView* View() const { return window->Scena->View(); }
    QScrollBar* VerticalBar() const { return View()->verticalScrollBar(); }
    QListWidget* List() const { return window->Menu->ListWidget(); }

    void Key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        // The key goes to whichever widget holds the focus at that moment, as a real key press
        // would, so a shortcut is tested from wherever the previous step left the focus.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }

    // The document shown, laid out, with room to scroll.
    void WaitForScrollableDocument()
    {
        // The viewer may hold a document not yet attached or a layout not yet run. AttachPending
        // and documentSize() bring both up to date on each try before the bar's maximum is read,
        // and qWaitFor retries for five seconds by default.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            View()->AttachPending();
            View()->document()->documentLayout()->documentSize();
            return VerticalBar()->maximum() > 0;
        }));
    }

    // A hit chosen from the live list as the user does: Ctrl+F, typing, Return.
    void PickLiveListHit(const QString& query)
    {
        ShowLiveList(query);
        Key(Qt::Key_Return);
    }
    void ShowLiveList(const QString& query)
    {
        Key(Qt::Key_F, Qt::ControlModifier);
        window->Finder().Indexer().Finish();
        QLineEdit* edit = window->EdSzukaj->LineEdit();
        for (const QChar c : query) {
            // Each character reaches the edit as a key event carrying its text with Key_unknown,
            // so letters such as "ł" that have no Qt::Key still arrive as typed. The list may show
            // only after events run, hence the wait.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->Finder().List()->isVisible(); }));
    }

    // What the user sees: caption, chosen row, the viewer's first line and vertical scroll. The
    // defaulted comparison lets one EXPECT_EQ check all four, and PrintTo prints them on failure.
    struct Seen {
        QString caption;
        int selectedRow;
        QString firstLine;
        int scroll;
        bool operator==(const Seen&) const = default;
    };
    friend void PrintTo(const Seen& s, std::ostream* os)
    {
        *os << "{caption \"" << s.caption.toStdString() << "\", row " << s.selectedRow << ", first line \""
            << s.firstLine.toStdString() << "\", scroll " << s.scroll << "}";
    }

    Seen Now()
    {
        View()->AttachPending();
        View()->document()->documentLayout()->documentSize();
        // The scroll is read after attaching and layout, so it belongs to the document shown. The
        // row is the list's current row or, when there is none, its first selected item; it is -1
        // when nothing is selected.
        return {window->Tytul->Caption(), List()->currentRow() >= 0 ? List()->currentRow() : SelectedRow(), Shown(),
                VerticalBar()->value()};
    }
    int SelectedRow() const
    {
        const QList<QListWidgetItem*> selected = List()->selectedItems();
        return selected.isEmpty() ? -1 : List()->row(selected.first());
    }
    // What shows once the event loop has come back (the viewer shows a new document then).
    Seen Settled()
    {
        // qWait(0) runs the events already queued, among them the switch to a new document, before
        // the snapshot is taken.
        QTest::qWait(0);
        return Now();
    }
};

TEST_F(Reading, BackAfterALiveListHitReturnsToTheTopicItsCaptionAndScrollPosition)
{
    PickTopic(kOptyka);
    WaitForScrollableDocument();
    // Half the maximum is a position other than the top or the end, so going back must restore the
    // exact scroll.
    VerticalBar()->setValue(VerticalBar()->maximum() / 2);
    const Seen before = Settled();
    ASSERT_EQ(before.caption, QStringLiteral("Optyka"));
    ASSERT_GT(before.scroll, 0);

    PickLiveListHit(QStringLiteral("prawo Coulomba"));
    const Seen hit = Settled();
    ASSERT_EQ(hit.caption, QStringLiteral("Elektrostatyka"));

    Key(Qt::Key_Left, Qt::AltModifier);
    // Going back must restore caption, row, first line and the half-way scroll all together; going
    // forward must restore the hit's.
    EXPECT_EQ(Settled(), before) << "Alt+Left";
    Key(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Settled(), hit) << "Alt+Right";

    // The mouse's buttons do the same, over whatever control they are pressed.
    QTest::mouseClick(List()->viewport(), Qt::BackButton, {}, QPoint(5, 5));
    EXPECT_EQ(Settled(), before) << "the back button";
    QTest::mouseClick(View()->viewport(), Qt::ForwardButton, {}, QPoint(5, 5));
    EXPECT_EQ(Settled(), hit) << "the forward button";
}

TEST_F(Reading, HelpIsAPlaceToGoBackToAndAReloadIsNoJump)
{
    // At start, and after the shown topic is picked again (it gains the focus and
    // loads anew), there is nowhere to go back to.
    PickTopic(0);
    Settled();
    EXPECT_TRUE(window->Navigation()->History().BackPlaces().empty());
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Settled().caption, QStringLiteral("Elektrostatyka"));

    PickTopic(kGrawitacja);
    const Seen grawitacja = Settled();
    Key(Qt::Key_F1);
    const Seen help = Settled();
    ASSERT_EQ(help.caption, QStringLiteral("O programie"));
    Key(Qt::Key_Left, Qt::AltModifier);
    // Help counts as a place. Alt+Left from it returns to Grawitacja exactly as it was seen, and
    // once more to the starting topic. Two Alt+Right then pass Grawitacja and reach help again,
    // showing the same first line.
    EXPECT_EQ(Settled(), grawitacja);
    Key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Settled().caption, QStringLiteral("Elektrostatyka"));
    Key(Qt::Key_Right, Qt::AltModifier);
    Key(Qt::Key_Right, Qt::AltModifier);
    const Seen helpAgain = Settled();
    EXPECT_EQ(helpAgain.caption, QStringLiteral("O programie"));
    EXPECT_EQ(helpAgain.firstLine, help.firstLine);
    EXPECT_EQ(helpAgain.selectedRow, kGrawitacja) << "the list keeps its selection under help";
}

TEST_F(Reading, AtTheNormalSizeEveryTopicFitsTheViewersWidth)
{
    QScrollBar* sideways = View()->horizontalScrollBar();
    for (int topic = 0; topic < List()->count(); ++topic) {
        // ShowFoundTopic shows each topic without a click. A failure prints the document's
        // laid-out width against the viewport's.
        window->ShowFoundTopic(topic);
        WaitForScrollableDocument();
        EXPECT_FALSE(sideways->isVisible()) << window->Tytul->Caption().toStdString() << ": "
                                            << View()->document()->documentLayout()->documentSize().width() << " in "
                                            << View()->viewport()->width();
    }
}

TEST_F(Reading, TheHitListTakesTheWindowsFont)
{
    ShowLiveList(QStringLiteral("sila"));
    const QFont list = window->Finder().List()->font();
    const QFont own = window->Widget()->font();
    // QFont holds either a pixel size or a point size and reports -1 for the other, so comparing
    // both checks the size however the window's font was set.
    EXPECT_EQ(list.family(), own.family());
    EXPECT_EQ(list.pixelSize(), own.pixelSize());
    EXPECT_EQ(list.pointSizeF(), own.pointSizeF());
}

TEST_F(Reading, ThePrintNoteStandsBelowThePrintButtonThroughKeysAndGoesByItself)
{
    PickTopic(kOptyka);
    Settled();
    // The note is made here apart from any print. ShowPrinted shows it as it would appear after
    // one, and the expected text uses the default printer's name, which is empty when there is
    // none.
    PrintNote note(*window);
    note.ShowPrinted();
    ASSERT_TRUE(note.isVisible());
    EXPECT_EQ(note.text(),
              PrintNote::Text(QStringLiteral("Optyka"), QPrinterInfo::defaultPrinter().printerName()));
    // The first 17 characters are "Wysłano" (7), a space, "Optyka" in „ ” quotes (8) and a space.
    EXPECT_EQ(note.text().left(17), QStringLiteral("Wysłano „Optyka” "));
    const QWidget* button = window->Button(WindowButton::Print)->Widget();
    const QPoint buttonBottomLeft = button->mapToGlobal(QPoint(0, button->height()));
    // Both edges are compared in global coordinates, with one pixel of slack at the left.
    EXPECT_GE(note.geometry().top(), buttonBottomLeft.y());
    EXPECT_LE(std::abs(note.geometry().left() - buttonBottomLeft.x()), 1);
    // Escape and Tab go to the focused widget: the note must neither close on them nor take the
    // activation.
    Key(Qt::Key_Escape);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(note.isVisible()) << "keys leave the note";
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Optyka")) << "the caption keeps the topic's name";
    EXPECT_FALSE(note.isActiveWindow());
    // The note hides on its own after kShownMs; the wait allows 3 more seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !note.isVisible(); }, PrintNote::kShownMs + 3000));
}

TEST_F(Reading, APrintWithCtrlPShowsTheNote)
{
    // Ctrl+P prints for real to the default printer, so the test skips when there is none.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "no default printer; scripts/start-pdf-printer.sh (as root) sets up a CUPS PDF queue";
    }
    PickTopic(kGrawitacja);
    Settled();
    Key(Qt::Key_P, Qt::ControlModifier);
    // After Ctrl+P, the window's Note() must exist and be visible, with the text for Grawitacja
    // and the default printer.
    ASSERT_NE(window->Note(), nullptr);
    EXPECT_TRUE(window->Note()->isVisible());
    EXPECT_EQ(window->Note()->text(),
              PrintNote::Text(QStringLiteral("Grawitacja"), QPrinterInfo::defaultPrinter().printerName()));
    EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("Grawitacja"));
}

// focus names the control that holds the focus before the keys or the wheel act; name becomes the
// instance's name.
struct ZoomCase {
    const char* name;
    const char* focus;  // "list", "edit" or "viewer"
};

void PrintTo(const ZoomCase& c, std::ostream* os)
{
    *os << c.name;
}

class ZoomKeys : public Reading, public testing::WithParamInterface<ZoomCase> {
protected:
    // Puts the focus where a user would: a mouse pick in the list, Ctrl+F into the search edit, or
    // a left click at (20, 20) in the viewer.
    void FocusAsTheUserDoes()
    {
        const std::string focus = GetParam().focus;
        if (focus == "list") {
            PickTopic(kGrawitacja);  // a mouse pick leaves the focus in the list
        } else if (focus == "edit") {
            Key(Qt::Key_F, Qt::ControlModifier);
        } else {
            QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        }
        Settled();
    }
};

TEST_P(ZoomKeys, ZoomTheViewerWhereverTheFocusIs)
{
    FocusAsTheUserDoes();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // Each step starts from the zoom the previous one left: Ctrl++ takes 1.0 to 1.1, Ctrl+= takes
    // 1.1 to 1.25, Ctrl+- goes back to 1.1, and Ctrl+0 resets to 1.0.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        double zoom;
    } steps[] = {
        {Qt::Key_Plus, Qt::ControlModifier, 1.1},
        {Qt::Key_Equal, Qt::ControlModifier, 1.25},
        {Qt::Key_Minus, Qt::ControlModifier, 1.1},
        {Qt::Key_0, Qt::ControlModifier, 1.0},
        // Ctrl+Shift+= comes as the X server sends it in ReadingPixels.
    };
    for (const auto& step : steps) {
        Key(step.key, step.modifiers);
        // The failure message names the key through QKeySequence.
        EXPECT_DOUBLE_EQ(View()->Zoom(), step.zoom)
            << QKeySequence(step.key | step.modifiers.toInt()).toString().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), focus) << "the focus stays";
    }
}

TEST_P(ZoomKeys, CtrlAndTheWheelZoomOverAnyControlAndScrollNothing)
{
    FocusAsTheUserDoes();
    // The wheel goes to the search edit in the "edit" case and to the list's viewport in the other
    // two, whichever control holds the focus.
    QWidget* under = GetParam().focus == std::string("edit") ? static_cast<QWidget*>(window->EdSzukaj->LineEdit())
                                                               : List()->viewport();
    const int listScroll = List()->verticalScrollBar()->value();
    // Sent straight to the control with Ctrl held and no pixel delta; an angle delta of 120 is one
    // wheel notch.
    const auto wheel = [&](int delta) {
        const QPointF at(under->width() / 2.0, under->height() / 2.0);
        QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &event);
    };
    wheel(120);
    wheel(120);
    // Two notches up take the zoom from 1.0 through 1.1 to 1.25, and one notch down returns it to
    // 1.1, the same steps as the keys. The list must not scroll under a Ctrl+wheel.
    EXPECT_DOUBLE_EQ(View()->Zoom(), 1.25);
    wheel(-120);
    EXPECT_DOUBLE_EQ(View()->Zoom(), 1.1);
    EXPECT_EQ(List()->verticalScrollBar()->value(), listScroll);
}

// On a real X server: what the screen shows, and keys pressed through the server.
class ReadingPixels : public Reading {
protected:
    void SetUp() override
    {
        // Screen grabs and xdotool need the xcb platform, so the whole fixture skips elsewhere
        // before the window is made.
        if (QGuiApplication::platformName() != u"xcb") {
            GTEST_SKIP() << "needs a real X server";
        }
        Reading::SetUp();
    }

    // What the screen shows once the window has drawn what it holds now.
    QImage Shoot() const
    {
        // repaint() paints at once, so the grab shows what the widgets hold now; grabWindow(0)
        // takes the whole screen in device pixels.
        window->Widget()->repaint();
        QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        // When the screenshot folder variable is set, each shot is also saved, cropped to the
        // window's frame in device pixels, as folder/test-n.png, with n counting this test's shots
        // from 1.
        if (const QByteArray folder = qgetenv("KALVENTO_SCREENSHOTS"); !folder.isEmpty()) {
            const auto* test = testing::UnitTest::GetInstance()->current_test_info();
            const qreal scale = window->Widget()->windowHandle()->devicePixelRatio();
            const QRect area = window->Widget()->frameGeometry();
            shot.copy(QRectF(QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale).toAlignedRect())
                .save(QStringLiteral("%1/%2-%3.png")
                          .arg(QString::fromLocal8Bit(folder), QString::fromUtf8(test->name()))
                          .arg(++shots_));
        }
        return shot;
    }

    // The colour the screen shows at a point of a widget.
    static QColor At(const QImage& shot, const QWidget* widget, QPoint point)
    {
        // The point moves to its pixel's centre, maps to the screen, scales and floors. At scale
        // 1.5, point (10, 4) of a widget at global (100, 50) reads device pixel (165, 81).
        const qreal scale = widget->window()->windowHandle()->devicePixelRatio();
        const QPointF global = widget->mapToGlobal(QPointF(point) + QPointF(0.5, 0.5));
        return shot.pixelColor(static_cast<int>(std::floor(global.x() * scale)),
                               static_cast<int>(std::floor(global.y() * scale)));
    }

    // Keys as the X server sends them, through xdotool, to the focused window.
    static void PressOnServer(const char* keys)
    {
        // xdotool sends the keys through the X server, so Qt's own mapping of X key events is
        // tested, which QTest's key clicks bypass. A non-zero exit fails the test.
        ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)}), 0);
    }

    // mutable because Shoot is const.
    mutable int shots_ = 0;
};

// The paragraph holding Coulomb's formula, and the formula's right end in document
// coordinates.
struct FormulaPlace {
    QTextBlock block;
    double right = 0;
};

// Searches the "Prawo Coulomba" paragraph and the next two for the first object replacement
// character, the formula picture's place in the text. right is the block's left edge plus the
// cursor's x just after that character on its line. When none of the three blocks holds such a
// character, the returned block is invalid.
FormulaPlace CoulombFormula(QTextDocument& document)
{
    QTextBlock block = document.find(QStringLiteral("Prawo Coulomba")).block();
    for (int step = 0; step < 3 && block.isValid(); ++step, block = block.next()) {
        const int at = static_cast<int>(block.text().indexOf(QChar::ObjectReplacementCharacter));
        if (at >= 0) {
            const QTextLine line = block.layout()->lineForTextPosition(at);
            const QRectF box = document.documentLayout()->blockBoundingRect(block);
            return {block, box.left() + line.cursorToX(at + 1)};
        }
    }
    return {};
}

TEST_F(ReadingPixels, AtTwiceTheSizeASideBarBringsTheRightEndOfCoulombsLawIntoView)
{
    QScrollBar* sideways = View()->horizontalScrollBar();
    WaitForScrollableDocument();
    EXPECT_FALSE(sideways->isVisible()) << "everything fits at 100 %";
    Shoot();

    // After a pick with the mouse, on a US layout: the plus of Ctrl+Shift+= and Ctrl+=.
    PickTopic(0);
    // Each of these presses must be one zoom step up, whichever key the server makes of it; the
    // five together must reach 2.0.
    for (const char* keys : {"ctrl+shift+equal", "ctrl+equal", "ctrl+plus", "ctrl+shift+equal", "ctrl+equal"}) {
        PressOnServer(keys);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return View()->Zoom() == 2.0; })) << "zoom " << View()->Zoom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sideways->isVisible(); }));

    const FormulaPlace formula = CoulombFormula(*View()->document());
    ASSERT_TRUE(formula.block.isValid());
    const int width = View()->viewport()->width();
    // At no horizontal scroll, document x equals viewport x, so a right end beyond the viewport's
    // width is cut off.
    EXPECT_GT(formula.right, width) << "the formula is cut at the right edge before scrolling";

    const QRectF box = View()->document()->documentLayout()->blockBoundingRect(formula.block);
    VerticalBar()->setValue(static_cast<int>(box.top()));
    sideways->setValue(sideways->maximum());
    // Scrolling sideways moves the right end left by the bar's value, into viewport coordinates.
    const int right = static_cast<int>(formula.right) - sideways->value();
    ASSERT_LE(right, width) << "the right end comes into view";

    // The formula's last strokes: ink in the strip just left of its right end.
    const QRect strip = QRect(right - 60, static_cast<int>(box.top()) - VerticalBar()->value(), 60,
                              static_cast<int>(box.height())) &
                        View()->viewport()->rect();
    // The strip is 60 pixels wide, just left of the right end, and as tall as the paragraph. It is
    // placed by the vertical bar's actual value, which may be clamped above the block's top, and
    // is clipped to the viewport.
    ASSERT_FALSE(strip.isEmpty());
    int ink = 0;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const QImage shot = Shoot();
        ink = 0;
        for (int y = strip.top(); y <= strip.bottom(); ++y) {
            for (int x = strip.left(); x <= strip.right(); ++x) {
                // A pixel counts as ink when its contrast ratio against white is at least 3; more
                // than 20 such pixels mean the last strokes are drawn.
                ink += ContrastRatio(At(shot, View()->viewport(), {x, y}), Qt::white) >= 3.0 ? 1 : 0;
            }
        }
        return ink > 20;
    })) << "ink " << ink << " in " << strip.width() << " x " << strip.height();

    PressOnServer("ctrl+0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sideways->isVisible(); })) << "back at 100 % the bar goes";
}

// Coulomb's formula picture: its place in the document and its alternative text.
struct FormulaPicture {
    QRectF rect;
    QString altText;
};

// Finds the fragment holding the picture's character and sets its rectangle on the line's
// baseline: left at the cursor's x before the character, top at the line's y plus its ascent minus
// the picture's height. Gives an empty rectangle when the paragraph or the picture is absent.
FormulaPicture CoulombPicture(QTextDocument& document)
{
    const FormulaPlace formula = CoulombFormula(document);
    if (!formula.block.isValid()) {
        return {};
    }
    const int at = static_cast<int>(formula.block.text().indexOf(QChar::ObjectReplacementCharacter));
    for (auto it = formula.block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(formula.block.position() + at) && IsPicture(it.fragment().charFormat())) {
            const QTextImageFormat picture = it.fragment().charFormat().toImageFormat();
            // The size the layout gives it (whole pixels), not the format's own.
            const QSizeF size = document.documentLayout()
                                    ->handlerForObject(QTextFormat::ImageObject)
                                    ->intrinsicSize(&document, formula.block.position() + at, picture);
            const QTextLine line = formula.block.layout()->lineForTextPosition(at);
            const QRectF box = document.documentLayout()->blockBoundingRect(formula.block);
            return {QRectF(QPointF(box.left() + line.cursorToX(at), box.top() + line.y() + line.ascent() - size.height()),
                           size),
                    PictureAltText(picture)};
        }
    }
    return {};
}

// How many of the formula's pixels on the screen differ from its outline drawn at
// their size, of how many in view.
std::pair<int, int> PixelsUnlikeTheOutline(const QImage& shot, const QWidget* viewport, const QRectF& onViewport,
                                           const QString& altText, qreal scale)
{
    // The rectangle is rounded to device pixels and the outline is drawn at exactly that size;
    // only the part inside the viewport is compared. A screen pixel whose grey level is more than
    // 16 of 255 from the outline's counts as differing. Returns {differing, compared}, or {0, 0}
    // when there is no outline or nothing is in view.
    const QRect pixels(qRound(onViewport.x() * scale), qRound(onViewport.y() * scale),
                       qRound(onViewport.width() * scale), qRound(onViewport.height() * scale));
    const QImage outline = FormulaOutlines::Shared().Drawn(altText, pixels.size());
    const QRect visible = pixels & QRect(QPoint(0, 0), viewport->size() * scale);
    if (outline.isNull() || visible.isEmpty()) {
        return {0, 0};
    }
    const QPoint origin = viewport->mapToGlobal(QPoint(0, 0)) * scale;
    int differing = 0;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        for (int x = visible.left(); x <= visible.right(); ++x) {
            const int shown = qGray(shot.pixel(origin + QPoint(x, y)));
            const int drawn = qGray(outline.pixel(QPoint(x, y) - pixels.topLeft()));
            differing += std::abs(shown - drawn) > 16 ? 1 : 0;
        }
    }
    return {differing, visible.width() * visible.height()};
}

// Enlarged by the zoom or by the screen's scale (QT_SCALE_FACTOR, as CTest also runs
// these), Coulomb's law shows pixel for pixel as its outline draws at that size; at
// 100 % on a screen of one device pixel per pixel it is the bitmap, which does not.
TEST_F(ReadingPixels, AFormulaEnlargedIsDrawnFromItsOutline)
{
    WaitForScrollableDocument();
    const qreal scale = window->Widget()->windowHandle()->devicePixelRatio();
    // At zoom 1 on a screen of scale 1 the picture must differ from its outline; at zoom 2, or at
    // any scale above 1, it must match it.
    for (const double zoom : {1.0, 2.0}) {
        View()->SetZoom(zoom);
        const FormulaPicture formula = CoulombPicture(*View()->document());
        ASSERT_FALSE(formula.rect.isEmpty());
        ASSERT_NE(FormulaOutlines::Shared().Find(formula.altText), nullptr) << "the program carries its outline";
        // The picture is scrolled to 4 pixels below the viewport's top with no sideways scroll,
        // and both bars' values move its rectangle into viewport coordinates.
        VerticalBar()->setValue(static_cast<int>(formula.rect.top()) - 4);
        View()->horizontalScrollBar()->setValue(0);
        const QRectF onViewport =
            formula.rect.translated(-View()->horizontalScrollBar()->value(), -VerticalBar()->value());

        const bool enlarged = zoom > 1.0 || scale > 1.0;
        std::pair<int, int> unlike;
        // Edges as sharp as the outline's own: all but a few pixels the same.
        const auto likeTheOutline = [&] { return unlike.first * 200 < unlike.second; };
        EXPECT_TRUE(QTest::qWaitFor([&] {
            unlike = PixelsUnlikeTheOutline(Shoot(), View()->viewport(), onViewport, formula.altText, scale);
            // At least 2,000 pixels must be compared, so a picture mostly out of view cannot pass;
            // the screen is shot again until the match is as expected.
            return unlike.second > 100 * 20 && likeTheOutline() == enlarged;
        })) << "zoom " << zoom << ", scale " << scale << ": " << unlike.first << " of " << unlike.second
            << " pixels unlike the outline";
    }
}

TEST_F(ReadingPixels, TheFocusedControlIsFramedAfterEachTab)
{
    QWidget* viewer = View();
    QListWidget* list = List();
    // A point of each control's frame: on the viewer's top edge, and on the left edge
    // of the list's selected item.
    const auto viewerFrame = [&] { return QPoint(viewer->width() / 2, 0); };
    const auto listFrame = [&] {
        const QRect item = list->visualItemRect(list->selectedItems().value(0));
        return QPoint(item.left(), item.center().y());
    };
    const QColor frame = FocusRing::Colour(viewer->palette());
    const auto framed = [&](const QImage& shot) {
        return std::pair(At(shot, viewer, viewerFrame()) == frame, At(shot, list->viewport(), listFrame()) == frame);
    };
    viewer->clearFocus();
    list->clearFocus();
    // With the focus taken from both, the test waits until neither point shows the frame colour,
    // so any frame seen later follows a Tab.
    ASSERT_TRUE(QTest::qWaitFor([&] { return framed(Shoot()) == std::pair(false, false); }));

    // Tab goes round the viewer and the list, the two controls that take the focus.
    for (int tab = 1; tab <= 3; ++tab) {
        const QWidget* before = QApplication::focusWidget();
        PressOnServer("Tab");
        ASSERT_TRUE(QTest::qWaitFor([&] {
            const QWidget* now = QApplication::focusWidget();
            // Each Tab must move the focus from the control that had it to the viewer or the list.
            // So three Tabs give each control the focus at least once, and each shot checks one
            // control framed and the other not.
            return now != before && (now == viewer || now == list);
        })) << "Tab " << tab << " moves the focus";
        const auto expected = std::pair(viewer->hasFocus(), list->hasFocus());
        EXPECT_TRUE(QTest::qWaitFor([&] { return framed(Shoot()) == expected; }))
            << "after Tab " << tab << ": viewer focused " << expected.first << ", list focused " << expected.second;
    }
}

TEST_F(ReadingPixels, AltLeftOnTheServerGoesBackAfterAPick)
{
    // Through the server, Alt+Left goes back to "Elektrostatyka", the topic shown at start, and
    // Alt+Right goes forward to "Optyka".
    PickTopic(kOptyka);
    Settled();
    PressOnServer("alt+Left");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Tytul->Caption() == QStringLiteral("Elektrostatyka"); }));
    PressOnServer("alt+Right");
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->Tytul->Caption() == QStringLiteral("Optyka"); }));
}

// The lambda names each instance after its ZoomCase's name.
INSTANTIATE_TEST_SUITE_P(Focus, ZoomKeys,
                         testing::Values(ZoomCase{"AfterAMousePickInTheList", "list"},
                                         ZoomCase{"InTheSearchEdit", "edit"},
                                         ZoomCase{"InTheViewer", "viewer"}),
                         [](const testing::TestParamInfo<ZoomCase>& row) { return std::string(row.param.name); });

}  // namespace
