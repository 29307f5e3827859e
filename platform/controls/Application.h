#pragma once
// The application object: the title, the message loop, processing of pending events
// on request, the main form, and the standard error box that every failure a handler
// does not catch ends in.

#include "platform/core/Exceptions.h"

#include <QObject>
#include <QString>

#include <exception>
#include <utility>

class TForm;

class TApplication : public QObject {
    Q_OBJECT
public:
    // Needs a QApplication; there is one application object, reachable as Application().
    TApplication();
    ~TApplication() override;

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Makes the form, sets the reference and the main form (the first one made), then
    // raises the form's OnCreate: the reference is valid inside it.
    template <typename T>
    void CreateForm(T*& reference)
    {
        reference = new T();
        if (mainForm_ == nullptr) {
            mainForm_ = reference;
        }
        Guard([&] { reference->AfterConstruction(); });
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and runs the message loop until the main form closes.
    int Run();
    void ProcessMessages();

    // Runs an action from an event; a failure it lets through ends in the error box.
    template <typename Action>
    void Guard(Action&& action)
    {
        try {
            std::forward<Action>(action)();
        } catch (const Exception& error) {
            ShowException(error.Message());
        } catch (const std::exception& error) {
            ShowException(QString::fromLocal8Bit(error.what()));
        }
    }

    // The standard error box: error icon, OK, the application's title, the message
    // with a full stop added when its last character comes after the full stop.
    void ShowException(const QString& message);
    static QString WithFullStop(const QString& message);

protected:
    // Where the box is shown; tests look at it instead of a modal dialog.
    virtual void ShowErrorBox(const QString& title, const QString& text);

private:
    friend class TForm;
    void FormDestroyed(TForm* form);

    QString title_;
    TForm* mainForm_ = nullptr;
};

// The one application object.
TApplication* Application();
