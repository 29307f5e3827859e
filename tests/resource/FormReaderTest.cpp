/*
 * Tests ReadForm on streams compiled from the text form. It checks that reading creates the
 * components a form owns, binds its fields and handlers, sets each kind of property, fills
 * collections and stored items, and ends loading in a set order. A fixture writes the RTF and
 * bitmap files the text refers to into a temporary directory, and Compile resolves document(),
 * bitmap() and imagelist() against it. The failure cases compare exact messages, so any change to
 * an error's wording breaks them. Further tests cut the stream at every length and nest records
 * past the reader's limit.
 */
#include "support/TestForm.h"

#include "resource/FormCompiler.h"
#include "resource/FormErrors.h"
#include "resource/FormReader.h"
#include "resource/FormText.h"
#include "resource/FormWriter.h"

#include "support/BmpFixtures.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The default directory serves texts that name no files, as in FormWith.
QByteArray Compile(const QString& text, const QString& directory = QDir::currentPath())
{
    return CompileFormText(text, directory);
}

// The auto values are filled from the files: the first item's FileSize becomes kPrad.size(), and
// OriginalSize becomes the sum of both files. The second column has no Width, so it reads as 50.
const char* const kWholeForm = R"(
object MenuGL: TTestForm
  OnCreate = FormCreate
  object Panel: TWidget
    Caption = 'Wyszukaj według nazwy wzoru'
    Count = 233
    Big = 5000000000
    Enabled = false
    Alignment = taCenter
    Color = 9737364
    Charset = DEFAULT_CHARSET
    Font.Name = 'Arial'
    Font.Height = -11
    Font.Color = clMaroon
    Font.Style = [fsBold]
    Buddy = Button
    Columns = <
      item
        Caption = 'Nazwa'
        Width = int32(120)
      end
      item [7]
        Caption = 'Plik'
      end>
    object Button: TWidget
      OnClick = ButtonClick
      Color = clLime
    end
  end
  object Dane: TDane
    OriginalSize = auto
    Ratio = auto
    Size = auto
    StoredItems = <
      item
        Compression = clMax
        Tag = 0
        Name = 'Prąd stały'
        FileName = 'Prąd stały.rtf'
        FileSize = auto
        Size = auto
        Ratio = auto
        StoredItem = document('prad.rtf')
      end
      item
        Compression = clFastest
        Tag = 4
        Name = 'Fale'
        FileName = 'Fale.rtf'
        FileSize = auto
        Size = auto
        Ratio = auto
        StoredItem = document('fale.rtf')
      end>
    Left = 16
    Top = 8
  end
end
)";

// Both contents are compared byte for byte with what OpenContent returns, and their sizes with
// FileSize and OriginalSize.
const QByteArray kPrad = "{\\rtf1\\ansi\\ansicpg1250 Pr\\'b9d sta\\'b3y\\par " + QByteArray(3000, 'f') + "}";
const QByteArray kFale = "{\\rtf1\\ansi Fale\\par}";

class FormReading : public testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before its body when the temporary directory could not
        // be made.
        ASSERT_TRUE(dir_.isValid());
        Write(QStringLiteral("prad.rtf"), kPrad);
        Write(QStringLiteral("fale.rtf"), kFale);
    }

    void Write(const QString& name, const QByteArray& bytes)
    {
        // A failing ASSERT here only returns from Write; gtest records the failure and the caller
        // goes on.
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void Read(TTestForm& form, const char* text)
    {
        // Each call compiles the text afresh against the temporary directory and reads it into the
        // given form with the form's own class table.
        ReadForm(form, form.Classes(), Compile(QString::fromUtf8(text), dir_.path()));
    }

    // The directory is removed with its files when the fixture is destroyed, so each test starts
    // with only the files SetUp writes.
    QTemporaryDir dir_;
};

