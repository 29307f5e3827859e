#include "ResidentPages.h"

#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

struct Range {
    std::uintptr_t begin;
    std::uintptr_t end;
};

// Whether range lies inside one loaded segment that is never writable.
bool InReadOnlySegment(Range range)
{
    const auto visit = [](dl_phdr_info* info, size_t, void* data) -> int {
        const Range wanted = *static_cast<Range*>(data);
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[i];
            if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) != 0) {
                continue;
            }
            const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
            if (wanted.begin >= begin && wanted.end <= begin + segment.p_filesz) {
                return 1;
            }
        }
        return 0;
    };
    return dl_iterate_phdr(visit, &range) != 0;
}

}  // namespace

bool ReleaseResidentPages(QByteArrayView bytes)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(bytes.data());
    const Range whole{(first + page - 1) & ~(page - 1), (first + static_cast<std::uintptr_t>(bytes.size())) & ~(page - 1)};
    if (bytes.isEmpty() || whole.begin >= whole.end || !InReadOnlySegment(whole)) {
        return false;
    }
    // A private mapping of a file that was never written gives back the file's bytes
    // after MADV_DONTNEED: nothing but the mapping goes.
    return madvise(reinterpret_cast<void*>(whole.begin), whole.end - whole.begin, MADV_DONTNEED) == 0;
}
