/*
 * Talks to the CUPS service through the functions Cups() loads, over one CupsConnection per call.
 * The connection registers a time-out callback on itself that records the silence. Every failure
 * becomes an EPrinter carrying CUPS's message or a time-out message. SubmitPdf creates a job,
 * starts a PDF document, writes it in chunks and finishes it, and cancels the job on any failure
 * after it was created.
 */
#include "CupsPrintJob.h"

#include "CupsLibrary.h"
#include "RichEditErrors.h"

#include <algorithm>
#include <memory>

namespace {

// 10 seconds become 10000 ms for the connect wait.
constexpr int kConnectMilliseconds = static_cast<int>(kNoProgressSeconds * 1000);
constexpr qsizetype kChunk = 64 * 1024;

// One connection to the print service; every wait on it ends after kNoProgressSeconds
// without progress.
class CupsConnection {
public:
    CupsConnection()
        : http_(Cups().httpConnect2(Cups().cupsServer(), Cups().ippPort(), nullptr, AF_UNSPEC, Cups().cupsEncryption(), 1, kConnectMilliseconds,
                             nullptr))
    {
        if (http_ != nullptr) {
            // The callback gets this, which is why the connection can be neither copied nor moved.
            Cups().httpSetTimeout(http_, kNoProgressSeconds, &CupsConnection::GiveUp, this);
        }
    }
    ~CupsConnection()
    {
        if (http_ != nullptr) {
            Cups().httpClose(http_);
        }
    }
    CupsConnection(const CupsConnection&) = delete;
    CupsConnection& operator=(const CupsConnection&) = delete;

    http_t* Http() const { return http_; }
    bool TimedOut() const { return timedOut_; }

    // CUPS's message for the last failure on this connection.
    QString Failure() const
    {
        if (timedOut_) {
            // A time-out is reported ahead of whatever CUPS last recorded.
            return FormatMessage(kPrintServiceSilent, {QString::number(kNoProgressSeconds)});
        }
        return QString::fromUtf8(Cups().cupsLastErrorString());
    }
    [[noreturn]] void Fail() const { throw EPrinter(Failure()); }

    // Withdraws a job that will not be finished, then fails with what went wrong.
    [[noreturn]] void FailJob(const char* queue, int job) const
    {
        const QString failure = Failure();
        // Cancelling needs the service to answer, so after a time-out it is not tried.
        if (!timedOut_) {
            Cups().cupsCancelJob2(http_, queue, job, 0);
        }
        throw EPrinter(failure);
    }

private:
    static int GiveUp(http_t*, void* connection)
    {
        static_cast<CupsConnection*>(connection)->timedOut_ = true;
        // Returning 0 tells CUPS to stop waiting instead of waiting another period.
        return 0;
    }

    http_t* http_;
    bool timedOut_ = false;
};

[[noreturn]] void NoDefaultPrinter()
{
    throw EPrinter(QString::fromUtf16(kNoDefaultPrinter));
}

}  // namespace

QString DefaultCupsQueue()
{
    CupsConnection connection;
    if (connection.Http() == nullptr) {
        NoDefaultPrinter();
    }
    // unique_ptr calls cupsFreeDests only for a non-null destination.
    std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(Cups().cupsGetNamedDest(connection.Http(), nullptr, nullptr),
                                                              [](cups_dest_t* d) { Cups().cupsFreeDests(1, d); });
    // Checked before the missing destination, so a silent service is not reported as having no
    // default.
    if (connection.TimedOut()) {
        connection.Fail();
    }
    if (!dest) {
        NoDefaultPrinter();
    }
    QString name = QString::fromUtf8(dest->name);
    if (dest->instance != nullptr) {
        // An instance comes back as name/instance, which SubmitPdf splits again: "office/duplex"
        // gives queue office and instance duplex, and "office" gives no instance.
        name += u'/' + QString::fromUtf8(dest->instance);
    }
    return name;
}

void SubmitPdf(const QString& queue, const QString& title, const QByteArray& pdf)
{
    CupsConnection connection;
    if (connection.Http() == nullptr) {
        NoDefaultPrinter();
    }
    const QByteArray name = queue.section(u'/', 0, 0).toUtf8();
    const QByteArray instance = queue.section(u'/', 1).toUtf8();
    std::unique_ptr<cups_dest_t, void (*)(cups_dest_t*)> dest(
        Cups().cupsGetNamedDest(connection.Http(), name.constData(), instance.isEmpty() ? nullptr : instance.constData()),
        [](cups_dest_t* d) { Cups().cupsFreeDests(1, d); });
    // The queue's saved options (lpoptions) go with the job, as with lp.
    const int optionCount = dest ? dest->num_options : 0;
    // When no destination is found, the job goes with no options.
    cups_option_t* options = dest ? dest->options : nullptr;
    const QByteArray jobName = title.toUtf8();
    const int job = Cups().cupsCreateJob(connection.Http(), name.constData(), jobName.constData(), optionCount, options);
    // Job 0 means none was created, so there is nothing to cancel.
    if (job == 0) {
        connection.Fail();
    }
    if (Cups().cupsStartDocument(connection.Http(), name.constData(), job, jobName.constData(), CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE) {
        connection.FailJob(name.constData(), job);
    }
    // 150,000 bytes go as 65,536, 65,536 and 18,928; an empty PDF writes nothing.
    for (qsizetype at = 0; at < pdf.size(); at += kChunk) {
        const qsizetype length = std::min(kChunk, pdf.size() - at);
        if (Cups().cupsWriteRequestData(connection.Http(), pdf.constData() + at, static_cast<size_t>(length)) !=
            HTTP_STATUS_CONTINUE) {
            connection.FailJob(name.constData(), job);
        }
    }
    // Any status from redirection upward counts as refused.
    if (Cups().cupsFinishDocument(connection.Http(), name.constData()) >= IPP_STATUS_REDIRECTION_OTHER_SITE) {
        connection.FailJob(name.constData(), job);
    }
}
