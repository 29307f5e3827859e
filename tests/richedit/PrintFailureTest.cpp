// Printing's failures reach the caller with a message: a print service that accepts
// the connection and never answers is given up after kNoProgressSeconds (in a child
// process that a timer ends, so a hang is this test's failure), and a folder for the
// print file that cannot be written is said so. A queue that refuses jobs is tried
// where the environment names one (KALVENTO_REJECTING_PRINTER on the CUPS server the
// tests use).
#include "RtfFixtures.h"

#include "platform/richedit/CupsPrintJob.h"
#include "platform/richedit/RichEditErrors.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace {

// Far beyond the ten seconds without progress, far below the two minutes it once took.
constexpr unsigned kSecondsToGiveUp = 60;

QString PrintFailure()
{
    TRxRichEdit viewer;
    TMemoryStream stream(fixtures::Document("Fale"));
    viewer.Lines().LoadFromStream(&stream);
    try {
        viewer.Print(QString());
    } catch (const EPrinter& error) {
        return error.Message();
    }
    return {};
}

// A TCP port on this machine that takes connections into its backlog and never reads
// or answers them.
int SilentService()
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

void PrintToASilentServiceAndExit()
{
    alarm(kSecondsToGiveUp);
    const int port = SilentService();
    if (port == 0) {
        std::_Exit(4);
    }
    cupsSetServer(QByteArray("127.0.0.1:" + QByteArray::number(port)).constData());
    const QString expected = FormatMessage(kPrintServiceSilent, {QString::number(kNoProgressSeconds)});
    std::_Exit(PrintFailure() == expected ? 0 : 3);
}

TEST(PrintFailures, AServiceThatNeverAnswersIsGivenUpWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(PrintToASilentServiceAndExit(), testing::ExitedWithCode(0), "");
}

TEST(PrintFailures, AFolderThatCannotBeWrittenIsSaid)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into any folder";
    }
    try {
        DefaultCupsQueue();
    } catch (const EPrinter&) {
        GTEST_SKIP() << "no default printer";
    }
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", folder.path().toLocal8Bit());
    const QString failure = PrintFailure();
    qputenv("TMPDIR", before);
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(failure, FormatMessage(kCannotWritePrintFile, {folder.path()}));
}

TEST(PrintFailures, AQueueThatRefusesJobsSaysSo)
{
    const QByteArray queue = qgetenv("KALVENTO_REJECTING_PRINTER");
    if (queue.isEmpty()) {
        GTEST_SKIP() << "KALVENTO_REJECTING_PRINTER names no queue that refuses jobs";
    }
    const QByteArray before = qgetenv("PRINTER");
    qputenv("PRINTER", queue);
    qputenv("LPDEST", queue);
    const QString failure = PrintFailure();
    qputenv("PRINTER", before);
    qputenv("LPDEST", before);
    EXPECT_FALSE(failure.isEmpty()) << "the job was taken";
    EXPECT_NE(failure, QString::fromUtf16(kNoDefaultPrinter));
}

}  // namespace
