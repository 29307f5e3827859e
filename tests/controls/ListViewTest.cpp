/*
 * Checks the change reports a list view raises through OnChange as items are selected in code or
 * by mouse and as captions change, and how captions under icons are broken into lines. A fixture
 * fills a shown list with three topics and logs each report as a caption and a change kind. Clicks
 * go to the centre of an item's rectangle in the Qt list widget's viewport. The caption tests call
 * CaptionLines directly with a fixed font, width and line limit.
 */
#include "platform/controls/Form.h"
#include "platform/controls/IconCaptions.h"
#include "platform/controls/ListView.h"

#include "support/QtPrinters.h"
#include "support/WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

namespace {

using Reports = std::vector<std::pair<QString, TItemChange>>;

// A shown list of three topics whose change reports are logged.
struct TopicList {
    TForm form;
    TListView* list = new TListView(&form);
    Reports reports;

    TopicList()
    {
        list->SetParent(&form);
        list->SetBounds(0, 0, 120, 300);
        form.SetBounds(0, 0, 200, 320);
        for (const char* caption : {"Elektrostatyka", "Fale", "Optyka"}) {
            list->Items()->Add()->SetCaption(QString::fromUtf8(caption));
        }
        list->OnChange = [this](TPersistent*, TListItem* item, TItemChange change) {
            // A report that comes without an item is logged with an empty caption.
            reports.emplace_back(item != nullptr ? item->Caption() : QString(), change);
        };
        form.Show();
        // Waiting for exposure gives items their on-screen rectangles, which Click relies on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.Widget()));
    }

    void Click(int index)
    {
        QListWidget* widget = list->ListWidget();
        const QRect rect = widget->visualItemRect(widget->item(index));
        // The click goes to the viewport, which is the child that receives mouse events in a Qt
        // item view.
        QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

TEST(ListView, SelectingAnItemInCodeReportsItSelectedButNotFocused)
{
    TopicList fixture;
    fixture.list->Items()->Item(0)->SetSelected(true);
    // Selecting in code gives one state report and does not move focus to the item.
    EXPECT_EQ(fixture.reports, (Reports{{"Elektrostatyka", ControlTypes::ctState}}));
    EXPECT_TRUE(fixture.list->Items()->Item(0)->Selected());
    EXPECT_FALSE(fixture.list->Items()->Item(0)->Focused());
}

TEST(ListView, PickingAnotherItemReportsTheLossBeforeTheGain)
{
    TopicList fixture;
    fixture.list->Items()->Item(0)->SetSelected(true);
    fixture.reports.clear();
    fixture.Click(2);
    // Clicking item 2 first reports item 0 losing its selection, then item 2 gaining selection and
    // focus, each as one state report.
    EXPECT_EQ(fixture.reports, (Reports{{"Elektrostatyka", ControlTypes::ctState}, {"Optyka", ControlTypes::ctState}}));
    EXPECT_TRUE(fixture.list->Items()->Item(2)->Selected());
    EXPECT_TRUE(fixture.list->Items()->Item(2)->Focused());
}

TEST(ListView, PickingTheSelectedButUnfocusedItemReportsTheFocusGain)
{
    TopicList fixture;
    fixture.list->Items()->Item(0)->SetSelected(true);
    fixture.reports.clear();
    fixture.Click(0);
    // Item 0 was already selected, so the first click only adds focus and gives a single report.
    EXPECT_EQ(fixture.reports, (Reports{{"Elektrostatyka", ControlTypes::ctState}}));
    fixture.reports.clear();
    fixture.Click(0);
    EXPECT_EQ(fixture.reports, Reports{}) << "nothing changed, nothing is reported";
}

TEST(ListView, ReportsACaptionChangeOnlyWhenTheCaptionChanges)
{
    TopicList fixture;
    // Setting the same caption again reports nothing.
    fixture.list->Items()->Item(1)->SetCaption(QStringLiteral("Fale"));
    EXPECT_EQ(fixture.reports, Reports{});
    fixture.list->Items()->Item(1)->SetCaption(QStringLiteral("Fale i dźwięk"));
    EXPECT_EQ(fixture.reports, (Reports{{"Fale i dźwięk", ControlTypes::ctText}}));
}

// Captions under the icons: whole words on up to two lines; an ellipsis only past the
// second; every line for the selected item.
TEST(IconCaptions, WrapOnTwoLinesAndCutOnlyPastThem)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    const int width = 72;
    const QString longCaption = QStringLiteral("Ruch drgający harmoniczny tłumiony");
    struct Case {
        QString caption;
        int maxLines;
        QStringList lines;
    };
    // A line limit of 0 sets no limit, so the long caption takes three lines; the limit of 2 below
    // cuts it instead.
    const Case cases[] = {
        {QStringLiteral("Fale"), 2, {QStringLiteral("Fale")}},
        {QStringLiteral("Fizyka współczesna"), 2, {QStringLiteral("Fizyka"), QStringLiteral("współczesna")}},
        {QStringLiteral("Prąd przemienny"), 2, {QStringLiteral("Prąd"), QStringLiteral("przemienny")}},
        {QStringLiteral("Ruch po okręgu"), 2, {QStringLiteral("Ruch po"), QStringLiteral("okręgu")}},
        {longCaption, 0, {QStringLiteral("Ruch drgający"), QStringLiteral("harmoniczny"), QStringLiteral("tłumiony")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptionLines(c.caption, font, width, c.maxLines), c.lines) << c.caption.toStdString();
    }
    const QStringList cut = CaptionLines(longCaption, font, width, 2);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut[0], QStringLiteral("Ruch drgający"));
    // The second line ends in an ellipsis (U+2026) and still fits within 72 pixels with it.
    EXPECT_TRUE(cut[1].endsWith(QChar(0x2026))) << cut[1].toStdString();
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(cut[1]), width);
}

TEST(IconCaptions, AWordLongerThanALineBreaksInsideIt)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    // At 40 pixels the single word cannot fit on one line, so it is split inside. Joined back, the
    // pieces give the word unchanged, with no character added or lost.
    const QStringList lines = CaptionLines(QStringLiteral("Termodynamika"), font, 40, 0);
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QString()), QStringLiteral("Termodynamika"));
}

}  // namespace