TEST_F(FormReading, CreatesTheComponentsOwnedByTheFormAndBindsItsFields)
{
    TTestForm form;
    Read(form, kWholeForm);
    EXPECT_EQ(form.Name(), QStringLiteral("MenuGL"));
    ASSERT_NE(form.Panel, nullptr);
    ASSERT_NE(form.Button, nullptr);
    ASSERT_NE(form.Dane, nullptr);
    // Button sits inside Panel's record yet belongs to the form; the list follows stream order:
    // Panel, Button, Dane.
    EXPECT_EQ(form.Components(), (QList<TComponent*>{form.Panel, form.Button, form.Dane}));
    EXPECT_EQ(form.Panel->parentComponent, &form);
    EXPECT_EQ(form.Button->parentComponent, form.Panel);
    // Left and Top, given after StoredItems, become the design position (16, 8).
    EXPECT_EQ(form.Dane->DesignPosition(), QPoint(16, 8));
}

TEST_F(FormReading, BindsFieldsWhateverTheCaseOfTheRecordsName)
{
    TTestForm form;
    // The record names dane and PANEL still bind to the fields Dane and Panel, and each component
    // keeps its name as written.
    Read(form, "object MenuGL: TTestForm object dane: TDane end object PANEL: TWidget end end");
    ASSERT_NE(form.Dane, nullptr);
    EXPECT_EQ(form.Dane->Name(), QStringLiteral("dane"));
    ASSERT_NE(form.Panel, nullptr);
}

TEST_F(FormReading, AnInheritedRootKeepsItsName)
{
    TTestForm form;
    form.SetName(QStringLiteral("Kept"));
    // The name Other in the inherited root is not applied; the name set before reading stays.
    Read(form, "inherited Other: TTestForm object Panel: TWidget end end");
    EXPECT_EQ(form.Name(), QStringLiteral("Kept"));
    EXPECT_NE(form.Panel, nullptr);
}

