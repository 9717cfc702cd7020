#pragma once
// The scores of several tests as a chart of columns, oldest first, the 70 % pass mark a row of
// its own that only passing columns cross, the dates under the columns; within 80 columns.
#include <cstdio>
#include <ctime>
#include <vector>

#include "report/score_report.h"

struct TrendPoint {
    std::time_t saved = 0;
    int percent = -1;    // right of those answered; -1 when none was
    bool drill = false;  // every question from one subject block
};

// The chart of the latest tests that fit, oldest first.
void print_trend_chart(std::FILE* out, const std::vector<TrendPoint>& oldest_first, Bars bars);
