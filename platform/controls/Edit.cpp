#include "Edit.h"

#include <QLineEdit>

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new QLineEdit())
{
    SetInitialColor(TColor::clWindow);
}

QLineEdit* TEdit::LineEdit() const
{
    return static_cast<QLineEdit*>(Widget());
}

QString TEdit::Text() const
{
    return LineEdit()->text();
}

void TEdit::SetText(const QString& text)
{
    LineEdit()->setText(text);
}

void TEdit::ApplyColor()
{
    // The edit paints its own field; only the field's colour changes.
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    Widget()->setPalette(palette);
}
