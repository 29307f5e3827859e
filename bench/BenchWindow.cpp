/*
 * Builds, shows and destroys the main form the way the program does, and offers user-like clicks
 * and a way to give freed memory back.
 */
#include "BenchWindow.h"

#include "Painting.h"

#include "platform/controls/Application.h"

#include <QListWidget>
#include <QTest>

#include <malloc.h>

namespace {

TApplication& Controls()
{
    // The window's handlers run under the application object; the benchmarks share one.
    static TApplication* application = Application() != nullptr ? Application() : new TApplication();
    return *application;
}

}  // namespace

BenchWindow::BenchWindow()
{
    Controls().CreateForm(form);
    ShowExposed(*form->Widget());
}

BenchWindow::~BenchWindow()
{
    form->Destroy();
}

QListWidget& BenchWindow::List() const
{
    return *form->Menu->ListWidget();
}

QWidget& BenchWindow::Viewer() const
{
    return *form->Scena->View()->viewport();
}

void Click(QListWidget& list, int index)
{
    // Scrolls first so that the item's rectangle lies inside the viewport, since the click lands
    // at its centre.
    list.scrollToItem(list.item(index));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(index)).center());
}

void GiveBackFreedMemory()
{
    // glibc's malloc_trim with a padding of 0 returns as much free heap as it can.
    malloc_trim(0);
}
