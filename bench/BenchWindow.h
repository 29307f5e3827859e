#pragma once
// The program's main window as the window benchmarks use it: made, shown and exposed
// as the program does, destroyed as the program destroys it.

#include "window/KodMenu.h"

class QListWidget;

struct BenchWindow {
    TMenuGL* form = nullptr;
    BenchWindow();
    ~BenchWindow();
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    QListWidget& List() const;
    QWidget& Viewer() const;
};

// A click on the list's entry, as a user gives it.
void Click(QListWidget& list, int index);

// Gives freed memory back to the system, so that what is allocated next lands on
// pages never touched, as in a process that has just started.
void GiveBackFreedMemory();

// "Stałe fizyczne", the largest document, in store order.
constexpr int kLargestTopic = 15;
