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

    // Tells the user something about what is typed: the field takes a warning tint and
    // the text becomes its tooltip. An empty text takes both away.
    void SetWarning(const QString& text);
    QString Warning() const { return warning_; }

protected:
    void ApplyColor() override;

private:
    QString warning_;
};
