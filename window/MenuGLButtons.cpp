// The main window's image buttons and their commands, and its link command.
#include "KodMenu.h"

#include "AccessibleNames.h"
#include "PrintNote.h"
#include "ReaderNavigation.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QUrl>

TPrzycisk* TMenuGL::MakeButton(int image, int left, const QString& hint, void (TMenuGL::*click)(TPersistent*))
{
    auto* button = new TPrzycisk(this);
    button->ShowLook(image);
    button->SetAutoSize(true);
    button->SetParent(this);
    button->SetLeft(left);
    button->SetTop(20);
    button->SetTag(image);
    button->SetHint(hint);
    button->SetTransparent(true);
    button->OnClick = [this, click](TPersistent* sender) { (this->*click)(sender); };
    button->OnMouseDown = [this](TPersistent* sender, TMouseButton pressed, TShiftState shift, int x, int y) {
        ButtonMouseDown(sender, pressed, shift, x, y);
    };
    button->OnMouseUp = [this](TPersistent* sender, TMouseButton released, TShiftState shift, int x, int y) {
        ButtonMouseUp(sender, released, shift, x, y);
    };
    button->BringToFront();
    return button;
}

void TMenuGL::ButtonMouseDown(TPersistent* Sender, TMouseButton Button, TShiftState, int, int)
{
    if (Button == ControlTypes::mbLeft) {
        auto* button = static_cast<TPrzycisk*>(Sender);
        button->ShowLook(button->Tag() + 2);
    }
}

void TMenuGL::ButtonMouseUp(TPersistent* Sender, TMouseButton Button, TShiftState, int, int)
{
    if (Button == ControlTypes::mbLeft) {
        auto* button = static_cast<TPrzycisk*>(Sender);
        button->ShowLook(button->Tag());
    }
}

void TMenuGL::CloseClick(TPersistent*)
{
    Close();
}

void TMenuGL::HelpClick(TPersistent*)
{
    // A help document that cannot be shown leaves the viewer empty, silently.
    try {
        if (Places) {
            Places->Showing(ReaderPlace::kHelp);
        }
        Tytul->SetCaption(QStringLiteral("O programie"));
        NameViewerAfterCaption(*this);
        // The viewer says its new name itself while it has the focus.
        if (!Scena->View()->hasFocus()) {
            SayAloud(*this, Tytul->Caption());
        }
        ShowDocument(*Dane2, QStringLiteral("Info"));
    } catch (...) {
    }
}

void TMenuGL::PrintClick(TPersistent*)
{
    // One job at a time: a print command that comes while one is being sent (from the
    // events a search lets through) is ignored.
    if (Printing) {
        return;
    }
    Printing = true;
    const auto done = qScopeGuard([this] { Printing = false; });
    Scena->Print(QString());
    if (PrintedNote == nullptr) {
        PrintedNote = new PrintNote(*this);  // the window's widget owns it
    }
    PrintedNote->ShowPrinted();
}

void TMenuGL::SearchPanelClick(TPersistent*)
{
    PanelSzukaj->SetVisible(!PanelSzukaj->Visible());
    Scena->SetHeight(PanelSzukaj->Visible() ? 130 : 172);
}

void TMenuGL::ScenaURLClick(TPersistent*, const QString& URLText, ControlTypes::TMouseButton)
{
    // The desktop opens the address as it is; no shell or command line ever sees it.
    QUrl url(URLText, QUrl::StrictMode);
    if (url.scheme().isEmpty() && URLText.startsWith(u"www.", Qt::CaseInsensitive)) {
        url = QUrl(QStringLiteral("http://") + URLText, QUrl::StrictMode);
    } else if (url.scheme().isEmpty() && URLText.contains(u'@') && !URLText.contains(u'/')) {
        url = QUrl(QStringLiteral("mailto:") + URLText, QUrl::StrictMode);
    }
    // Only the web and mail go to the desktop: a link never opens a local file or
    // starts another program.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == u"http" || scheme == u"https" || scheme == u"mailto")) {
        QDesktopServices::openUrl(url);
    }
}
