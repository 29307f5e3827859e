#include "RtfMarkupBytes.h"

#include <bit>
#include <cstdint>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KALVENTO_RTF_AVX2 1
#endif

namespace {

bool IsSpecial(char c)
{
    return c == '{' || c == '}' || c == '\\';
}

const char* FindByByte(const char* begin, const char* end)
{
    while (begin != end && !IsSpecial(*begin)) {
        ++begin;
    }
    return begin;
}

const char* FindSse2(const char* begin, const char* end)
{
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('{');
    const __m128i close = _mm_set1_epi8('}');
    const __m128i escape = _mm_set1_epi8('\\');
    for (; end - begin >= 16; begin += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close)),
                                          _mm_cmpeq_epi8(bytes, escape));
        if (const int mask = _mm_movemask_epi8(hits); mask != 0) {
            return begin + std::countr_zero(static_cast<unsigned>(mask));
        }
    }
#endif
    return FindByByte(begin, end);
}

#if defined(KALVENTO_RTF_AVX2)
__attribute__((target("avx2"))) unsigned HitsAvx2(const char* at)
{
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i hits =
        _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('{')),
                                        _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('}'))),
                        _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\\')));
    return static_cast<unsigned>(_mm256_movemask_epi8(hits));
}

// Scans the bytes up to the next cache line, where the wide loads of a scan begin (a
// load across two lines costs two, and took half the speed of a long scan), and moves
// begin there; the hit among them, or null.
const char* FindBeforeLine(const char*& begin, const char* end)
{
    const auto misaligned = reinterpret_cast<std::uintptr_t>(begin) % 64;
    if (misaligned == 0 || end - begin < static_cast<std::ptrdiff_t>(64 - misaligned)) {
        return nullptr;
    }
    const char* line = begin + (64 - misaligned);
    const char* hit = FindSse2(begin, line);
    begin = line;
    return hit != line ? hit : nullptr;
}

// Sixty-four bytes a step: two loads in flight keep up with the memory.
__attribute__((target("avx2"))) const char* FindAvx2(const char* begin, const char* end)
{
    if (const char* hit = FindBeforeLine(begin, end)) {
        return hit;
    }
    for (; end - begin >= 64; begin += 64) {
        const unsigned low = HitsAvx2(begin);
        const unsigned high = HitsAvx2(begin + 32);
        if ((low | high) != 0) {
            return low != 0 ? begin + std::countr_zero(low) : begin + 32 + std::countr_zero(high);
        }
    }
    for (; end - begin >= 32; begin += 32) {
        if (const unsigned hits = HitsAvx2(begin); hits != 0) {
            return begin + std::countr_zero(hits);
        }
    }
    return FindSse2(begin, end);
}

// The masks stay in mask registers until a hit is known: moving each to a general
// register took most of the scan's time.
__attribute__((target("avx512f,avx512bw"))) __mmask64 HitsAvx512(const char* at)
{
    const __m512i bytes = _mm512_loadu_si512(at);
    return _kor_mask64(_kor_mask64(_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('{')),
                                   _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('}'))),
                       _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\\')));
}

// A hundred and twenty-eight bytes a step, as the AVX2 scan does sixty-four.
__attribute__((target("avx512f,avx512bw"))) const char* FindAvx512(const char* begin, const char* end)
{
    if (const char* hit = FindBeforeLine(begin, end)) {
        return hit;
    }
    for (; end - begin >= 128; begin += 128) {
        const __mmask64 low = HitsAvx512(begin);
        const __mmask64 high = HitsAvx512(begin + 64);
        if (_kortestz_mask64_u8(low, high) == 0) {
            return low != 0 ? begin + std::countr_zero(_cvtmask64_u64(low))
                            : begin + 64 + std::countr_zero(_cvtmask64_u64(high));
        }
    }
    for (; end - begin >= 64; begin += 64) {
        if (const __mmask64 hits = HitsAvx512(begin); hits != 0) {
            return begin + std::countr_zero(_cvtmask64_u64(hits));
        }
    }
    return FindAvx2(begin, end);
}
#endif

std::vector<RtfMarkupFinder> AvailableFinders()
{
    std::vector<RtfMarkupFinder> finders;
#if defined(KALVENTO_RTF_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512bw")) {
        finders.push_back({"AVX-512", FindAvx512});
    }
    if (__builtin_cpu_supports("avx2")) {
        finders.push_back({"AVX2", FindAvx2});
    }
#endif
    finders.push_back({"SSE2", FindSse2});
    return finders;
}

}  // namespace

std::span<const RtfMarkupFinder> RtfMarkupFinders()
{
    static const std::vector<RtfMarkupFinder> finders = AvailableFinders();
    return finders;
}

const char* FindRtfMarkup(const char* begin, const char* end)
{
    static const RtfMarkupFinder::Find find = RtfMarkupFinders().front().find;
    return find(begin, end);
}