TEST_F(FormReading, SetsPropertiesOfEveryKind)
{
    TTestForm form;
    Read(form, kWholeForm);
    const TWidget& panel = *form.Panel;
    EXPECT_EQ(panel.caption, QStringLiteral("Wyszukaj według nazwy wzoru"));
    EXPECT_EQ(panel.count, 233);
    // 5000000000 does not fit in 32 bits, so big holds a wider integer.
    EXPECT_EQ(panel.big, 5000000000);
    EXPECT_FALSE(panel.enabled);
    EXPECT_EQ(panel.alignment, TWidget::taCenter);
    EXPECT_EQ(panel.color, static_cast<TColor>(9737364));
    EXPECT_EQ(panel.charset, DEFAULT_CHARSET);
    EXPECT_EQ(form.Panel->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(form.Panel->Font()->Height(), -11);
    EXPECT_EQ(form.Panel->Font()->Color(), TColor::clMaroon);
    EXPECT_EQ(form.Panel->Font()->Style(), TFont::TFontStyles(TFont::fsBold));
    EXPECT_EQ(form.Button->color, TColor::clLime);
    EXPECT_EQ(panel.buddy, form.Button) << "a reference to a record that comes later resolves";
}

TEST_F(FormReading, ReadsCollectionItemsInStreamOrder)
{
    TTestForm form;
    Read(form, kWholeForm);
    TCollection* columns = form.Panel->Columns();
    ASSERT_EQ(columns->Count(), 2);
    EXPECT_EQ(static_cast<TListColumn*>(columns->Items(0))->caption, QStringLiteral("Nazwa"));
    EXPECT_EQ(static_cast<TListColumn*>(columns->Items(0))->width, 120);
    EXPECT_EQ(static_cast<TListColumn*>(columns->Items(1))->caption, QStringLiteral("Plik"));
    // The second item was written as item [7] and has no Width, yet it lands at index 1 with width
    // 50.
    EXPECT_EQ(static_cast<TListColumn*>(columns->Items(1))->width, 50);
}

TEST_F(FormReading, BindsHandlersToTheFormsMethods)
{
    TTestForm form;
    Read(form, kWholeForm);
    ASSERT_TRUE(form.OnCreate.IsBound());
    // Calling the bound handlers records each call on the form; the Button entry also names its
    // sender.
    form.OnCreate(&form);
    form.Button->OnClick(form.Button);
    EXPECT_EQ(form.handled, (std::vector<QString>{"FormCreate", "ButtonClick from Button"}));
    // Panel's record sets no OnClick, so Panel's handler stays unbound.
    EXPECT_FALSE(form.Panel->OnClick.IsBound());
}

TEST_F(FormReading, StoredItemsTakeTheirStreamValuesWhileLoadingAndNotAfter)
{
    TTestForm form;
    Read(form, kWholeForm);
    TDane& dane = *form.Dane;
    ASSERT_EQ(dane.StoredItems()->Count(), 2);
    // The lookup by name ignores case: PRĄD STAŁY finds 'Prąd stały', which is the first item.
    TDaneItem* prad = dane.FindItem(u"PRĄD STAŁY");
    ASSERT_EQ(prad, dane.ItemAt(0));
    EXPECT_EQ(prad->FileName(), QStringLiteral("Prąd stały.rtf"));
    EXPECT_EQ(prad->FileSize(), kPrad.size());
    EXPECT_EQ(prad->Compression(), clMax);
    // Content holds the item as stored, which differs from the file; only OpenContent gives kPrad
    // back.
    EXPECT_TRUE(prad->Content().Bytes().startsWith("\x78\xda"));
    EXPECT_EQ(dane.ItemAt(1)->Tag(), 4);
    EXPECT_EQ(dane.OriginalSize(), kPrad.size() + kFale.size());

    EXPECT_FALSE(dane.IsLoading());
    // Once loading has ended, the setter leaves FileName as the stream set it.
    prad->SetFileName(QStringLiteral("inna.rtf"));
    EXPECT_EQ(prad->FileName(), QStringLiteral("Prąd stały.rtf"));
    EXPECT_EQ(prad->OpenContent()->Bytes(), kPrad);
    EXPECT_EQ(dane.ItemAt(1)->OpenContent()->Bytes(), kFale);
}

TEST_F(FormReading, EndsLoadingWithTheFormFirstThenRecordsAsTheyEnd)
{
    TTestForm form;
    Read(form, kWholeForm);
    // The form ends loading first. After that, each record ends as it closes, so Button, closed
    // inside Panel, comes before Panel.
    EXPECT_EQ(form.loadedOrder, (std::vector<QString>{"MenuGL", "Button", "Panel"}));
    for (TComponent* component : form.Components()) {
        EXPECT_FALSE(component->IsLoading()) << component->Name().toStdString();
    }
    EXPECT_FALSE(form.IsLoading());
}

TEST_F(FormReading, AnInheritedRecordReusesItsComponentAndListedItemsReplaceTheOldOnes)
{
    TTestForm form;
    // A Panel with two columns exists before reading; no Button does.
    auto* panel = new TWidget(&form);
    panel->SetName(QStringLiteral("Panel"));
    new TListColumn(panel->Columns());
    new TListColumn(panel->Columns());
    Read(form, R"(
object MenuGL: TTestForm
  inherited Panel: TWidget
    Columns = <
      item
        Caption = 'Jedyna'
      end>
  end
  inherited Button: TWidget
    Columns = <>
  end
end)");
    EXPECT_EQ(form.Components().size(), 2);
    // The existing panel's two columns are replaced by the one listed, so the inherited record
    // reused that component.
    ASSERT_EQ(panel->Columns()->Count(), 1);
    EXPECT_EQ(static_cast<TListColumn*>(panel->Columns()->Items(0))->caption, QStringLiteral("Jedyna"));
}

TEST_F(FormReading, PicturesAndImageListsReadThemselvesFromTheirFiles)
{
    BmpSpec background;
    background.width = 6;
    background.height = 4;
    background.bitCount = 8;
    // Palette entry 245 marks the one-pixel border on the top row and left column; every other
    // pixel uses entry 3.
    background.palette.assign(256, 0x808080);
    background.palette[245] = 0xFC00FC;
    background.pixel = [](int x, int y) { return x == 0 || y == 0 ? 245u : 3u; };
    Write(QStringLiteral("tlo.bmp"), MakeBmp(background));

    BmpSpec strip;
    strip.width = 12;
    strip.height = 2;
    strip.bitCount = 32;
    // Twelve pixels wide at 3 per image gives four image slots, matching capacity 4, of which
    // count names two.
    strip.pixel = [](int x, int) { return x < 3 ? 0xFF00FFu : 0x00FF00u; };
    Write(QStringLiteral("strip.bmp"), MakeBmp(strip));
    BmpSpec mask = strip;
    mask.bitCount = 1;
    mask.palette = {0x000000, 0xFFFFFF};
    // The mask is set on the first image's three columns only.
    mask.pixel = [](int x, int) { return x < 3 ? 1u : 0u; };
    Write(QStringLiteral("mask.bmp"), MakeBmp(mask));

    TTestForm form;
    Read(form, R"(
object MenuGL: TTestForm
  object Tlo: TPictureHolder
    Picture.Data = bitmap('tlo.bmp')
  end
  object Panel: TWidget
    LargeImages = Ikony
  end
  object Ikony: TImageList
    Height = 2
    Width = 3
    Bitmap = imagelist(colour: 'strip.bmp', mask: 'mask.bmp', count: 2, capacity: 4, width: 3, height: 2,
                       background: clFuchsia, flags: $10FF, padding: 22)
  end
end)");
    ASSERT_NE(form.Tlo->Picture()->Bitmap(), nullptr);
    const QImage& picture = form.Tlo->Picture()->Bitmap()->Image();
    EXPECT_EQ(picture.size(), QSize(6, 4));
    // Palette indices survive reading: the border pixel at (0,0) is 245 and the inner pixel at
    // (5,3) is 3.
    EXPECT_EQ(picture.pixelIndex(0, 0), 245);
    EXPECT_EQ(picture.pixelIndex(5, 3), 3);

    EXPECT_EQ(form.Panel->largeImages, form.Ikony);
    ASSERT_EQ(form.Ikony->Count(), 2);
    EXPECT_EQ(form.Ikony->BkColor(), TColor::clFuchsia);
    // Image 0 takes columns 0–2, where the mask is set, so its pixels come out fully transparent.
    // Image 1 takes columns 3–5 and keeps the strip's colour.
    EXPECT_EQ(qAlpha(form.Ikony->Image(0).pixel(1, 1)), 0);
    EXPECT_EQ(form.Ikony->Image(1).pixel(1, 1), qRgb(0, 255, 0));
}

TEST_F(FormReading, RealsReadFromEachFloatTagAndFromIntegers)
{
    for (const char* scale : {"extended(-2.5)", "single(-2.5)", "date(-2.5)", "-2"}) {
        TTestForm form;
        Read(form, QStringLiteral("object F: TTestForm object Panel: TWidget Scale = %1 end end")
                       .arg(QLatin1String(scale))
                       .toUtf8()
                       .constData());
        // The integer "-2" is the one row starting with '-', and it reads as -2.0; the tagged
        // reals all give -2.5.
        EXPECT_DOUBLE_EQ(form.Panel->scale, scale[0] == '-' ? -2.0 : -2.5) << scale;
    }
}

TEST_F(FormReading, IntegersReadTheSameWhateverTheirTag)
{
    for (const char* count : {"5", "int16(5)", "int32(5)"}) {
        TTestForm form;
        Read(form, QStringLiteral("object F: TTestForm object Panel: TWidget Count = %1 end end")
                       .arg(QLatin1String(count))
                       .toUtf8()
                       .constData());
        // The int16 and int32 tags fill the same property as the plain 5, whatever tag the
        // compiler picks for it.
        EXPECT_EQ(form.Panel->count, 5) << count;
    }
}

struct Failure {
    const char* name;
    QByteArray stream;
    const char16_t* message;
};

void PrintTo(const Failure& row, std::ostream* os)
{
    *os << row.name;
}

// Wraps the body in the root record MenuGL of class TTestForm and compiles it against the current
// directory.
QByteArray FormWith(const char* body)
{
    return Compile(QStringLiteral("object MenuGL: TTestForm %1 end").arg(QString::fromUtf8(body)));
}

QByteArray PanelWith(const char* properties)
{
    // Puts the properties in a Panel record inside that root, so messages name Panel.
    return FormWith(QStringLiteral("object Panel: TWidget %1 end").arg(QString::fromUtf8(properties)).toUtf8().constData());
}

QByteArray StoredItemsWith(const char* items)
{
    // Puts the items in the StoredItems collection of a Dane record, so messages start with
    // Dane.StoredItems.
    return FormWith(QStringLiteral("object Dane: TDane StoredItems = < %1 > end").arg(QString::fromUtf8(items)).toUtf8().constData());
}

// Names that the text form cannot spell are set on the tree.
QByteArray FormWithChildNamed(const QByteArray& objectName)
{
    // The name is set on the parsed tree and written with WriteForm, so its bytes reach the reader
    // without the text parser checking them.
    FormRecord root = ParseFormText(QStringLiteral("object MenuGL: TTestForm object Panel: TWidget end end"));
    root.children[0].objectName = objectName;
    return WriteForm(root);
}

class FormReadingFailure : public testing::TestWithParam<Failure> {};

TEST_P(FormReadingFailure, StopsWithTheExactMessage)
{
    TTestForm form;
    try {
        // Any error derived from Exception is caught and compared; any other exception type fails
        // the test.
        ReadForm(form, form.Classes(), GetParam().stream);
        FAIL() << "the stream was read";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf16(GetParam().message));
    }
}

