// What the program settles before its window exists: the platform it asks for and
// Qt's own texts in Polish.
#include "app/PlatformChoice.h"
#include "app/QtTranslations.h"

#include "platform/richedit/RxRichEdit.h"
#include "platform/richedit/RichTextView.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>

#include <memory>

namespace {

TEST(PlatformChoice, X11WhenTheUserChoseNothingAndAnXServerAnswers)
{
    struct Case {
        const char* environment;
        bool commandLine;
        bool xServer;
        const char* chosen;
    };
    const Case cases[] = {
        {"", false, true, "xcb"},          // a Wayland desktop with XWayland, or X11 itself
        {"", false, false, ""},            // no X server: Qt decides (Wayland, offscreen...)
        {"wayland", false, true, ""},      // the user's choice wins
        {"offscreen", false, true, ""},
        {"  ", false, true, "xcb"},        // blank is no choice
        {"", true, true, ""},              // -platform on the command line
    };
    for (const Case& c : cases) {
        const PlatformRequest request{QByteArray(c.environment), c.commandLine, c.xServer};
        EXPECT_EQ(DefaultPlatform(request), QByteArray(c.chosen))
            << "QT_QPA_PLATFORM='" << c.environment << "' -platform " << c.commandLine << " X " << c.xServer;
    }
}

TEST(PlatformChoice, NoDisplayMeansNoXServer)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_FALSE(XServerReachable());
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
    }
}

TEST(QtTranslations, TheViewersContextMenuSpeaksPolish)
{
    ASSERT_TRUE(InstallPolishQtTranslations(*QCoreApplication::instance()));
    TRxRichEdit viewer;
    viewer.SetReadOnly(true);
    const std::unique_ptr<QMenu> menu(viewer.View()->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts.append(action->text().remove(u'&').section(u'\t', 0, 0));
        }
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Skopiuj"))) << texts.join(u", ").toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Zaznacz wszystko"))) << texts.join(u", ").toStdString();
}

}  // namespace
