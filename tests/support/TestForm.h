/*
 * TPictureHolder offers an object property that the reader fills in place. TWidget carries scalar,
 * enum, colour, charset, nested-object, reference and collection properties and an OnClick slot.
 * TTestForm holds the class list handed to the reader, the component fields the reader binds, and
 * two vectors that record, in order, the Loaded calls and handler calls for tests to check.
 */
#pragma once
// A small form and component classes with a property of every kind the reader sets,
// so that fixtures, benchmarks and fuzz targets can exercise each rule of reading a
// form stream.

#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/Events.h"
#include "platform/controls/Font.h"
#include "platform/controls/ListView.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "resource/FormClasses.h"
#include "store/Dane.h"

#include <QString>

#include <vector>

// A picture control's stand-in: a component with an object-valued Picture.
class TPictureHolder : public TComponent {
    Q_OBJECT
    Q_PROPERTY(TPicture* Picture READ Picture)
public:
    Q_INVOKABLE explicit TPictureHolder(TComponent* owner) : TComponent(owner) {}
    // Returns the address of the member, so the reader fills the holder's own picture rather than
    // replacing it.
    TPicture* Picture() { return &picture_; }

private:
    TPicture picture_;
};

class TWidget : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int Count MEMBER count)
    Q_PROPERTY(qint64 Big MEMBER big)
    Q_PROPERTY(double Scale MEMBER scale)
    Q_PROPERTY(bool Enabled MEMBER enabled)
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(TAlignment Alignment MEMBER alignment)
    Q_PROPERTY(GraphicsTypes::TColor Color MEMBER color)
    Q_PROPERTY(GraphicsTypes::TFontCharset Charset MEMBER charset)
    Q_PROPERTY(TFont* Font READ Font)
    Q_PROPERTY(TWidget* Buddy MEMBER buddy)
    Q_PROPERTY(TImageList* LargeImages MEMBER largeImages)
    Q_PROPERTY(TCollection* Columns READ Columns)
    Q_PROPERTY(QString Fixed READ Fixed)
public:
    // Q_ENUM registers these names with the meta-object system, so an identifier in the stream can
    // be turned into its value by name.
    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    Q_ENUM(TAlignment)

    Q_INVOKABLE explicit TWidget(TComponent* owner);

    // Font and Columns have READ but no WRITE, so their contents are filled through the returned
    // pointer, never replaced.
    TFont* Font() { return &font_; }
    TCollection* Columns() { return &columns_; }
    // Declared with READ alone: the property can be read but not written through the meta-object
    // system.
    QString Fixed() const { return QStringLiteral("fixed"); }

    TEventSlot* EventSlot(QStringView name) override;
    // Only keeps the pointer, so tests can compare it with the parent the reader gave.
    void SetParentComponent(TComponent* parent) override { parentComponent = parent; }
    void Loaded() override;

    int count = 0;
    qint64 big = 0;
    double scale = 1;
    bool enabled = true;
    QString caption;
    TAlignment alignment = taLeftJustify;
    TColor color = TColor::clBtnFace;
    TFontCharset charset = DEFAULT_CHARSET;
    TWidget* buddy = nullptr;
    TImageList* largeImages = nullptr;
    // Stays null until SetParentComponent is called.
    TComponent* parentComponent = nullptr;
    bool loadingWhileRead = false;
    TNotifyEvent OnClick;

private:
    TFont font_;
    TCollection columns_;
};

class TTestForm : public TComponent {
    Q_OBJECT
public:
    TTestForm();

    // Passed to the reader along with the form, as FuzzFormReader does, to say which classes and
    // fields this form accepts.
    const TFormClasses& Classes() const { return classes_; }
    TEventSlot* EventSlot(QStringView name) override;
    void Loaded() override;

    Q_INVOKABLE void FormCreate(TPersistent* Sender);
    Q_INVOKABLE void ButtonClick(TPersistent* Sender);
    // Unlike FormCreate and ButtonClick, this one takes an int rather than a TPersistent*.
    Q_INVOKABLE void TakesAnInteger(int Value);

    // Each stays null until the reader binds a component to the field name registered in the
    // constructor.
    TWidget* Panel = nullptr;
    TWidget* Button = nullptr;
    TDane* Dane = nullptr;
    TPictureHolder* Tlo = nullptr;
    TImageList* Ikony = nullptr;
    TNotifyEvent OnCreate;
    // Names in the order each Loaded ran: widgets owned by this form, and the form itself.
    std::vector<QString> loadedOrder;
    // FormCreate and ButtonClick append here, ButtonClick with the sender's name.
    std::vector<QString> handled;

private:
    TFormClasses classes_;
};