// A child name written with the byte B3 is reported as 'Tło', so names are decoded as
// Windows-1250. Errors inside a stored item carry both levels, Dane.StoredItems and then
// TDaneItem.StoredItem. UnknownTag patches the compiled Count = 5 by swapping only the tag byte
// after the name. DuplicateItemName shows that item names compare without case.
INSTANTIATE_TEST_SUITE_P(
    Resource, FormReadingFailure,
    testing::Values(
        Failure{"WrongSignature", "TPF1" + FormWith("").mid(4), u"Invalid stream format"},
        Failure{"EmptyStream", QByteArray(), u"Invalid stream format"},
        Failure{"EndsInsideARecord", FormWith("object Panel: TWidget end").chopped(3), u"Stream read error"},
        Failure{"UnknownClass", FormWith("object Nope: TNope end"), u"Class TNope not found"},
        Failure{"NameNotAnIdentifier", FormWithChildNamed("1abc"), u"''1abc'' is not a valid component name"},
        Failure{"NameWithAPolishLetter", FormWithChildNamed("T\xB3o"), u"''Tło'' is not a valid component name"},
        Failure{"DuplicateName", FormWith("object Panel: TWidget end object PANEL: TWidget end"),
                u"A component named PANEL already exists"},
        Failure{"UnknownProperty", PanelWith("Nope = 1"), u"Error reading Panel.Nope: Property does not exist"},
        Failure{"PathThroughAnInteger", PanelWith("Count.X = 1"), u"Error reading Panel.Count.X: Invalid property path"},
        Failure{"PathThroughNothing", PanelWith("Nope.X = 1"), u"Error reading Panel.Nope.X: Invalid property path"},
        Failure{"ReadOnlyProperty", PanelWith("Fixed = 'x'"), u"Error reading Panel.Fixed: Property is read-only"},
        Failure{"StringForInteger", PanelWith("Count = 'x'"), u"Error reading Panel.Count: Invalid property value"},
        Failure{"IntegerForEnumeration", PanelWith("Alignment = 1"), u"Error reading Panel.Alignment: Invalid property value"},
        Failure{"UnknownEnumerationValue", PanelWith("Alignment = taNowhere"),
                u"Error reading Panel.Alignment: Invalid property value"},
        Failure{"UnknownColourName", PanelWith("Color = clPlaid"), u"Error reading Panel.Color: Invalid property value"},
        Failure{"UnknownSetMember", PanelWith("Font.Style = [fsBold, fsWide]"),
                u"Error reading Panel.Font.Style: Invalid property value"},
        Failure{"StringForBoolean", PanelWith("Enabled = 'yes'"), u"Error reading Panel.Enabled: Invalid property value"},
        Failure{"UnknownHandler", PanelWith("OnClick = Nowhere"), u"Error reading Panel.OnClick: Invalid property value"},
        Failure{"HandlerOfTheWrongKind", PanelWith("OnClick = TakesAnInteger"),
                u"Error reading Panel.OnClick: Invalid property value"},
        Failure{"ReferenceToNothing", PanelWith("Buddy = Nobody"), u"Error reading Panel.Buddy: Invalid property value"},
        Failure{"ReferenceToAnotherClass", FormWith("object Panel: TWidget Buddy = Dane end object Dane: TDane end"),
                u"Error reading Panel.Buddy: Invalid property value"},
        Failure{"NonBinaryStoredItem", StoredItemsWith("item StoredItem = 5 end"),
                u"Error reading Dane.StoredItems: Error reading TDaneItem.StoredItem: Invalid property value"},
        Failure{"ShortStoredItem", StoredItemsWith("item StoredItem = {0500000041} end"),
                u"Error reading Dane.StoredItems: Error reading TDaneItem.StoredItem: Stream read error"},
        Failure{"DuplicateItemName", StoredItemsWith("item Name = 'Fale' end item Name = 'FALE' end"),
                u"Error reading Dane.StoredItems: Error reading TDaneItem.Name: Taka nazwa danych już istnieje"},
        Failure{"PictureWithoutBM", FormWith("object Tlo: TPictureHolder Picture.Data = {07544269746D617004000000584D0000} end"),
                u"Error reading Tlo.Picture.Data: Bitmap image is not valid"},
        Failure{"UnreadableImageList", FormWith("object Ikony: TImageList Bitmap = {494C} end"),
                u"Error reading Ikony.Bitmap: Failed to read ImageList data from stream"},
        Failure{"UnknownTag", PanelWith("Count = 5").replace(QByteArray("\x05" "Count\x02\x05"), QByteArray("\x05" "Count\x14\x05")),
                u"Error reading Panel.Count: Invalid stream format"},
        Failure{"NilForStoredItems", FormWith("object Dane: TDane StoredItems = nil end"),
                u"Error reading Dane.StoredItems: Cannot assign a nil to a TDaneItems"}),
    [](const testing::TestParamInfo<Failure>& row) { return std::string(row.param.name); });

