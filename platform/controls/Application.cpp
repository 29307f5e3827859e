/*
 * Keeps the one TApplication in a global pointer, set by its constructor and cleared by its
 * destructor. Run shows the main form and runs Qt's event loop. FormDestroyed forgets the main
 * form so that the destructor does not destroy it again. Error messages end in a box that
 * subclasses may intercept.
 */
#include "Application.h"

#include "ControlAccessible.h"
#include "Form.h"

#include <QApplication>
#include <QMessageBox>

namespace {

TApplication* theApplication = nullptr;

}  // namespace

TApplication* Application()
{
    return theApplication;
}

TApplication::TApplication()
{
    Q_ASSERT(theApplication == nullptr);
    theApplication = this;
    InstallControlAccessibility();
}

TApplication::~TApplication()
{
    if (mainForm_ != nullptr) {
        mainForm_->Destroy();
    }
    theApplication = nullptr;
}

int TApplication::Run()
{
    // No main form: returns 0 without entering the event loop.
    if (mainForm_ == nullptr) {
        return 0;
    }
    mainForm_->Show();
    return QApplication::exec();
}

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ShowException(const QString& message)
{
    ShowErrorBox(title_, WithFullStop(message));
}

QString TApplication::WithFullStop(const QString& message)
{
    // Only characters above '.' get a stop: "failed" becomes "failed.", while "done." and "ok!"
    // stay as they are.
    if (!message.isEmpty() && message.back().unicode() > u'.') {
        return message + u'.';
    }
    return message;
}

void TApplication::ShowErrorBox(const QString& title, const QString& text)
{
    QMessageBox::critical(nullptr, title, text, QMessageBox::Ok);
}

void TApplication::FormDestroyed(TForm* form)
{
    if (form == mainForm_) {
        mainForm_ = nullptr;
    }
}
