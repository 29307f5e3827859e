/*
 * Reduces a set of pixels to at most n palette colours and maps colours to their nearest palette
 * entry. Distinct colours are counted into entries. A box is a half-open index range over that
 * vector and is sorted in place along one channel before each split, so boxes must stay disjoint
 * ranges. Boxes are split by least summed error until there are n of them. Their centroids are
 * then refined with k-means, and any entry that no colour picks is moved. nearestColour and the
 * quantiser share one weighted distance.
 */
#include "quantise.h"

#include <algorithm>
#include <array>
#include <map>

namespace {

// Green weighs most, as the eye is most sensitive to it; red and blue less.
constexpr std::array<long, 3> kWeight = {2, 4, 3};

// One distinct colour: its channels, its pixel count, and its packed value, which serves as the
// sort tie-break.
struct Entry {
    std::array<int, 3> v;
    long count;
    QRgb rgb;
};

// Weighted squared distance. (0,0,0) against (10,0,0) gives 2 × 100 = 200; the same step in green
// gives 400.
long distance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    long d = 0;
    for (int c = 0; c < 3; ++c)
        d += kWeight[c] * long(a[c] - b[c]) * long(a[c] - b[c]);
    return d;
}

std::array<int, 3> channels(QRgb c)
{
    return {qRed(c), qGreen(c), qBlue(c)};
}

// A half-open range [begin, end) into the entries, with its weighted squared error.
struct Box {
    std::size_t begin, end;
    double sse;
};

// Per channel this is the count-weighted sum of squares minus (sum)² / n, so deviation from the
// weighted mean. An empty range adds 0.
double boxSse(const std::vector<Entry>& e, std::size_t b, std::size_t en)
{
    double total = 0;
    for (int c = 0; c < 3; ++c) {
        double n = 0, s = 0, s2 = 0;
        for (std::size_t i = b; i < en; ++i) {
            n += double(e[i].count);
            s += double(e[i].count) * e[i].v[c];
            s2 += double(e[i].count) * e[i].v[c] * e[i].v[c];
        }
        if (n > 0)
            total += double(kWeight[c]) * (s2 - s * s / n);
    }
    return total;
}

// Ties go to the lower channel because the comparison is strict.
int widestChannel(const std::vector<Entry>& e, std::size_t b, std::size_t en)
{
    int best = 0;
    double bestVar = -1;
    for (int c = 0; c < 3; ++c) {
        double n = 0, s = 0, s2 = 0;
        for (std::size_t i = b; i < en; ++i) {
            n += double(e[i].count);
            s += double(e[i].count) * e[i].v[c];
            s2 += double(e[i].count) * e[i].v[c] * e[i].v[c];
        }
        const double var = double(kWeight[c]) * (s2 - s * s / n);
        if (var > bestVar) {
            bestVar = var;
            best = c;
        }
    }
    return best;
}

// Split position minimising the summed squared error of both halves along one
// channel's order.
std::size_t bestSplit(const std::vector<Entry>& e, std::size_t b, std::size_t en)
{
    const std::size_t m = en - b;
    // Slot 0 holds the count, 1–3 the channel sums and 4–6 the sums of squares. Each split's error
    // then comes from prefix[k] and prefix[m] − prefix[k] in constant time. The caller must
    // already have sorted the range along the chosen channel.
    std::vector<std::array<double, 7>> prefix(m + 1, std::array<double, 7>{});
    for (std::size_t i = 0; i < m; ++i) {
        prefix[i + 1] = prefix[i];
        const Entry& x = e[b + i];
        prefix[i + 1][0] += double(x.count);
        for (int c = 0; c < 3; ++c) {
            prefix[i + 1][1 + c] += double(x.count) * x.v[c];
            prefix[i + 1][4 + c] += double(x.count) * x.v[c] * x.v[c];
        }
    }
    auto sse = [&](const std::array<double, 7>& p) {
        double t = 0;
        for (int c = 0; c < 3; ++c)
            t += double(kWeight[c]) * (p[4 + c] - p[1 + c] * p[1 + c] / p[0]);
        return t;
    };
    // k runs from 1 to m − 1, so both halves are non-empty; with m = 2 only k = 1 is tried. Ties
    // keep the earliest split.
    std::size_t best = 1;
    double bestErr = -1;
    for (std::size_t k = 1; k < m; ++k) {
        std::array<double, 7> right;
        for (int j = 0; j < 7; ++j)
            right[j] = prefix[m][j] - prefix[k][j];
        const double err = sse(prefix[k]) + sse(right);
        if (bestErr < 0 || err < bestErr) {
            bestErr = err;
            best = k;
        }
    }
    return b + best;
}

