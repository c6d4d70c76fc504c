// The frame of the calculation report: the prologue (fonts, colours, styles,
// page layout, running header and footer, outline numbering, title and job
// block), the rule and section title blocks the body uses, and the closing.
#pragma once

#include <string>
#include <string_view>

#include "engine/report/Clock.h"
#include "engine/report/ReportStream.h"
#include "model/Records.h"

namespace kelvara::report {

// "9:05 a.m.    3/3/2014": a 12-hour clock with minutes below 10 shown with a
// leading zero and the hour never.
std::string JobBlockTime(const ReportTime& t);
// "3/3/2014"
std::string FooterDate(const ReportTime& t);

// Everything up to the start of the body. footer: the footer text as
// SolveEntryPoint received it.
void WritePrologue(ReportStream& out, const JobInfoRecord& job, std::string_view footer, const ReportTime& now);

// A left-aligned paragraph with a double rule under it.
void WriteRule(ReportStream& out);

// A title block with one to three title lines (empty lines are left out); the
// content that follows is at 7 pt.
void WriteSectionTitle(ReportStream& out, std::string_view t1, std::string_view t2 = {},
                       std::string_view t3 = {});

// What precedes every section of the body: a rule, an empty 7-pt
// paragraph, then the title block.
void WriteSectionStart(ReportStream& out, std::string_view t1, std::string_view t2 = {}, std::string_view t3 = {});

// The end of the document.
void WriteClosing(ReportStream& out);

}  // namespace kelvara::report
