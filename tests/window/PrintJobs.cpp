#include "PrintJobs.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// Other test processes print on the same queue at the same time. This one prints as a
// CUPS user of its own, so that only its jobs count. libcups reads the name once, at
// its first use in a thread: it is set before main, before anything talks to CUPS.
const QByteArray kPrintUser = [] {
    const QByteArray user = "kalvento-test-" + QByteArray::number(QCoreApplication::applicationPid());
    qputenv("CUPS_USER", user);
    return user;
}();

}  // namespace

int PrintJobsSentHere()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-u"),
                                           QString::fromLatin1(kPrintUser)});
    if (!lpstat.waitForFinished(10000) || lpstat.exitCode() != 0) {
        return -1;
    }
    return static_cast<int>(lpstat.readAllStandardOutput().count('\n'));
}
