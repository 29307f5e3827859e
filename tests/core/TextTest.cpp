/*
 * Checks the text layer against literal expectations: Windows-1250 conversion in both directions,
 * case-insensitive comparison with locale folding and with ASCII-only folding, printf-style
 * message formatting, and the locale's decimal separator. The tests share no state, but the
 * separator test depends on the process running under Polish numeric settings.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/LocaleSettings.h"
#include "platform/core/TextCompare.h"
#include "platform/core/Windows1250.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1250, EveryByteSurvivesARoundTrip)
{
    // All 256 byte values, including the few the code page leaves undefined, so the decoder must
    // give each of them some character that the encoder turns back into the same byte.
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i) {
        all[i] = static_cast<char>(i);
    }
    // Decoding and then encoding catches two bytes that decode to one character, because the
    // encoder could restore only one of them.
    EXPECT_EQ(ToWindows1250(FromWindows1250(all)), all);
}

TEST(Windows1250, PolishLettersDecodeToTheirUnicodeCharacters)
{
    struct Case {
        unsigned char byte;
        char16_t unicode;
    };
    // The bytes the documents and item names use, with the letters they stand for.
    const Case cases[] = {
        {0xA5, u'Ą'}, {0xB9, u'ą'}, {0xC6, u'Ć'}, {0xE6, u'ć'}, {0xCA, u'Ę'}, {0xEA, u'ę'},
        {0xA3, u'Ł'}, {0xB3, u'ł'}, {0xD1, u'Ń'}, {0xF1, u'ń'}, {0xD3, u'Ó'}, {0xF3, u'ó'},
        {0x8C, u'Ś'}, {0x9C, u'ś'}, {0x8F, u'Ź'}, {0x9F, u'ź'}, {0xAF, u'Ż'}, {0xBF, u'ż'},
        {0xB5, u'µ'}, {0xB0, u'°'}, {0x80, u'€'}, {0x96, u'–'}, {0x84, u'„'}, {0x94, u'”'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Windows1250ToUnicode(c.byte), QChar(c.unicode)) << "byte " << int(c.byte);
    }
    // The literal is split after \xB9 because the d that follows is a hex digit and would
    // otherwise extend the escape.
    EXPECT_EQ(FromWindows1250("Pr\xB9" "d sta\xB3y"), QStringLiteral("Prąd stały"));
    EXPECT_EQ(ToWindows1250(u"Wyszukaj według nazwy wzoru"),
              QByteArray("Wyszukaj wed\xB3ug nazwy wzoru"));
}

TEST(Windows1250, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // Each character that cannot be encoded becomes one question mark and the digit passes
    // through, so the output keeps one byte per input character.
    EXPECT_EQ(ToWindows1250(u"π≈3"), QByteArray("??3"));
}

TEST(TextCompare, LocaleComparisonFoldsEveryCasedLetter)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        bool same;
    };
    // The accented pair shows that folding changes case only and never strips accents; two empty
    // strings compare equal.
    const Case cases[] = {
        {u"Fale", u"FALE", true},
        {u"Prąd stały", u"PRĄD STAŁY", true},
        {u"Sprężystość", u"sprężystość", true},
        {u"Prąd stały", u"Prad staly", false},
        {u"Fale", u"Fal", false},
        {u"", u"", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameTextLocale(c.a, c.b), c.same)
            << QString::fromUtf16(c.a).toStdString() << " / " << QString::fromUtf16(c.b).toStdString();
    }
}

TEST(TextCompare, AsciiComparisonFoldsOnlyAToZ)
{
    EXPECT_TRUE(SameTextAscii(u"daneitem1", u"DaneItem1"));
    // Letters outside A to Z are not folded here, unlike in SameTextLocale.
    EXPECT_FALSE(SameTextAscii(u"ą", u"Ą"));
    EXPECT_FALSE(SameTextAscii(u"DaneItem1", u"DaneItem10"));
}

TEST(FormatMessage, FillsEachPlaceholderInTurn)
{
    EXPECT_EQ(FormatMessage(u"Cannot assign a %s to a %s", {QStringLiteral("TDane"), QStringLiteral("TDaneItems")}),
              QStringLiteral("Cannot assign a TDane to a TDaneItems"));
    EXPECT_EQ(FormatMessage(u"Error reading %s%s%s: %s",
                            {QStringLiteral("Tlo"), QStringLiteral("."), QStringLiteral("Picture.Data"),
                             QStringLiteral("Bitmap image is not valid")}),
              QStringLiteral("Error reading Tlo.Picture.Data: Bitmap image is not valid"));
    // %% yields one percent sign, and %d takes its argument as text without reformatting it; a
    // placeholder with no argument left, as in the next case, becomes empty.
    EXPECT_EQ(FormatMessage(u"100%% of %d", {QStringLiteral("7")}), QStringLiteral("100% of 7"));
    EXPECT_EQ(FormatMessage(u"%s and %s", {QStringLiteral("one")}), QStringLiteral("one and "));
}

TEST(LocaleSettings, DecimalSeparatorFollowsTheUsersNumericSettings)
{
    // The tests run under Polish settings, as the program's users do.
    EXPECT_EQ(DecimalSeparator(), QStringLiteral(","));
}

}  // namespace
