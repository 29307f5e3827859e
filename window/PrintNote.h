#pragma once
// After a print, a short note beside the print button, drawn as a tooltip but needing
// no pointer and lasting through key presses: which topic went to which printer. No
// dialog, and the caption keeps the topic's name; the note goes by itself.

#include <QLabel>
#include <QTimer>

class TMenuGL;

class PrintNote : public QLabel {
public:
    static constexpr int kShownMs = 3000;

    // "Wysłano „Elektrostatyka” do drukarki KalventoPDF."
    static QString Text(const QString& topic, const QString& printer);

    // Made once, for the window's print button.
    explicit PrintNote(TMenuGL& window);

    // Says that the topic named in the caption went to the default printer.
    void ShowPrinted();

private:
    TMenuGL& window_;
    QTimer timer_;
};
