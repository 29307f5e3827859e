/*
 * Wraps a QToolButton as a control. Caption and Flat read and write the tool button directly, so
 * they hold no state of their own.
 */
#include "SpeedButton.h"

#include "Application.h"

#include <QToolButton>

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner, new QToolButton())
{
    Button()->setFocusPolicy(Qt::NoFocus);
    Button()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // QToolButton::click emits clicked too, so user clicks and PerformClick both reach Click
    // through this one path.
    connect(Button(), &QToolButton::clicked, this, [this] { Application()->Guard([this] { Click(); }); });
}

QToolButton* TSpeedButton::Button() const
{
    // The constructor always passes a QToolButton, which makes this cast valid.
    return static_cast<QToolButton*>(Widget());
}

QString TSpeedButton::Caption() const
{
    return Button()->text();
}

void TSpeedButton::SetCaption(const QString& caption)
{
    Button()->setText(caption);
}

bool TSpeedButton::Flat() const
{
    return Button()->autoRaise();
}

void TSpeedButton::SetFlat(bool flat)
{
    Button()->setAutoRaise(flat);
}

void TSpeedButton::PerformClick()
{
    Button()->click();
}
