/*
 * Checks reading a form from a table of embedded resources. FindResource picks an entry by its
 * type and by the form's class name in any case, and ReadComponentResource builds the form's
 * components from that entry. Stored items point into the resource's bytes until OpenContent gives
 * their content. An empty table fails with EResNotFound naming the class.
 */
#include "support/TestForm.h"

#include "resource/FormErrors.h"
#include "resource/FormResource.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

std::span<const TResource> EmbeddedTestResources();

namespace {

TEST(EmbeddedForm, IsFoundByTheFormsClassNameWhateverTheCaseAndReadInPlace)
{
    const std::optional<QByteArrayView> bytes =
        FindResource(EmbeddedTestResources(), TResourceType::RCData, u"ttestform");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_TRUE(bytes->startsWith("TPF0"));
    // The name matches in any case, but the type must match too: the same name under GroupIcon is
    // not found.
    EXPECT_FALSE(FindResource(EmbeddedTestResources(), TResourceType::GroupIcon, u"TTESTFORM").has_value());

    TTestForm form;
    ReadComponentResource(form, form.Classes(), EmbeddedTestResources());
    ASSERT_NE(form.Button, nullptr);
    EXPECT_EQ(form.Panel->caption, QStringLiteral("Zażółć gęślą jaźń"));
    EXPECT_EQ(form.Button->parentComponent, form.Panel);
    ASSERT_NE(form.Dane->FindItem(u"fale"), nullptr);
    EXPECT_EQ(form.Dane->FindItem(u"fale")->OpenContent()->Bytes(),
              QByteArray("{\\rtf1\\ansi\\ansicpg1250 Fale\\par}\r\n"));
}

// The program's resources last as long as it: its stored documents are not copied
// at start-up, until one is opened.
TEST(EmbeddedForm, StoredItemsBorrowTheResourceUntilOpened)
{
    const QByteArrayView resource = *FindResource(EmbeddedTestResources(), TResourceType::RCData, u"TTestForm");
    TTestForm form;
    ReadComponentResource(form, form.Classes(), EmbeddedTestResources());
    TDaneItem* item = form.Dane->FindItem(u"fale");
    ASSERT_NE(item, nullptr);
    // The stored bytes lie inside the resource's span, so reading copied nothing.
    const char* stored = item->Content().Bytes().constData();
    EXPECT_TRUE(item->Content().Borrowed());
    EXPECT_GE(stored, resource.data());
    EXPECT_LE(stored + item->Content().Size(), resource.data() + resource.size());

    EXPECT_EQ(item->OpenContent()->Bytes(), QByteArray("{\\rtf1\\ansi\\ansicpg1250 Fale\\par}\r\n"));
    // Opening an item ends the borrow, so its content is no longer tied to the resource.
    EXPECT_FALSE(item->Content().Borrowed());
}

TEST(EmbeddedForm, AMissingResourceIsNamedByTheFormsClass)
{
    TTestForm form;
    try {
        // An empty span holds no resource, so the read must throw before FAIL is reached.
        ReadComponentResource(form, form.Classes(), {});
        FAIL() << "read from nothing";
    } catch (const EResNotFound& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Resource TTestForm not found"));
    }
}

}  // namespace
