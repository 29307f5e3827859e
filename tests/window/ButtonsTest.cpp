/*
 * Tests the window's four buttons and the actions behind them: placement, tags, hints and
 * tooltips, the strip image each shows in each mouse state, help, toggling the search panel,
 * closing, printing with and without a default printer, and which link addresses reach the
 * desktop. Look draws the expected image straight from the strip, and Shows reads back what a
 * button holds, so the tests compare images rather than fixed pixels. UrlCatcher stands in for the
 * desktop's handlers for the schemes each test registers and then unregisters.
 */
#include "MainWindowFixture.h"

#include "platform/richedit/RichTextView.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QUrl>

namespace {

// The look a button should show: image n of the strip as the button draws it.
QImage Look(const TMenuGL& window, int n)
{
    // A white 22 by 22 canvas, the size of a button; Draw puts strip image n at its origin.
    QImage bitmap(22, 22, QImage::Format_ARGB32);
    bitmap.fill(Qt::white);
    window.Przyciski->Draw(bitmap, 0, 0, n);
    return bitmap;
}

QImage Shows(TPrzycisk* button)
{
    // Converted to the same ARGB32 format that Look produces, so the two images compare on their
    // pixels.
    return button->Picture()->Bitmap()->Image().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(MainWindow, MakesTheFourButtonsWhereTheyBelong)
{
    struct Expected {
        TPrzycisk* button;
        int tag;
        int left;
        const char* hint;
        const char* keys;
    };
    // Each button's tag is the strip index of its normal look; Help's tag of 3 means it shows
    // image 3 at rest, image 4 under the pointer and image 5 when pressed, as the next test
    // checks.
    const Expected expected[] = {{window->Button(WindowButton::Close), 0, 434, "Zamknij", "Ctrl+Q"},
                                 {window->Button(WindowButton::Help), 3, 402, "Pomoc", "F1"},
                                 {window->Button(WindowButton::Print), 6, 192, "Drukuj", "Ctrl+P"},
                                 {window->Button(WindowButton::Search), 9, 162, "Szukaj", "Ctrl+F"}};
    for (const Expected& e : expected) {
        ASSERT_NE(e.button, nullptr);
        EXPECT_EQ(e.button->Tag(), e.tag);
        // All four sit at y 20 with the strip's 22 by 22 size; only left differs.
        EXPECT_EQ(e.button->BoundsRect(), QRect(e.left, 20, 22, 22));
        EXPECT_EQ(e.button->Hint(), QString::fromUtf8(e.hint));
        // The keys stand apart from the hint, on the tooltip's second line.
        EXPECT_EQ(e.button->Widget()->toolTip(), QString::fromUtf8(e.hint) + u'\n' + QString::fromUtf8(e.keys));
        EXPECT_TRUE(e.button->Transparent());
        EXPECT_EQ(Shows(e.button), Look(*window, e.tag));
        // The strip's fuchsia corners are left out around the round face.
        EXPECT_EQ(qAlpha(e.button->Rendered().toImage().pixel(0, 21)), 0);
    }
}

TEST_F(MainWindow, AButtonLooksLighterUnderThePointerAndPressedUnderTheLeftButton)
{
    TPrzycisk* help = window->Button(WindowButton::Help);
    QWidget* widget = help->Widget();
    // An enter event at (5, 5) in widget coordinates puts the button in its hover state.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &enter);
    EXPECT_EQ(Shows(help), Look(*window, 4));
    // A right-button press and release in between must leave the hover look as it was.
    QTest::mousePress(widget, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(Shows(help), Look(*window, 4)) << "other buttons change nothing";
    QTest::mouseRelease(widget, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Shows(help), Look(*window, 5));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Shows(help), Look(*window, 3)) << "after a click the normal look, though the pointer is still on it";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    EXPECT_EQ(Shows(help), Look(*window, 3));
}

TEST_F(MainWindow, TheHelpButtonShowsInfoAndLeavesTheListAlone)
{
    // Run twice: a second click on help must show the same text and still leave the first list
    // item selected.
    for (int time = 0; time < 2; ++time) {
        QTest::mouseClick(window->Button(WindowButton::Help)->Widget(), Qt::LeftButton, {}, QPoint(11, 11));
        EXPECT_EQ(window->Tytul->Caption(), QStringLiteral("O programie"));
        EXPECT_TRUE(window->Scena->Text().contains(u"wersja 1.0"));
        EXPECT_TRUE(window->Menu->Items()->Item(0)->Selected());
    }
}

TEST_F(MainWindow, TheSearchButtonShowsAndHidesThePanelAndMakesRoomForIt)
{
    QTest::mouseClick(window->Button(WindowButton::Search)->Widget(), Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_TRUE(window->PanelSzukaj->Visible());
    // The panel takes 42 pixels off the viewer's height (172 down to 130), while the viewer's top
    // stays at 79.
    EXPECT_EQ(window->Scena->Height(), 130);
    EXPECT_EQ(window->Scena->Top(), 79);
    QTest::mouseClick(window->Button(WindowButton::Search)->Widget(), Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_FALSE(window->PanelSzukaj->Visible());
    EXPECT_EQ(window->Scena->Height(), 172);
}

TEST_F(MainWindow, TheCloseButtonClosesTheWindow)
{
    QTest::mouseClick(window->Button(WindowButton::Close)->Widget(), Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_FALSE(window->Widget()->isVisible());
}

TEST_F(MainWindow, PrintingLandsOnTheDefaultPrinter)
{
    // Runs only where a default printer exists, and then printing must raise no error box.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "no default printer here";
    }
    QTest::mouseClick(window->Button(WindowButton::Print)->Widget(), Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_TRUE(TestApplication().boxes.isEmpty());
}

TEST_F(MainWindow, PrintingWithoutAPrinterEndsInTheErrorBox)
{
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        // The run without a print server must see no printer; the others may have one.
        ASSERT_FALSE(qEnvironmentVariableIsSet("KALVENTO_EXPECT_NO_PRINTER"));
        GTEST_SKIP() << "a default printer is set up here";
    }
    QTest::mouseClick(window->Button(WindowButton::Print)->Widget(), Qt::LeftButton, {}, QPoint(11, 11));
    // The one box: the application title set in main, then the text of the printer error.
    EXPECT_EQ(TestApplication().boxes, QStringList{"Kalvento: There is no default printer currently selected."});
    // Cleared so that later tests start with no recorded boxes.
    TestApplication().boxes.clear();
}

// Receives the addresses the desktop would have opened.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

TEST_F(MainWindow, ALinkOpensThroughTheDesktopAsWritten)
{
    UrlCatcher catcher;
    // Handlers for every scheme the clicks below could reach, so any address the window hands to
    // the desktop is caught here instead of being opened.
    const char* const caught[] = {"https", "http", "mailto", "file", "ftp", "smb", "javascript", "x-scheme-handler"};
    for (const char* scheme : caught) {
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "Open");
    }
    // A right-button click still opens the link; the expected list holds this address.
    window->ScenaURLClick(window->Scena, QStringLiteral("https://www.example.org/kalvento"), ControlTypes::mbRight);
    // A bare mail address reaches the desktop with mailto: put in front of it.
    window->ScenaURLClick(window->Scena, QStringLiteral("kontakt@example.org"), ControlTypes::mbLeft);
    window->ScenaURLClick(window->Scena, QStringLiteral("not a link at all"), ControlTypes::mbLeft);
    // Local files and other programs are never the desktop's to open from a link.
    for (const char* other : {"file:///etc/passwd", "FILE:/etc/passwd", "ftp://example.org/a", "smb://host/share",
                              "javascript:alert(1)", "x-scheme-handler:open", "/etc/passwd"}) {
        window->ScenaURLClick(window->Scena, QString::fromLatin1(other), ControlTypes::mbLeft);
    }
    // Unset while the catcher on the stack is still alive.
    for (const char* scheme : caught) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Only the https link and the mail address get through, in the order they were clicked.
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.example.org/kalvento")),
                                           QUrl(QStringLiteral("mailto:kontakt@example.org"))}));
}

TEST_F(MainWindow, ClickingTheHelpsEmailAddressWritesToIt)
{
    QTest::mouseClick(window->Button(WindowButton::Help)->Widget(), Qt::LeftButton, {}, QPoint(11, 11));
    const qsizetype at = window->Scena->Text().indexOf(u"kontakt@example.org");
    ASSERT_GE(at, 0);
    RichTextView* view = window->Scena->View();
    QTextCursor cursor(view->document());
    // Three characters into the address, so the click lands within the link rather than at its
    // edge.
    cursor.setPosition(static_cast<int>(at) + 3);
    view->setTextCursor(cursor);
    view->ensureCursorVisible();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
    // Clicked 2 pixels right of the centre of the caret's rectangle, inside the address's text.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(cursor).center() + QPoint(2, 0));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    EXPECT_EQ(catcher.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:kontakt@example.org"))});
}

}  // namespace

#include "ButtonsTest.moc"
