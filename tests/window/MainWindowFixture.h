#pragma once
// The real main window, read from the program's own embedded resource and shown on the
// offscreen platform, as the program makes it.

#include "window/KodMenu.h"

#include "support/QtPrinters.h"
#include "support/WidgetTestMain.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

class MainWindow : public testing::Test {
protected:
    void SetUp() override
    {
        TestApplication().boxes.clear();
        TestApplication().CreateForm(window);
        ASSERT_NE(window, nullptr);
        window->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window->Widget()));
    }

    void TearDown() override
    {
        if (window != nullptr) {
            window->Destroy();
        }
        EXPECT_TRUE(TestApplication().boxes.isEmpty()) << TestApplication().boxes.join(u'\n').toStdString();
    }

    // Clicks topic i of the list as the user would.
    void PickTopic(int index)
    {
        QListWidget* list = window->Menu->ListWidget();
        list->scrollToItem(list->item(index));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(index)).center());
    }

    QString Shown() const { return window->Scena->Text().section(u'\n', 0, 0); }

    TMenuGL* window = nullptr;
};

// The main window made the active one, as its keys need.
class ActiveMainWindow : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        Activate();
    }

    void Activate()
    {
        window->Widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window->Widget()));
    }
};
