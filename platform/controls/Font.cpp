/*
 * Holds a font as the form stream describes it. Each setter and CopyTo ends in Changed, which
 * fires OnChange so the owner can redraw. ToQFont converts the height convention and the style
 * flags into a QFont.
 */
#include "Font.h"

void TFont::SetCharset(TFontCharset charset)
{
    charset_ = charset;
    Changed();
}

void TFont::SetColor(TColor color)
{
    color_ = color;
    Changed();
}

void TFont::SetHeight(int height)
{
    height_ = height;
    Changed();
}

void TFont::SetName(const QString& name)
{
    name_ = name;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    style_ = style;
    Changed();
}

void TFont::CopyTo(TPersistent* destination)
{
    // A destination that is not a TFont is handled by the base class.
    auto* font = qobject_cast<TFont*>(destination);
    if (font == nullptr) {
        TPersistent::CopyTo(destination);
        return;
    }
    // Fields are copied directly, so the destination fires Changed once rather than once per
    // property.
    font->charset_ = charset_;
    font->color_ = color_;
    font->height_ = height_;
    font->name_ = name_;
    font->style_ = style_;
    font->Changed();
}

QFont TFont::ToQFont() const
{
    // The fonts the documents and forms name are Windows fonts; Liberation Sans has
    // Arial's metrics and stands in for both.
    const bool standIn = name_.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ||
                         name_.startsWith(u"Arial", Qt::CaseInsensitive);
    QFont font(standIn ? QStringLiteral("Liberation Sans") : name_);
    font.setStyleHint(QFont::SansSerif);
    // A negative height is already in pixels, so -11 gives 11. A positive cell height is scaled by
    // 4/5, with a minimum of 1: 15 gives 12, and 1 gives 0, which becomes 1.
    font.setPixelSize(height_ < 0 ? -height_ : qMax(1, height_ * 4 / 5));
    font.setBold(style_.testFlag(fsBold));
    font.setItalic(style_.testFlag(fsItalic));
    font.setUnderline(style_.testFlag(fsUnderline));
    font.setStrikeOut(style_.testFlag(fsStrikeOut));
    return font;
}

QColor TFont::ToQColor() const
{
    return ::ToQColor(color_);
}

void TFont::Changed()
{
    if (OnChange) {
        OnChange(this);
    }
}
