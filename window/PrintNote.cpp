#include "PrintNote.h"

#include "KodMenu.h"

#include <QPrinterInfo>

QString PrintNote::Text(const QString& topic, const QString& printer)
{
    return QStringLiteral("Wysłano „%1” do drukarki %2.").arg(topic, printer);
}

PrintNote::PrintNote(TMenuGL& window) : QLabel(window.Widget()), window_(window)
{
    // A window of its own, so that it may reach past the shaped main window, which
    // never takes the focus.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(4);
    setFont(window.Widget()->font());
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void PrintNote::ShowPrinted()
{
    setText(Text(window_.Tytul->Caption(), QPrinterInfo::defaultPrinter().printerName()));
    adjustSize();
    // Just below the print button, where its own tooltip would stand.
    const QWidget* button = window_.Button(WindowButton::Print)->Widget();
    move(button->mapToGlobal(QPoint(0, button->height() + 4)));
    show();
    raise();
    timer_.start();
}
