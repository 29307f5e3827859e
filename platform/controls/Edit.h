#pragma once
// A one-line edit box.

#include "Control.h"

class QLineEdit;

class TEdit : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    Q_INVOKABLE explicit TEdit(TComponent* owner = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    QLineEdit* LineEdit() const;

protected:
    void ApplyColor() override;
};
