// Addresses in the text become links after a load; a press and a release of the same
// button on the same link, left or right, is a click.
#include "RtfFixtures.h"

#include "platform/richedit/DocumentLinks.h"
#include "platform/richedit/DocumentText.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/Exceptions.h"
#include "platform/core/MemoryStream.h"

#include "support/WidgetTestMain.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each link once, by its target; a link's range must hold exactly that text but for
// the break opportunities the viewer gives a long word.
QStringList LinksOf(const QTextDocument& document)
{
    QStringList links;
    int lastStart = -1;
    for (int position = 0; position < document.characterCount(); ++position) {
        const LinkRange link = LinkAt(document, position);
        if (link.IsValid() && link.start != lastStart) {
            // The viewer's zero-width spaces are dropped from the covered text before it is
            // compared, so a long address that was given breaks still matches its written target.
            EXPECT_EQ(PositionText(document).mid(link.start, link.length).remove(QChar(0x200B)), link.text);
            links << link.text;
            lastStart = link.start;
        }
    }
    return links;
}

// One detection row: name labels the row, text is inserted as plain text, and links lists the
// expected targets in the order their starts appear.
struct DetectionCase {
    const char* name;
    QString text;
    QStringList links;
};

// Lets gtest print a row by its name instead of dumping its fields.
void PrintTo(const DetectionCase& row, std::ostream* os)
{
    *os << row.name;
}

class LinkDetection : public testing::TestWithParam<DetectionCase> {};

TEST_P(LinkDetection, FindsTheAddressesAsWritten)
{
    QTextDocument document;
    // Detection runs on plain inserted text with no load; a "\n" in the text starts a new block,
    // which EachParagraphOnItsOwn relies on.
    QTextCursor(&document).insertText(GetParam().text);
    DetectLinks(document);
    EXPECT_EQ(LinksOf(document), GetParam().links);
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkDetection,
    testing::Values(
        DetectionCase{"WebAddressWithAScheme", u"Strona: http://kalvento.example.pl/fizyka"_qs,
                      {u"http://kalvento.example.pl/fizyka"_qs}},
        DetectionCase{"SentencePunctuationIsNotPartOfIt", u"(zob. https://example.org/a.html)."_qs,
                      {u"https://example.org/a.html"_qs}},
        DetectionCase{"SeveralSchemes", u"http://a.pl, https://b.pl i mailto:jan@example.pl"_qs,
                      {u"http://a.pl"_qs, u"https://b.pl"_qs, u"mailto:jan@example.pl"_qs}},
        DetectionCase{"OtherSchemesAreNoLinks", u"file:///etc/passwd file:C:/a.txt ftp://pliki.example.pl smb://h/s"_qs, {}},
        DetectionCase{"EndingInASlash", u"Zob. https://example.org/kalvento/ oraz www.example.pl/."_qs,
                      {u"https://example.org/kalvento/"_qs, u"www.example.pl/"_qs}},
        DetectionCase{"SchemeInCapitalsAlone", u"HTTPS:// MAILTO: WWW."_qs, {}},
        DetectionCase{"WwwWithoutAScheme", u"www.example.pl/strona"_qs, {u"www.example.pl/strona"_qs}},
        DetectionCase{"SchemeInCapitals", u"HTTP://EXAMPLE.PL"_qs, {u"HTTP://EXAMPLE.PL"_qs}},
        DetectionCase{"WwwInCapitals", u"Zob. WWW.Example.PL"_qs, {u"WWW.Example.PL"_qs}},
        DetectionCase{"MailSchemeInCapitalsWithoutAnAt", u"pisz: MaIlTo:jan"_qs, {u"MaIlTo:jan"_qs}},
        DetectionCase{"BareEmail", u"kontakt: jan.kowalski@example.pl."_qs, {u"jan.kowalski@example.pl"_qs}},
        DetectionCase{"EmailWithPlusAndDashes", u"<a+b@fiz-lab.example.pl>"_qs, {u"a+b@fiz-lab.example.pl"_qs}},
        DetectionCase{"EmailNeedsADottedDomainAndALocalPart", u"root@localhost, @example.pl, a@.pl"_qs, {}},
        DetectionCase{"EmailInsideAnAddressIsPartOfIt", u"http://x.pl/?to=a@b.pl"_qs, {u"http://x.pl/?to=a@b.pl"_qs}},
        DetectionCase{"AdjacentLinksStayApart", u"www.a www.a\u00A0www.b"_qs, {u"www.a"_qs, u"www.a"_qs, u"www.b"_qs}},
        DetectionCase{"SchemeAloneIsNotALink", u"http:// i www. same"_qs, {}},
        DetectionCase{"InsideAWordIsNotALink", u"abchttp://x.pl"_qs, {}},
        DetectionCase{"EachParagraphOnItsOwn", u"http://a.pl\nhttp://b.pl"_qs, {u"http://a.pl"_qs, u"http://b.pl"_qs}}),
    fixtures::RowName());

// One recorded OnURLClick call: the target it passed and the button.
struct Click {
    QString url;
    TMouseButton button;
};

