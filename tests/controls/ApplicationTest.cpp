/*
 * Checks how the application shapes an error message before showing it. A full stop is appended
 * only when the last character sorts after it, as a letter or a digit does; '!', ')' and '.'
 * itself are left as they are, and an empty message stays empty. A failure thrown inside Guard
 * reaches the recorded error box prefixed with the application's title.
 */
#include "platform/controls/Application.h"

#include "support/QtPrinters.h"
#include "support/WidgetTestMain.h"

#include <gtest/gtest.h>

namespace {

TEST(Application, AddsAFullStopOnlyAfterCharactersThatComeAfterIt)
{
    struct Case {
        const char16_t* message;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"There is no default printer currently selected", u"There is no default printer currently selected."},
        {u"Failed to Load Stream", u"Failed to Load Stream."},
        {u"Koniec.", u"Koniec."},
        {u"Uwaga!", u"Uwaga!"},            // '!' comes before '.'
        {u"a (b)", u"a (b)"},              // so does ')'
        {u"wynik: 5", u"wynik: 5."},
        {u"Taka nazwa danych już istnieje", u"Taka nazwa danych już istnieje."},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TApplication::WithFullStop(QString::fromUtf16(c.message)), QString::fromUtf16(c.shown));
    }
}

// The test application keeps its recorded boxes across tests, so they are cleared first.
TEST(Application, AFailureAHandlerLetsThroughEndsInTheErrorBoxTitledWithTheApplication)
{
    TestApplication().boxes.clear();
    Application()->Guard([] { throw Exception(QStringLiteral("Stream read error")); });
    EXPECT_EQ(TestApplication().boxes, QStringList{"Kalvento: Stream read error."});
}

}  // namespace
