#pragma once
// A font as the controls and the form stream describe it. "MS Sans Serif" and "Arial"
// are drawn with Liberation Sans, metric-compatible with Arial, at the same height.

#include "platform/core/Events.h"
#include "platform/core/Persistent.h"
#include "platform/graphics/Color.h"

#include <QFont>
#include <QString>

class TFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(GraphicsTypes::TFontCharset Charset READ Charset WRITE SetCharset)
    Q_PROPERTY(GraphicsTypes::TColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)
public:
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    using TPersistent::TPersistent;

    TFontCharset Charset() const { return charset_; }
    void SetCharset(TFontCharset charset);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    // Negative: the character height in pixels; positive: the cell height.
    int Height() const { return height_; }
    void SetHeight(int height);
    QString Name() const { return name_; }
    void SetName(const QString& name);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    void CopyTo(TPersistent* destination) override;

    QFont ToQFont() const;
    QColor ToQColor() const;

    TNotifyEvent OnChange;

private:
    void Changed();

    TFontCharset charset_ = DEFAULT_CHARSET;
    TColor color_ = TColor::clWindowText;
    int height_ = -11;
    QString name_ = QStringLiteral("MS Sans Serif");
    TFontStyles style_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
