// Every committed fuzz input, replayed through its fuzz target's entry point in the
// ordinary (sanitized) test run, each within a bound of CPU time and of memory: what a
// fuzzing session once found stays found without one. CPU time, not wall-clock time,
// so that a loaded machine slows the replay without failing it. A folder without an entry point
// fails, so a new corpus cannot go unreplayed.
#include "CorpusListing.h"

#include "support/FormVerdicts.h"
#include "support/FuzzEntries.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <condition_variable>
#include <ctime>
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

constexpr double kCpuSecondsPerFile = KALVENTO_REPLAY_CPU_SECONDS;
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

// The CPU time this process has used (the replay runs on one thread; the guard's own
// thread only sleeps).
double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Ends the process when one file spends far more CPU time than its bound, so an
// endless loop shows as this file's failure rather than as the whole run's timeout.
class HangGuard {
public:
    HangGuard(const std::string& what, double cpuSeconds)
        : thread_([this, what, cpuSeconds, start = ProcessCpuSeconds()] {
              std::unique_lock lock(mutex_);
              while (!done_.wait_for(lock, std::chrono::milliseconds(250), [this] { return finished_; })) {
                  if (ProcessCpuSeconds() - start > cpuSeconds) {
                      std::fprintf(stderr, "%s used more than %.0f s of CPU time: stopped\n", what.c_str(),
                                   cpuSeconds);
                      std::abort();
                  }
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
    const double start = ProcessCpuSeconds();
    {
        const HangGuard guard(GetParam().testName, 6 * kCpuSecondsPerFile);
        entry->run(bytes);
    }
    const double seconds = ProcessCpuSeconds() - start;
    EXPECT_LT(seconds, kCpuSecondsPerFile) << "CPU seconds";
    EXPECT_LT(memory.RiseMiB(), kMiBPerFile);
    RecordProperty("cpu_seconds", std::to_string(seconds));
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
