#pragma once
// A form: a top-level window, here always without a frame, that owns the components
// read from its resource. OnCreate runs once the form is fully constructed and
// OnDestroy when it is being destroyed.

#include "Control.h"

class TForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth)
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight)
    Q_PROPERTY(ControlTypes::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(ControlTypes::TPosition Position READ Position WRITE SetPosition)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool OldCreateOrder MEMBER oldCreateOrder_)
    Q_PROPERTY(int PixelsPerInch MEMBER pixelsPerInch_)
public:
    explicit TForm(TComponent* owner = nullptr);
    ~TForm() override;

    // Raises OnCreate; the application calls it right after construction.
    void AfterConstruction();
    // Raises OnDestroy, then releases the form: the way forms end.
    void Destroy();

    QString Caption() const;
    void SetCaption(const QString& caption);
    int ClientWidth() const { return Width(); }
    void SetClientWidth(int width) { SetWidth(width); }
    int ClientHeight() const { return Height(); }
    void SetClientHeight(int height) { SetHeight(height); }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

    // Places the form as Position says, sizes it to its controls when AutoSize is on,
    // and shows it.
    void Show();
    void Close();

    void SetBounds(int left, int top, int width, int height) override;
    // The window now stands at this position, moved by something other than the form.
    void WidgetMoved(QPoint position);
    bool ReadCustomValue(QStringView name, TValueReader& reader) override;
    TEventSlot* EventSlot(QStringView name) override;

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;

protected:
    // A see-through form (a shape the platform could not cut) leaves its background
    // to the desktop.
    bool PaintsBackground() const override;
    // Every move the form makes goes through here first; the default leaves it as it is.
    virtual QPoint PositionChanging(QPoint position) { return position; }

private:
    TBorderStyle borderStyle_ = ControlTypes::bsSizeable;
    TPosition position_ = ControlTypes::poDesigned;
    bool autoSize_ = false;
    bool oldCreateOrder_ = false;
    int pixelsPerInch_ = 96;
    int textHeight_ = 13;
    bool created_ = false;
};
