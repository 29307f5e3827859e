#include "AccessibleNames.h"

#include "KodMenu.h"

void NameControlsForScreenReaders(TMenuGL& window)
{
    window.Menu->Widget()->setAccessibleName(QStringLiteral("Działy"));
    window.Scena->Widget()->setAccessibleName(QStringLiteral("Treść"));
    // The search panel's first line heads it; the one before the edit names it.
    window.Label1->SetHeading(true);
    window.PanelSzukaj->Widget()->setAccessibleName(window.Label1->AccessibleText());
    window.Label2->SetFocusControl(window.EdSzukaj);
}
