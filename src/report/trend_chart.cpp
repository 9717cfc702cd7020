// The trend chart: one column of two cells for each test, ten rows of ten percent each.
#include "report/trend_chart.h"

#include <string>

#include "exam/test_state.h"

namespace {

constexpr int MOST_COLUMNS = 24;  // 6 columns of labels and axis, then 3 for each test
constexpr int BAND = 10;          // percent a row holds

struct Glyphs {
    const char* pass_line;  // the pass mark where no column crosses it
    const char* axis;
    const char* corner;
    const char* base;
};

constexpr Glyphs block_glyphs = {"\u2508", "\u2502", "\u2514", "\u2500"};
constexpr Glyphs hash_glyphs = {".", "|", "+", "-"};

// U+2581 LOWER ONE EIGHTH BLOCK to U+2587 seven eighths, then U+2588 FULL BLOCK.
constexpr const char* eighths[] = {" ",      "\u2581", "\u2582", "\u2583", "\u2584",
                                   "\u2585", "\u2586", "\u2587", "\u2588"};

constexpr const char* month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// What a column shows in the row of percents from `low` to `low` + BAND.
const char* cell(int percent, int low, Bars bars) {
    if (percent < 0) return " ";
    const int over = percent - low;
    if (bars == Bars::hashes) return over * 2 >= BAND ? "#" : " ";
    const int eighth = over <= 0 ? 0 : over >= BAND ? 8 : over * 8 / BAND;
    return eighths[eighth];
}

std::string band_row(const std::vector<TrendPoint>& points, int low, Bars bars) {
    const Glyphs& g = bars == Bars::blocks ? block_glyphs : hash_glyphs;
    std::string row = low + BAND == 100 ? "100 " : "    ";
    row += g.axis;
    for (const TrendPoint& p : points) {
        const std::string c = cell(p.percent, low, bars);
        row += ' ';
        row += c;
        row += c;
    }
    return row.erase(row.find_last_not_of(' ') + 1);
}

std::string pass_row(const std::vector<TrendPoint>& points, Bars bars) {
    const Glyphs& g = bars == Bars::blocks ? block_glyphs : hash_glyphs;
    // Appended piece by piece: a chain of + here trips a false -Wrestrict in g++ 12.
    std::string row = " ";
    row += std::to_string(PASS_MARK);
    row += ' ';
    row += g.axis;
    for (const TrendPoint& p : points) {
        const std::string c = p.percent >= PASS_MARK ? cell(100, 0, bars) : g.pass_line;
        row += g.pass_line;
        row += c;
        row += c;
    }
    return row;
}

std::string base_row(std::size_t columns, Bars bars) {
    const Glyphs& g = bars == Bars::blocks ? block_glyphs : hash_glyphs;
    std::string row = "  0 ";
    row += g.corner;
    for (std::size_t i = 0; i < 3 * columns; ++i)
        row += g.base;
    return row;
}

std::tm local_time(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

// The day of the month under each column, and the month's name where it changes.
void print_dates(std::FILE* out, const std::vector<TrendPoint>& points) {
    std::string days = "     ";
    std::string months = "     ";
    int month = -1;
    for (const TrendPoint& p : points) {
        const std::tm t = local_time(p.saved);
        days += t.tm_mday < 10 ? "  " : " ";
        days += std::to_string(t.tm_mday);
        const std::size_t at = days.size() - 2;
        if (t.tm_mon != month && (months.size() < at || month < 0)) {
            months.resize(at, ' ');
            months += month_names[t.tm_mon];
        }
        month = t.tm_mon;
    }
    std::fprintf(out, "%s\n%s\n", days.c_str(), months.c_str());
}

void print_drills(std::FILE* out, const std::vector<TrendPoint>& points) {
    std::string row = "     ";
    bool any = false;
    for (const TrendPoint& p : points) {
        row += p.drill ? "  d" : "   ";
        any = any || p.drill;
    }
    if (!any) return;
    while (row.back() == ' ')
        row.pop_back();
    std::fprintf(out, "%s\n     d: a drill of one subject, not a mixed test\n", row.c_str());
}

}  // namespace

void print_trend_chart(std::FILE* out, const std::vector<TrendPoint>& oldest_first, Bars bars) {
    std::vector<TrendPoint> points = oldest_first;
    const std::size_t dropped =
        points.size() > MOST_COLUMNS ? points.size() - MOST_COLUMNS : std::size_t{0};
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(dropped));
    std::fprintf(out, "\nPercent right by test, oldest first");
    if (dropped > 0)
        std::fprintf(out, " (the latest %d of %zu)", MOST_COLUMNS, oldest_first.size());
    std::fprintf(out, "; %d %% needed:\n", PASS_MARK);
    for (int low = 100 - BAND; low >= 0; low -= BAND) {
        if (low + BAND == PASS_MARK) std::fprintf(out, "%s\n", pass_row(points, bars).c_str());
        std::fprintf(out, "%s\n", band_row(points, low, bars).c_str());
    }
    std::fprintf(out, "%s\n", base_row(points.size(), bars).c_str());
    print_dates(out, points);
    print_drills(out, points);
}
