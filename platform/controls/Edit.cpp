#include "Edit.h"

#include <QLineEdit>

namespace {

// The field's own colour turned towards red, so that light text on a dark field
// stays as readable as dark text on a light one.
QColor WarningTint(const QColor& base)
{
    return QColor(base.red() + (255 - base.red()) * 3 / 10, base.green() * 7 / 10, base.blue() * 7 / 10);
}

}  // namespace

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

void TEdit::SetWarning(const QString& text)
{
    if (text == warning_) {
        return;
    }
    warning_ = text;
    ApplyColor();
    Widget()->setToolTip(warning_.isEmpty() && ShowHint() ? Hint() : warning_);
}


void TEdit::ApplyColor()
{
    // The edit paints its own field; only the field's colour changes.
    QPalette palette = Widget()->palette();
    const QColor field = ToQColor(Color());
    palette.setColor(QPalette::Base, warning_.isEmpty() ? field : WarningTint(field));
    Widget()->setPalette(palette);
}
