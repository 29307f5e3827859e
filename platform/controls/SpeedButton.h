#pragma once
// A flat button that never takes the keyboard focus. An "&" in its caption marks the
// letter that, with Alt, clicks it while it is shown.

#include "Control.h"

class QToolButton;

class TSpeedButton : public TControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
public:
    Q_INVOKABLE explicit TSpeedButton(TComponent* owner = nullptr);

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Flat() const;
    void SetFlat(bool flat);
    QToolButton* Button() const;

    // Clicks the button as the user would.
    void PerformClick();

protected:
    bool PaintsBackground() const override { return false; }
};
