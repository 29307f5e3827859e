/*
 * Gives the test form and its widget their event slots and load hooks, and lists for the reader
 * which classes it may create and which form fields it fills. Every widget owned by a TTestForm
 * appends its name to the form's loadedOrder when its Loaded runs, as the form does for itself.
 * Tests can then read the order in which the reader finished the components.
 */
#include "support/TestForm.h"

TWidget::TWidget(TComponent* owner)
    : TComponent(owner), columns_([](TCollection* collection) { return new TListColumn(collection); })
{
}

TEventSlot* TWidget::EventSlot(QStringView name)
{
    return name == u"OnClick" ? &OnClick : TComponent::EventSlot(name);
}

void TWidget::Loaded()
{
    // Only widgets whose owner is a TTestForm record themselves; a widget owned elsewhere just
    // runs the base Loaded.
    if (auto* form = qobject_cast<TTestForm*>(Owner())) {
        form->loadedOrder.push_back(Name());
    }
    TComponent::Loaded();
}

TTestForm::TTestForm()
{
    classes_.Classes<TWidget, TDane, TPictureHolder, TImageList>()
        .Field(QStringLiteral("Panel"), Panel)
        .Field(QStringLiteral("Button"), Button)
        .Field(QStringLiteral("Dane"), Dane)
        .Field(QStringLiteral("Tlo"), Tlo)
        .Field(QStringLiteral("Ikony"), Ikony);
}

TEventSlot* TTestForm::EventSlot(QStringView name)
{
    return name == u"OnCreate" ? &OnCreate : TComponent::EventSlot(name);
}

void TTestForm::Loaded()
{
    loadedOrder.push_back(Name());
    TComponent::Loaded();
}

void TTestForm::FormCreate(TPersistent*)
{
    handled.push_back(QStringLiteral("FormCreate"));
}

void TTestForm::ButtonClick(TPersistent* Sender)
{
    handled.push_back(QStringLiteral("ButtonClick from ") + static_cast<TComponent*>(Sender)->Name());
}

void TTestForm::TakesAnInteger(int) {}
