// Every committed fuzz input, replayed through its fuzz target's entry point in the
// ordinary (sanitized) test run, each within a bound of time and of memory: what a
// fuzzing session once found stays found without one. A folder without an entry point
// fails, so a new corpus cannot go unreplayed.
#include "CorpusListing.h"

#include "support/FormVerdicts.h"
#include "support/FuzzEntries.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Under AddressSanitizer a limit on the address space is no bound at all (its shadow
// alone reserves terabytes); its own resident-memory watchdog is the backstop behind
// the per-file measure below.
extern "C" const char* __asan_default_options()
{
    return "hard_rss_limit_mb=3072";
}

namespace {

constexpr double kSecondsPerFile = KALVENTO_REPLAY_SECONDS;
constexpr long kMiBPerFile = 256;

struct CorpusFile {
    QString corpus;
    QString path;
    std::string testName;
};

void PrintTo(const CorpusFile& file, std::ostream* os)
{
    *os << file.path.toStdString();
}

std::vector<CorpusFile> CorpusFiles(const QString& only = QString())
{
    std::vector<CorpusFile> files;
    const QDir root(QStringLiteral(KALVENTO_CORPUS_DIR));
    for (const char* relative : kCorpusFiles) {
        const QString path = QString::fromUtf8(relative);
        const QString corpus = path.section(u'/', 0, 0);
        if (!only.isEmpty() && corpus != only) {
            continue;
        }
        QString name = path;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        files.push_back({corpus, root.filePath(path), name.toStdString()});
    }
    return files;
}

std::string TestName(const testing::TestParamInfo<CorpusFile>& info)
{
    return info.param.testName;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
    }
    return file.readAll();
}

long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::strtol(line.c_str() + std::char_traits<char>::length(field) + 1, nullptr, 10);
        }
    }
    return -1;
}

// How far the resident memory rose above where it stood when the meter started:
// Linux resets its high-water mark on request (clear_refs 5).
class PeakMemory {
public:
    PeakMemory()
    {
        std::ofstream("/proc/self/clear_refs") << "5";
        start_ = StatusKiB("VmRSS:");
    }
    long RiseMiB() const { return (StatusKiB("VmHWM:") - start_) / 1024; }

private:
    long start_ = 0;
};

// Ends the process when one file runs far past its bound, so a hang shows as this
// file's failure rather than as the whole run's timeout.
class HangGuard {
public:
    HangGuard(const std::string& what, double seconds)
        : thread_([this, what, seconds] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return finished_; })) {
                  std::fprintf(stderr, "%s ran past %.0f s: stopped\n", what.c_str(), seconds);
                  std::abort();
              }
          })
    {
    }
    ~HangGuard()
    {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_one();
        thread_.join();
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

const FuzzEntry* EntryFor(const QString& corpus)
{
    for (const FuzzEntry& entry : FuzzEntries()) {
        if (corpus == QLatin1String(entry.corpus)) {
            return &entry;
        }
    }
    return nullptr;
}

class CorpusReplay : public testing::TestWithParam<CorpusFile> {};

TEST_P(CorpusReplay, EndsWithinItsTimeAndMemory)
{
    const FuzzEntry* entry = EntryFor(GetParam().corpus);
    ASSERT_NE(entry, nullptr) << "no fuzz entry point replays the folder " << GetParam().corpus.toStdString();
    const QByteArray bytes = Contents(GetParam().path);

    const PeakMemory memory;
    QElapsedTimer timer;
    timer.start();
    {
        const HangGuard guard(GetParam().testName, 6 * kSecondsPerFile);
        entry->run(bytes);
    }
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    EXPECT_LT(seconds, kSecondsPerFile);
    EXPECT_LT(memory.RiseMiB(), kMiBPerFile);
    RecordProperty("seconds", std::to_string(seconds));
    RecordProperty("peak_rise_mib", std::to_string(memory.RiseMiB()));
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, testing::ValuesIn(CorpusFiles()), TestName);

class FormCorpus : public testing::TestWithParam<CorpusFile> {};

// The walker knows no classes, so a stream it accepts may still name a class or a
// property the form has not; every failure of the grammar itself the two report
// alike, and the reader never accepts what the walker refuses.
TEST_P(FormCorpus, ReaderAndWalkerAgreeOnTheGrammar)
{
    const QByteArray bytes = Contents(GetParam().path);
    const QString walker = WalkerVerdict(bytes);
    const QString reader = ReaderVerdict(bytes);
    if (IsGrammarFailure(reader) || IsGrammarFailure(walker)) {
        EXPECT_EQ(reader, walker);
    }
    if (!walker.isEmpty()) {
        EXPECT_FALSE(reader.isEmpty()) << "the reader accepted what the walker refused: " << walker.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, FormCorpus, testing::ValuesIn(CorpusFiles(QStringLiteral("form"))), TestName);

}  // namespace