// Each cut, from 0 bytes up to one byte short, must throw while the whole stream reads, so no
// prefix passes for a complete form.
TEST(FormReadingInput, EveryTruncationFailsWithAReadError)
{
    const QByteArray whole = FormWith("object Panel: TWidget Caption = 'abc' Font.Style = [fsBold] "
                                      "Columns = < item Width = 3 end > object Button: TWidget OnClick = ButtonClick end end");
    for (qsizetype cut = 0; cut < whole.size(); ++cut) {
        TTestForm form;
        EXPECT_THROW(ReadForm(form, form.Classes(), whole.left(cut)), Exception) << "cut at " << cut;
    }
    TTestForm form;
    EXPECT_NO_THROW(ReadForm(form, form.Classes(), whole));
}

TEST(FormReadingInput, DeepNestingIsRefusedNotFollowed)
{
    QByteArray stream("TPF0");
    for (int i = 0; i < 10000; ++i) {
        const QByteArray name = "W" + QByteArray::number(i);
        // Each record is the 7-byte class name, its own name and a zero ending its properties,
        // which makes it the child of the one before. No record is ever closed.
        stream += QByteArray("\x07TWidget") + char(name.size()) + name + '\0';
    }
    TTestForm form;
    // Nesting 10000 levels deep must end in an exception, whichever check the reader hits first.
    EXPECT_THROW(ReadForm(form, form.Classes(), stream), Exception);
}

}  // namespace
