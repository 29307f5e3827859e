// Letting go of resident pages must never lose a byte: read-only pages of the program
// come back from its file; anything else must be left as it is.
#include "platform/os/ResidentPages.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kBytes = 64 * 1024;

constexpr unsigned char PatternByte(std::size_t i)
{
    return static_cast<unsigned char>((i * 131 + i / 4096) % 251);
}

constexpr std::array<unsigned char, kBytes> MakePattern()
{
    std::array<unsigned char, kBytes> bytes{};
    for (std::size_t i = 0; i < kBytes; ++i) {
        bytes[i] = PatternByte(i);
    }
    return bytes;
}

// In the program's read-only data, as its embedded resources are.
constexpr std::array<unsigned char, kBytes> kReadOnly = MakePattern();
// In its writable data, written while it runs (a page written and let go would come
// back as the file has it: zeros).
std::array<unsigned char, kBytes> writable{};

bool HoldsThePattern(const unsigned char* bytes)
{
    for (std::size_t i = 0; i < kBytes; ++i) {
        if (bytes[i] != PatternByte(i)) {
            return false;
        }
    }
    return true;
}

QByteArrayView View(const unsigned char* bytes, std::size_t size = kBytes)
{
    return {reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size)};
}

QByteArrayView Written()
{
    writable = kReadOnly;
    return View(writable.data());
}

// Whether the page holding address is mapped into the process now.
bool Resident(const void* address)
{
    // mincore would answer for the page cache, which keeps the page: ask the mapping.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(address) & ~(page - 1);
    FILE* pagemap = std::fopen("/proc/self/pagemap", "rb");
    if (pagemap == nullptr) {
        ADD_FAILURE() << "no /proc/self/pagemap";
        return false;
    }
    std::uint64_t entry = 0;
    const bool read = std::fseek(pagemap, static_cast<long>(start / page * sizeof entry), SEEK_SET) == 0 &&
                      std::fread(&entry, sizeof entry, 1, pagemap) == 1;
    std::fclose(pagemap);
    return read && (entry >> 63) != 0;
}

TEST(ResidentPages, ReadOnlyPagesOfTheProgramGoAndComeBackWhole)
{
    ASSERT_TRUE(HoldsThePattern(kReadOnly.data()));
    const unsigned char* middle = kReadOnly.data() + kBytes / 2;
    ASSERT_TRUE(Resident(middle));

    EXPECT_TRUE(ReleaseResidentPages(View(kReadOnly.data())));
    EXPECT_FALSE(Resident(middle));
    EXPECT_TRUE(HoldsThePattern(kReadOnly.data()));
}

struct KeptBytes {
    const char* name;
    QByteArrayView (*bytes)();
};

void PrintTo(const KeptBytes& row, std::ostream* os)
{
    *os << row.name;
}

std::vector<unsigned char>& Heap()
{
    static std::vector<unsigned char> heap(kReadOnly.begin(), kReadOnly.end());
    return heap;
}

class BytesLeftAlone : public testing::TestWithParam<KeptBytes> {};

TEST_P(BytesLeftAlone, AreNeitherReleasedNorChanged)
{
    const QByteArrayView bytes = GetParam().bytes();
    const QByteArray before = bytes.toByteArray();
    EXPECT_FALSE(ReleaseResidentPages(bytes));
    EXPECT_EQ(bytes, QByteArrayView(before));
}

INSTANTIATE_TEST_SUITE_P(
    ResidentPages, BytesLeftAlone,
    testing::Values(KeptBytes{"WritableData", Written},
                    KeptBytes{"Heap", [] { return View(Heap().data()); }},
                    KeptBytes{"LessThanAPageOfReadOnlyData", [] { return View(kReadOnly.data() + 100, 1000); }},
                    KeptBytes{"Empty", [] { return QByteArrayView(); }}),
    [](const testing::TestParamInfo<KeptBytes>& row) { return std::string(row.param.name); });

}  // namespace
