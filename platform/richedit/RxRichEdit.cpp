#include "RxRichEdit.h"

#include "CupsPrintJob.h"
#include "DocumentHeightBound.h"
#include "DocumentLinks.h"
#include "DocumentPrinter.h"
#include "DocumentText.h"
#include "DocumentParagraphs.h"
#include "RichEditErrors.h"
#include "RichTextView.h"
#include "RtfDocument.h"

#include "platform/controls/Application.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTextDocument>

#include <algorithm>
#include <memory>

TRxRichEdit::TRxRichEdit(TComponent* owner) : TWinControl(owner, new RichTextView), lines_(*this)
{
    SetInitialColor(TColor::clWindow);
    SetReadOnly(false);
    SetSelectionBar(selectionBar_);
    View()->SetLinkClickHandler(
        [this](const QString& address, Qt::MouseButton button) { LinkClicked(address, button); });
}

RichTextView* TRxRichEdit::View() const
{
    return static_cast<RichTextView*>(Widget());
}

QTextDocument* TRxRichEdit::Document() const
{
    // Whoever works with the document of a shown viewer works with what it shows.
    if (View()->isVisible()) {
        View()->AttachPending();
    }
    return View()->Document();
}

TEventSlot* TRxRichEdit::EventSlot(QStringView name)
{
    return name == u"OnURLClick" ? &OnURLClick : TWinControl::EventSlot(name);
}

void TRxRichEdit::ApplyColor()
{
    // The text area is the viewport, painted in the Base role.
    QPalette palette = Widget()->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    Widget()->setPalette(palette);
}

void TRxRichEdit::LinkClicked(const QString& address, Qt::MouseButton button)
{
    if (autoUrlDetect_ && OnURLClick) {
        Application()->Guard([&] { OnURLClick(this, address, ToMouseButton(button)); });
    }
}

void TRxRichEdit::Clear()
{
    // Made when needed, as a loaded one is: the search clears its viewer before each
    // topic it reads and never shows it.
    const bool undo = undoLimit_ > 0;
    View()->ShowDocumentLater([undo] {
        auto document = std::make_unique<QTextDocument>();
        document->setUndoRedoEnabled(undo);
        return document;
    });
    loaded_ = Reading();
}

void TRxRichEdit::Load(const QByteArray& bytes)
{
    if (!IsViewerDocument(bytes)) {
        throw ERichEditError(QString::fromUtf16(kFailedToLoadStream));
    }
    const Reading reading{bytes, allowObjects_, autoUrlDetect_, undoLimit_ > 0};
    loaded_ = reading;
    // Made when first needed: a topic click loads the topic it leaves before the one
    // picked, and only the last is ever made.
    View()->ShowDocumentLater([reading] { return MakeShownDocument(reading); });
}

std::unique_ptr<QTextDocument> TRxRichEdit::MakeShownDocument(const Reading& reading)
{
    // Maybe in the event loop, where a failure must end in the error box, with the
    // viewer left empty. A viewer outside an application (a tool's) lets it through.
    TApplication* application = Application();
    if (application == nullptr) {
        return MakeDocument(reading);
    }
    std::unique_ptr<QTextDocument> document;
    application->Guard([&] { document = MakeDocument(reading); });
    return document ? std::move(document) : std::make_unique<QTextDocument>();
}

std::unique_ptr<QTextDocument> TRxRichEdit::MakeDocument(const Reading& reading)
{
    std::unique_ptr<RtfDocument> document = ReadViewerDocument(reading.bytes, reading.allowObjects);
    if (!document) {
        throw ERichEditError(QString::fromUtf16(kFailedToLoadStream));
    }
    BoundDocumentHeight(*document);
    if (reading.detectLinks) {
        DetectLinks(*document);
    }
    document->setUndoRedoEnabled(reading.undo);
    return document;
}

QString TRxRichEdit::Text() const
{
    // A hidden viewer's document not made yet is read again for its text alone; a
    // shown viewer's text is that of the document it shows.
    if (!View()->isVisible() && !View()->DocumentMade()) {
        return ReadViewerText(loaded_.bytes, loaded_.allowObjects).value_or(QString());
    }
    return PositionText(*Document());
}

int TRxRichEdit::SelStart() const
{
    View()->AttachPending();
    return View()->textCursor().selectionStart();
}

int TRxRichEdit::SelLength() const
{
    View()->AttachPending();
    const QTextCursor cursor = View()->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TRxRichEdit::SetSelStart(int start)
{
    SelectRange(start, start);
}

void TRxRichEdit::SetSelLength(int length)
{
    const int start = SelStart();
    SelectRange(start, start + std::max(length, 0));
}

void TRxRichEdit::SelectRange(int anchor, int position)
{
    View()->AttachPending();
    const int end = Document()->characterCount() - 1;
    QTextCursor cursor(Document());
    cursor.setPosition(std::clamp(anchor, 0, end));
    View()->setTextCursor(cursor);
    View()->ensureCursorVisible();
    cursor.setPosition(std::clamp(position, 0, end), QTextCursor::KeepAnchor);
    View()->setTextCursor(cursor);
    View()->ensureCursorVisible();
}

void TRxRichEdit::ShowFound(int start, int length)
{
    const int end = start + std::max(length, 0);
    View()->SetHitMark(start, end);
    View()->ScrollToUpperThird(start, end);
}

int TRxRichEdit::FoundStart() const
{
    return View()->HitMark().selectionStart();
}

int TRxRichEdit::FoundLength() const
{
    const QTextCursor mark = View()->HitMark();
    return mark.selectionEnd() - mark.selectionStart();
}

void TRxRichEdit::Print(const QString& title)
{
    // Laid over the default queue's page and printable area, written to a PDF of our
    // own, then handed to the queue, so that every failure is known.
    const QString queue = DefaultCupsQueue();
    QPrinter printer(QPrinterInfo::printerInfo(queue.section(u'/', 0, 0)), QPrinter::HighResolution);
    const QPageLayout layout = printer.pageLayout();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(layout);
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/kalvento-print-XXXXXX.pdf"));
    if (!file.open()) {
        throw EPrinter(FormatMessage(kCannotWritePrintFile, {QDir::tempPath()}));
    }
    printer.setOutputFileName(file.fileName());
    PrintDocument(*Document(), printer, title);
    // A full folder leaves the PDF without its end, not the writer with an error.
    QFile written(file.fileName());
    const QByteArray pdf = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    if (!pdf.trimmed().endsWith("%%EOF")) {
        throw EPrinter(FormatMessage(kCannotWritePrintFile, {QDir::tempPath()}));
    }
    SubmitPdf(queue, title, pdf);
}

bool TRxRichEdit::ReadOnly() const
{
    return View()->isReadOnly();
}

void TRxRichEdit::SetReadOnly(bool readOnly)
{
    View()->setReadOnly(readOnly);
    if (readOnly) {
        View()->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
}

void TRxRichEdit::SetAutoURLDetect(bool detect)
{
    autoUrlDetect_ = detect;
    View()->SetLinksActive(detect);
}

void TRxRichEdit::SetHideSelection(bool hide)
{
    hideSelection_ = hide;
    View()->SetHideSelection(hide);
}

void TRxRichEdit::SetSelectionBar(bool on)
{
    selectionBar_ = on;
    View()->SetSelectionBar(on);
}

void TRxRichEdit::SetUndoLimit(int limit)
{
    undoLimit_ = std::max(limit, 0);
    Document()->setUndoRedoEnabled(undoLimit_ > 0);
}
