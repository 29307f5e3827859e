#pragma once
// The control words the reader acts on, found by name. Every other word is ignored,
// and the text around it kept.

#include <string_view>

enum class RtfWord {
    Unknown,
    // document and code pages
    Ansi, AnsiCodePage, DefaultFont, Unicode, UnicodeSkip, Binary,
    // destinations
    FontTable, ColorTable, Picture, PictureProperties, ShapeProperty, ShapeName, ShapeValue,
    Object, ObjectResult, ShapePicture, NonShapePicture, ListText, FieldResult, SkippedDestination,
    // font table and colour table entries
    Font, FontCharset, Red, Green, Blue,
    // characters
    Plain, Bold, Italic, Underline, UnderlineNone, Strike, Hidden, FontSize, Foreground, Highlight,
    Background, Superscript, Subscript, NoSuperSub, Up, Down,
    // paragraphs
    ParagraphDefaults, Paragraph, Line, Page, Section, Tab, AlignLeft, AlignRight, AlignCenter, AlignJustify,
    LeftIndent, RightIndent, FirstIndent, SpaceBefore, SpaceAfter, LineSpacing, LineMultiple, TabStop,
    TabRight, TabCenter, TabDecimal, Cell, Row,
    // special characters
    Bullet, EmDash, EnDash, LeftQuote, RightQuote, LeftDoubleQuote, RightDoubleQuote, EmSpace, EnSpace,
    // picture properties
    PictureWidth, PictureHeight, PictureGoalWidth, PictureGoalHeight, PictureScaleX, PictureScaleY,
    WindowsMetafile, DeviceIndependentBitmap, PngBlip, JpegBlip,
};

RtfWord LookupWord(std::string_view word);