// The count-weighted mean per channel, rounded to nearest and clamped to 0–255.
std::array<int, 3> centroid(const std::vector<const Entry*>& members)
{
    std::array<double, 3> s{};
    double n = 0;
    for (const Entry* m : members) {
        n += double(m->count);
        for (int c = 0; c < 3; ++c)
            s[c] += double(m->count) * m->v[c];
    }
    std::array<int, 3> out{};
    for (int c = 0; c < 3; ++c)
        out[c] = std::clamp(int(s[c] / n + 0.5), 0, 255);
    return out;
}

// Ties keep the lowest index.
int nearestIndex(const std::vector<std::array<int, 3>>& pal, const std::array<int, 3>& v)
{
    int best = 0;
    long bestD = -1;
    for (std::size_t i = 0; i < pal.size(); ++i) {
        const long d = distance(pal[i], v);
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = int(i);
        }
    }
    return best;
}

} // namespace

int nearestColour(const std::vector<QRgb>& palette, QRgb c)
{
    std::vector<std::array<int, 3>> pal;
    pal.reserve(palette.size());
    for (QRgb p : palette)
        pal.push_back(channels(p));
    return nearestIndex(pal, channels(c));
}

std::vector<QRgb> choosePalette(const std::vector<QRgb>& pixels, int n)
{
    std::map<QRgb, long> histogram;
    for (QRgb p : pixels)
        ++histogram[p & 0xFFFFFFu];
    std::vector<Entry> entries;
    for (const auto& [rgb, count] : histogram)
        entries.push_back({channels(rgb), count, rgb});
    // With n or fewer distinct colours they are returned exactly, in ascending packed order,
    // possibly fewer than n.
    if (entries.size() <= std::size_t(n)) {
        std::vector<QRgb> out;
        for (const Entry& e : entries)
            out.push_back(qRgb(e.v[0], e.v[1], e.v[2]));
        return out;
    }

    std::vector<Box> boxes{{0, entries.size(), boxSse(entries, 0, entries.size())}};
    // Each pass splits the box with the largest error among boxes holding more than one entry. The
    // loop stops at n boxes or when no box can split.
    while (int(boxes.size()) < n) {
        std::size_t pick = boxes.size();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].end - boxes[i].begin > 1 && (pick == boxes.size() || boxes[i].sse > boxes[pick].sse))
                pick = i;
        if (pick == boxes.size())
            break;
        Box box = boxes[pick];
        const int ch = widestChannel(entries, box.begin, box.end);
        std::sort(entries.begin() + long(box.begin), entries.begin() + long(box.end),
                  [ch](const Entry& a, const Entry& b) {
                      // The packed-value tie-break makes the sort, and so the palette, the same on
                      // every run.
                      return a.v[ch] != b.v[ch] ? a.v[ch] < b.v[ch] : a.rgb < b.rgb;
                  });
        const std::size_t mid = bestSplit(entries, box.begin, box.end);
        // The left half replaces the split box in place and the right half is appended.
        boxes[pick] = {box.begin, mid, boxSse(entries, box.begin, mid)};
        boxes.push_back({mid, box.end, boxSse(entries, mid, box.end)});
    }

    std::vector<std::array<int, 3>> pal;
    for (const Box& b : boxes) {
        std::vector<const Entry*> members;
        for (std::size_t i = b.begin; i < b.end; ++i)
            members.push_back(&entries[i]);
        pal.push_back(centroid(members));
    }

    std::vector<int> assign(entries.size());
    // Eight rounds of k-means. An entry with no members keeps its previous colour.
    for (int round = 0; round < 8; ++round) {
        std::vector<std::vector<const Entry*>> members(pal.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            assign[i] = nearestIndex(pal, entries[i].v);
            members[std::size_t(assign[i])].push_back(&entries[i]);
        }
        for (std::size_t k = 0; k < pal.size(); ++k)
            if (!members[k].empty())
                pal[k] = centroid(members[k]);
    }

    // An entry that is nobody's nearest colour is wasted; give it the pixel colour
    // that is served worst, and repeat until every entry serves some pixel.
    for (int guard = 0; guard < 4 * n; ++guard) {
        std::vector<long> use(pal.size(), 0);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            assign[i] = nearestIndex(pal, entries[i].v);
            // The total pixel count each palette entry would serve.
            use[std::size_t(assign[i])] += entries[i].count;
        }
        auto unused = std::find(use.begin(), use.end(), 0L);
        if (unused == use.end())
            break;
        std::size_t worst = 0;
        long worstErr = -1;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            // The error is weighted by pixel count, so a common colour that is badly served wins.
            const long err = distance(entries[i].v, pal[std::size_t(assign[i])]) * entries[i].count;
            if (err > worstErr) {
                worstErr = err;
                worst = i;
            }
        }
        // The first unused entry takes the worst-served colour exactly. The guard caps this at 4n
        // attempts, so the loop always ends.
        pal[std::size_t(unused - use.begin())] = entries[worst].v;
    }

    // The output holds one colour per box: at most n, and fewer if the splits ran out.
    std::vector<QRgb> out;
    for (const auto& v : pal)
        out.push_back(qRgb(v[0], v[1], v[2]));
    return out;
}