class LinkClicks : public testing::Test {
protected:
    // The viewer is read-only, shown and given a size, so the text is laid out and cursorRect and
    // mouse events hit real characters. The handler is installed before the first Load.
    LinkClicks()
    {
        viewer.SetReadOnly(true);
        viewer.View()->resize(400, 200);
        viewer.View()->show();
        // Every call must come from this viewer; each call is kept in order for the tests to
        // inspect.
        viewer.OnURLClick = [this](TPersistent* sender, const QString& url, TMouseButton button) {
            EXPECT_EQ(sender, &viewer);
            clicks.push_back({url, button});
        };
        Load();
    }

    // Two addresses in separate paragraphs, the second inside an italic group, then plain text
    // ("Strony", "tekst") for presses that miss every link.
    void Load()
    {
        TMemoryStream stream(fixtures::Document("Strony: http://pierwsza.example.pl\\par oraz {\\i http://druga.example.pl} i tekst"));
        viewer.Lines().LoadFromStream(&stream);
    }

    // A point on the character at this offset into the first occurrence of the text.
    QPoint PointOn(const QString& text, int offset = 3) const
    {
        // The offset is added to the index of the text in viewer.Text(). An absent text gives -1,
        // so the position becomes offset - 1.
        QTextCursor cursor(viewer.Document());
        cursor.setPosition(static_cast<int>(viewer.Text().indexOf(text)) + offset);
        const QRect caret = viewer.View()->cursorRect(cursor);
        return caret.center() + QPoint(2, 0);
    }

    // Mouse events go to the scroll area's viewport, which is the widget that receives them.
    QWidget* Viewport() const { return viewer.View()->viewport(); }

    TRxRichEdit viewer;
    std::vector<Click> clicks;
};

TEST_F(LinkClicks, LeftOrRightPressAndReleaseOnTheSameLinkRaiseOnURLClick)
{
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOn(u"http://pierwsza"_qs));
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, PointOn(u"http://druga"_qs, 20));
    // Asserted first so that indexing clicks[1] below is in range.
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].url, u"http://pierwsza.example.pl"_qs);
    EXPECT_EQ(clicks[0].button, ControlTypes::mbLeft);
    EXPECT_EQ(clicks[1].url, u"http://druga.example.pl"_qs);
    EXPECT_EQ(clicks[1].button, ControlTypes::mbRight);
}

// Covered: a press on one link with the release on another, a press on a link with the release on
// plain text, a full click on plain text, and a middle-button click on a link.
TEST_F(LinkClicks, ReleasingElsewhereOrWithAnotherButtonIsNoClick)
{
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointOn(u"http://pierwsza"_qs));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointOn(u"http://druga"_qs));
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, PointOn(u"http://druga"_qs));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, PointOn(u"tekst"_qs));
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOn(u"Strony"_qs));
    QTest::mouseClick(Viewport(), Qt::MiddleButton, {}, PointOn(u"http://druga"_qs));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(LinkClicks, AFailingHandlerEndsInTheApplicationsErrorBox)
{
    viewer.OnURLClick = [](TPersistent*, const QString&, TMouseButton) { throw Exception(u"Nie można otworzyć"_qs); };
    // The count is taken before the click because the application's boxes may already hold earlier
    // ones; exactly one more must appear.
    const qsizetype before = TestApplication().boxes.size();
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOn(u"http://pierwsza"_qs));
    ASSERT_EQ(TestApplication().boxes.size(), before + 1);
    // The thrown text has no full stop, yet the box must end with one, so the box shows the
    // message with a stop added.
    EXPECT_TRUE(TestApplication().boxes.last().endsWith(u"Nie można otworzyć."_qs)) << TestApplication().boxes.last().toStdString();
}

TEST_F(LinkClicks, PointerIsAHandOverALink)
{
    QTest::mouseMove(Viewport(), PointOn(u"http://pierwsza"_qs));
    EXPECT_EQ(Viewport()->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseMove(Viewport(), PointOn(u"tekst"_qs));
    EXPECT_NE(Viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(LinkClicks, ALongLinkOpensAsWrittenWithoutTheViewersBreaks)
{
    // Past kMaxUnbrokenRun letters the viewer gives the word break opportunities.
    const QByteArray path(3000, 'p');
    // 3000 letters is far past any single run the viewer leaves unbroken, so the loaded text must
    // carry zero-width spaces.
    TMemoryStream stream(fixtures::Document("Adres: http://dluga.example.pl/" + path + " i tekst"));
    viewer.Lines().LoadFromStream(&stream);
    // Without a break present, the checks below would pass without testing anything.
    ASSERT_TRUE(viewer.Text().contains(QChar(0x200B)));
    const QString written = u"http://dluga.example.pl/"_qs + QString::fromLatin1(path);
    EXPECT_EQ(LinksOf(*viewer.Document()), QStringList{written});
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOn(u"http://dluga"_qs));
    ASSERT_EQ(clicks.size(), 1u);
    // The URL handed to the handler has no zero-width spaces, although the text under the click
    // has them.
    EXPECT_EQ(clicks[0].url, written);
}

TEST_F(LinkClicks, WithoutDetectionNothingIsALinkAndNothingFires)
{
    // The constructor already loaded the document with detection on, so it is loaded again after
    // detection is switched off.
    viewer.SetAutoURLDetect(false);
    Load();
    EXPECT_TRUE(LinksOf(*viewer.Document()).isEmpty());
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, PointOn(u"http://pierwsza"_qs));
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
