// Printing for real: the CUPS PDF queue of scripts/start-pdf-printer.sh, which the
// tests' environment (PRINTER, LPDEST) makes their default printer, writes each job
// to $HOME/PDF, and pdftotext reads it back. Without a default printer the same
// command must fail with the system's message.
#include "RtfFixtures.h"

#include "platform/richedit/RichEditErrors.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

constexpr int kPdfWaitMs = 30000;

QString PdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_qs, {u"-layout"_qs, path, u"-"_qs});
    if (!pdftotext.waitForFinished(10000)) {
        return {};
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

struct PrintedPdf {
    QString path;
    QString text;

    QString FileName() const { return QFileInfo(path).fileName(); }
};

// The first PDF written after the moment given that holds the marker.
PrintedPdf WaitForPdfWith(const QString& marker, const QDateTime& since)
{
    const QDir folder(QDir::home().filePath(u"PDF"_qs));
    QDeadlineTimer deadline(kPdfWaitMs);
    while (!deadline.hasExpired()) {
        for (const QFileInfo& file : folder.entryInfoList({u"*.pdf"_qs}, QDir::Files, QDir::Time)) {
            if (file.lastModified() < since.addSecs(-1)) {
                break;
            }
            const QString text = PdfText(file.filePath());
            if (text.contains(marker)) {
                return {file.filePath(), text};
            }
        }
        QThread::msleep(200);
    }
    return {};
}

TEST(Printing, PrintsTheWholeDocumentPageAfterPageOnTheDefaultPrinter)
{
    if (QPrinterInfo::defaultPrinter().isNull()) {
        GTEST_SKIP() << "no default printer; scripts/start-pdf-printer.sh (as root) sets up a CUPS PDF queue";
    }
    const QByteArray marker = "Kalvento" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    QByteArray body = "\\qc\\b\\fs32 Elektrostatyka " + marker + "\\b0\\par\\pard\\fs24 ";
    for (int i = 1; i <= 120; ++i) {
        body += "Wz\\'f3r numer " + QByteArray::number(i) + "\\par " + fixtures::FormulaPict(48, 22, 720, 330) + "\\par ";
    }
    body += "Koniec " + marker;
    TRxRichEdit viewer;
    TMemoryStream stream(fixtures::Document(body));
    viewer.Lines().LoadFromStream(&stream);
    viewer.View()->SetZoom(2.0);

    const QDateTime started = QDateTime::currentDateTime();
    viewer.Print(QString::fromLatin1(marker));

    const PrintedPdf pdf = WaitForPdfWith(QString::fromLatin1(marker), started);
    const QString& text = pdf.text;
    ASSERT_FALSE(text.isEmpty()) << "no PDF holding " << marker.constData() << " in ~/PDF";
    // cups-pdf names the file after the job.
    EXPECT_TRUE(pdf.FileName().startsWith(QString::fromLatin1(marker))) << pdf.FileName().toStdString();
    EXPECT_TRUE(text.contains(u"Elektrostatyka "_qs + QString::fromLatin1(marker)));
    EXPECT_TRUE(text.contains(u"Wzór numer 60"_qs));
    EXPECT_TRUE(text.contains(u"Koniec "_qs + QString::fromLatin1(marker)));
    EXPECT_GE(text.count(u'\f'), 2) << "one job of several pages";
    QFile::remove(pdf.path);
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
