/*
 * Test entry point: it uses Qt's offscreen platform unless QT_QPA_PLATFORM is already set, then
 * builds the QApplication before the recording application object and publishes that object for
 * TestApplication before any test runs.
 */
#include "WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

RecordingApplication* recording = nullptr;

}  // namespace

RecordingApplication& TestApplication()
{
    return *recording;
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qt(argc, argv);
    RecordingApplication application;
    application.SetTitle(QStringLiteral("Kalvento"));
    recording = &application;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
