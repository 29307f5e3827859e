#include "RtfMarkupBytes.h"

#include <bit>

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

// Sixty-four bytes a step: two loads in flight keep up with the memory.
__attribute__((target("avx2"))) const char* FindAvx2(const char* begin, const char* end)
{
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
#endif

using Finder = const char* (*)(const char*, const char*);

Finder BestFinder()
{
#if defined(KALVENTO_RTF_AVX2)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return FindAvx2;
    }
#endif
    return FindSse2;
}

}  // namespace

const char* FindRtfMarkup(const char* begin, const char* end)
{
    static const Finder find = BestFinder();
    return find(begin, end);
}
