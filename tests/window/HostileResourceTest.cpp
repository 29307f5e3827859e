// A program whose embedded resource is well formed but names none of the window's
// components: constructing the window fails with a message, and its creation handler
// never sees an empty field.
#include "window/KodMenu.h"

#include "resource/FormErrors.h"

#include "support/QtPrinters.h"
#include "support/WidgetTestMain.h"

#include <gtest/gtest.h>

TEST(HostileResource, AWindowWithoutItsComponentsIsNotConstructed)
{
    TestApplication().boxes.clear();
    TMenuGL* window = nullptr;
    try {
        TestApplication().CreateForm(window);
        FAIL() << "the window was made";
    } catch (const EReadError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Component Dane not found"));
    }
    EXPECT_EQ(window, nullptr);
    EXPECT_TRUE(TestApplication().boxes.isEmpty()) << TestApplication().boxes.join(u'\n').toStdString();
}
