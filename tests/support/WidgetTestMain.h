#pragma once
// For widget tests: a QApplication on the offscreen platform and the application
// object, whose error boxes are recorded instead of shown.

#include "platform/controls/Application.h"

#include <QString>
#include <QStringList>

class RecordingApplication : public TApplication {
public:
    QStringList boxes;  // "title: text" of every error box

protected:
    void ShowErrorBox(const QString& title, const QString& text) override { boxes << title + QStringLiteral(": ") + text; }
};

// The application object of the running test program.
RecordingApplication& TestApplication();
