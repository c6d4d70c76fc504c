// The moment a report is dated with, read once per report. The engine reads
// the local time; tests pin it.
#pragma once

#include <functional>

namespace kelvara::report {

struct ReportTime {
    int year = 1970;  // four digits
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
};

using Clock = std::function<ReportTime()>;

// The local time now.
ReportTime LocalTime();

}  // namespace kelvara::report
