#pragma once
// A panel: a raised area, optionally framed, that holds other controls.

#include "Control.h"

class TPanel : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(ControlTypes::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
public:
    Q_INVOKABLE explicit TPanel(TComponent* owner = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle style);

    // The area inside the bevel and the border, where the panel's controls sit.
    QWidget* ClientWidget() const override { return client_; }
    void SetBounds(int left, int top, int width, int height) override;

private:
    int Inset() const;

    QWidget* client_;
    QString caption_;
    TBorderStyle borderStyle_ = ControlTypes::bsNone;
};
