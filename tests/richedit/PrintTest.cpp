// Printing for real: the test run's private print server holds a PDF queue, which the
// tests' environment (CUPS_SERVER, PRINTER, LPDEST) makes their default printer; it
// writes each job as sent to the file KALVENTO_PRINTED_PDF names, and pdftotext reads
// it back (pdfimages lists its images: a formula goes to paper as its outline, so no
// soft bitmap of it is left). Without a default printer the same command must fail
// with the system's message.
#include "OutlineFixtures.h"
#include "RtfFixtures.h"

#include "platform/richedit/RichEditErrors.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr int kPdfWaitMs = 30000;

// What a poppler tool prints about the PDF at path.
QString PopplerOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(10000)) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfText(const QString& path)
{
    return PopplerOutput(u"pdftotext"_qs, {u"-layout"_qs, path, u"-"_qs});
}

QString PdfTitle(const QString& path)
{
    for (const QString& line : PopplerOutput(u"pdfinfo"_qs, {path}).split(u'\n')) {
        if (line.startsWith(u"Title:"_qs)) {
            return line.mid(6).trimmed();
        }
    }
    return {};
}

struct PdfImage {
    QString line;  // as pdfimages lists it
    QString encoding;
    int xPpi = 0;
    int yPpi = 0;
};

// Every image of the PDF, from the table `pdfimages -list` prints.
std::vector<PdfImage> PdfImages(const QString& path)
{
    std::vector<PdfImage> images;
    bool table = false;
    for (const QString& line : PopplerOutput(u"pdfimages"_qs, {u"-list"_qs, path}).split(u'\n')) {
        const QStringList fields = line.simplified().split(u' ');
        if (table && fields.size() >= 14) {
            images.push_back({line, fields[8], fields[12].toInt(), fields[13].toInt()});
        }
        table = table || line.startsWith(u"---"_qs);
    }
    return images;
}

// The text of the printed PDF, once it holds the marker; empty if it never does.
QString WaitForPrintedText(const QString& path, const QString& marker)
{
    QDeadlineTimer deadline(kPdfWaitMs);
    while (!deadline.hasExpired()) {
        const QString text = PdfText(path);
        if (text.contains(marker)) {
            return text;
        }
        QThread::msleep(100);
    }
    return {};
}

TEST(Printing, PrintsTheWholeDocumentPageAfterPageOnTheDefaultPrinter)
{
    const QString printed = qEnvironmentVariable("KALVENTO_PRINTED_PDF");
    if (QPrinterInfo::defaultPrinter().isNull() || printed.isEmpty()) {
        GTEST_SKIP() << "no default printer: the run's private print server (tests/support/private_cups.sh, "
                        "CTest fixture KalventoPrintServer) did not start; is cupsd installed?";
    }
    const QByteArray marker = "Kalvento" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    QByteArray body = "\\qc\\b\\fs32 Elektrostatyka " + marker + "\\b0\\par\\pard\\fs24 ";
    fixtures::OutlineFolder outlines;
    for (int i = 1; i <= 120; ++i) {
        const QByteArray number = QByteArray::number(i);
        outlines.Put(QString::fromLatin1("x_{" + number + "}"), fixtures::TriangleOutline());
        body += "Wz\\'f3r numer " + number + "\\par " +
                fixtures::DescribedFormulaPict(48, 22, 720, 330, "x_\\{" + number + "\\}") + "\\par ";
    }
    body += "Koniec " + marker;
    TRxRichEdit viewer;
    TMemoryStream stream(fixtures::Document(body));
    viewer.Lines().LoadFromStream(&stream);
    viewer.View()->SetZoom(2.0);

    viewer.Print(QString::fromLatin1(marker));

    const QString text = WaitForPrintedText(printed, QString::fromLatin1(marker));
    ASSERT_FALSE(text.isEmpty()) << "no PDF holding " << marker.constData() << " in " << printed.toStdString();
    EXPECT_TRUE(text.contains(u"Elektrostatyka "_qs + QString::fromLatin1(marker)));
    EXPECT_TRUE(text.contains(u"Wzór numer 60"_qs));
    EXPECT_TRUE(text.contains(u"Koniec "_qs + QString::fromLatin1(marker)));
    EXPECT_GE(text.count(u'\f'), 2) << "one job of several pages";
    // The title given to the job names the document.
    EXPECT_EQ(PdfTitle(printed), QString::fromLatin1(marker));
    // The formulas are paths: no image of them, let alone a soft or a JPEG one.
    for (const PdfImage& image : PdfImages(printed)) {
        EXPECT_GE(std::min(image.xPpi, image.yPpi), 300) << image.line.toStdString();
        EXPECT_NE(image.encoding, u"jpeg"_qs) << image.line.toStdString();
    }
    EXPECT_TRUE(PdfImages(printed).empty());
}

TEST(Printing, WithoutADefaultPrinterFailsWithTheSystemMessage)
{
    // CTest runs this case once more as kalvento_richedit_without_printer, with libcups
    // pointed at a server that does not exist; there it must not skip.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        if (qEnvironmentVariableIsSet("KALVENTO_EXPECT_NO_PRINTER")) {
            FAIL() << "a default printer is visible although CUPS_SERVER points nowhere";
        }
        GTEST_SKIP() << "a default printer exists here";
    }
    TRxRichEdit viewer;
    TMemoryStream stream(fixtures::Document("Fale"));
    viewer.Lines().LoadFromStream(&stream);
    try {
        viewer.Print(QString());
        FAIL() << "printed without a printer";
    } catch (const EPrinter& error) {
        EXPECT_EQ(error.Message(), u"There is no default printer currently selected"_qs);
    }
}

}  // namespace
