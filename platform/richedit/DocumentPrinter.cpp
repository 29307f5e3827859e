#include "DocumentPrinter.h"

#include "DocumentZoom.h"
#include "FormulaPictureHandler.h"
#include "PrintPagination.h"
#include "PrintSpacing.h"
#include "RichEditErrors.h"
#include "RtfDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace {

// The printable area is the page; only this much white is kept around the text.
constexpr double kMarginInches = 0.1;

void PaintPages(QTextDocument& copy, QPrinter& printer, QPainter& painter, const QRectF& page)
{
    const int pages = copy.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0) {
            printer.newPage();
        }
        const QRectF area(QPointF(0, index * page.height()), page.size());
        painter.save();
        painter.translate(0, -area.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = area;
        painter.setClipRect(area);
        copy.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

}  // namespace

void PrintDocument(QTextDocument& document, QPrinter& printer, const QString& title)
{
    // A copy takes the document's resources, not what it would load on demand.
    LoadAllPictures(document);
    printer.setDocName(title);
    printer.setFullPage(false);
    std::unique_ptr<QTextDocument> copy(document.clone());
    ApplyZoom(*copy, 1.0);
    ScaleParagraphSpacing(*copy, printer.logicalDpiX() / 96.0);
    copy->documentLayout()->setPaintDevice(&printer);
    DrawFormulasFromOutlines(*copy);
    copy->setDocumentMargin(kMarginInches * printer.logicalDpiX());
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    copy->setPageSize(page.size());
    KeepFormulaNamesWithPictures(*copy);

    // Ended here, not by its destructor: running out of memory while the PDF is
    // written must reach the error box, not end the program.
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw EPrinter(FormatMessage(kCannotWritePrintFile, {printer.outputFileName()}));
    }
    try {
        PaintPages(*copy, printer, painter, page);
    } catch (...) {
        try {
            painter.end();
        } catch (...) {
        }
        throw;
    }
    painter.end();
}
