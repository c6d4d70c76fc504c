#include "engine/report/DocumentFrame.h"

#include <ctime>
#include <span>

#include "engine/report/RtfText.h"
#include "model/Text.h"

namespace kelvara::report {

ReportTime LocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min};
}

std::string JobBlockTime(const ReportTime& t) {
    const int hour12 = t.hour == 0 ? 12 : (t.hour > 12 ? t.hour - 12 : t.hour);
    const char* suffix = t.hour >= 12 ? "p.m." : "a.m.";
    if (t.minute < 10)
        return FormatPiece("%i:0%i %s    %i/%i/%i", hour12, t.minute, suffix, t.month, t.day, t.year);
    return FormatPiece("%i:%i %s    %i/%i/%i", hour12, t.minute, suffix, t.month, t.day, t.year);
}

std::string FooterDate(const ReportTime& t) { return FormatPiece("%i/%i/%i", t.month, t.day, t.year); }

namespace {

constexpr std::string_view kDocumentStart =
    "{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0\\deflang1033\\deflangfe1033";

// Font 0, the document's default, is named so that every reader sets the
// title and job block in the same proportional face (a reader left to guess
// picks a wider one, and "Beam ID:" then overruns its tab stop).
constexpr std::string_view kFontTable =
    "{\\fonttbl"
    "{\\f0\\froman\\fcharset0\\fprq2 Times New Roman;}"
    "{\\f2\\fmodern\\fcharset0\\fprq1{\\*\\panose 02070309020205020404}Courier New;}"
    "{\\f30\\froman\\fcharset0\\fprq2 Symbol;}"
    "{\\f164\\fmodern\\fcharset178\\fprq1 Courier New (Arabic);}"
    "{\\f165\\fmodern\\fcharset186\\fprq1 Courier New Baltic;}}\n";

constexpr std::string_view kColourTable =
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"
    "\\red0\\green255\\blue0;\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;"
    "\\red255\\green255\\blue255;\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;"
    "\\red128\\green0\\blue128;\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;"
    "\\red192\\green192\\blue192;}\n";

constexpr std::string_view kStyleSheet =
    "{\\stylesheet"
    "{\\ql\\widctlpar\\adjustright\\fs24 \\snext0 Normal;}"
    "{\\s1\\qc\\keepn\\widctlpar\\outlinelevel0\\adjustright\\b\\fs28 \\sbasedon0 \\snext0 heading 1;}"
    "{\\s2\\ql\\keepn\\widctlpar\\outlinelevel1\\adjustright\\b\\f2\\fs20 \\sbasedon0 \\snext0 heading 2;}"
    "{\\*\\cs10 \\additive Default Paragraph Font;}"
    "{\\s15\\widctlpar\\tqc\\tx4320\\tqr\\tx8640\\adjustright\\fs24 \\sbasedon0 \\snext15 header;}"
    "{\\s16\\widctlpar\\tqc\\tx4320\\tqr\\tx8640\\adjustright\\fs24 \\sbasedon0 \\snext16 footer;}"
    "{\\*\\cs17 \\additive \\sbasedon10 page number;}}\n";

// Margins 0.3 in. left and right, 0.5 in. top and bottom, header and footer
// 0.3 in. from the edge; written twice as the format has it.
constexpr std::string_view kPageLayout =
    "\\margl432\\margr432\\margt720\\margb720\\headery432\\footery432\\widowctrl\\viewscale114 "
    "\\margl432\\margr432\\margt720\\margb720\\headery432\\footery432\\widowctrl\\viewscale114 \n";

constexpr std::string_view kBodyFont = "{\\f2\\fs20 \n";

constexpr std::string_view kHeader =
    "{\\header \\pard\\plain \\s15\\widctlpar\\tqc\\tx4320\\tqr\\tx9540\\adjustright \\fs14 "
    "{\\cs17\\ul \\tab\\tab\\tab        Page }"
    "{\\field{\\*\\fldinst {\\cs17\\ul  PAGE }}{\\fldrslt {\\cs17\\ul\\lang1024 1}}}"
    "{\\cs17\\ul /}"
    "{\\field{\\*\\fldinst {\\cs17\\ul  NUMPAGES }}{\\fldrslt {\\cs17\\ul\\lang1024 1}}}"
    "{\\fs20 \\par }}\n";

constexpr std::string_view kOutline =
    "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}"
    "{\\*\\pnseclvl2\\pnucltr\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}"
    "{\\*\\pnseclvl3\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxta .}}"
    "{\\*\\pnseclvl4\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxta )}}"
    "{\\*\\pnseclvl5\\pndec\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}"
    "{\\*\\pnseclvl6\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}"
    "{\\*\\pnseclvl7\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}"
    "{\\*\\pnseclvl8\\pnlcltr\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}"
    "{\\*\\pnseclvl9\\pnlcrm\\pnstart1\\pnindent720\\pnhang{\\pntxtb (}{\\pntxta )}}\n";

constexpr std::string_view kTopRule =
    "\\pard\\plain \\widctlpar\\brdrb\\brdrs\\brdrw30\\brsp20 \\sl300\\slmult1"
    "\\tx990\\tx5760\\tx7740\\adjustright \\fs20 \\par\n";

constexpr std::string_view kTitle =
    "\\pard\\plain \\s1\\qc\\keepn\\widctlpar\\outlinelevel0\\adjustright \\b\\fs28 {\\fs20 \\line }Kelvara\\par\n"
    "\\pard\\plain \\qc\\widctlpar\\adjustright \\b\\fs20 \\par\n";

constexpr std::string_view kJobParagraph =
    "\\pard\\plain \\widctlpar\\sl300\\slmult1\\tx990\\tx7760\\tx9040\\adjustright \\fs20 ";

std::string JobText(const char (&field)[kJobTextSize]) {
    return EscapeText(FieldText(std::span<const char>(field)));
}

}  // namespace

void WritePrologue(ReportStream& out, const JobInfoRecord& job, std::string_view footer, const ReportTime& now) {
    out.Append(kDocumentStart);
    out.Append(kFontTable);
    out.Append(kColourTable);
    out.Append(kStyleSheet);
    out.Append(kPageLayout);
    out.Append(kBodyFont);
    out.Append(kHeader);
    // The footer text starts after a delimiting blank, so a path beginning
    // with a digit is not read as part of \fs14.
    out.Append("{\\footer \\pard\\plain \\s16\\widctlpar\\tqc\\tx4320\\tqr\\tx9540\\adjustright \\fs14 {\\f2\\fs14 ");
    out.Append(EscapeFooter(footer));
    out.Append("\\tab\\tab   }");
    out.Append(FooterDate(now));
    out.Append("\\par \\par }\n");
    out.Append(kOutline);
    out.Append(kTopRule);
    out.Append(kTitle);
    out.Append(kJobParagraph);
    out.Append("{\\b Job:}\\tab ");
    out.Append(JobText(job.jobId));
    out.Append("\\tab {\\b Designed By:}\\tab ");
    out.Append(JobText(job.designedBy));
    out.Append("\\tab \\line {\\b Beam ID:}\\tab ");
    out.Append(JobText(job.beamId));
    out.Append("\\tab {\\b Checked By:}\\tab \\par\n");
    out.Append(
        "\\pard\\plain \\widctlpar\\brdrb\\brdrs\\brdrw30\\brsp20 \\sl300\\slmult1\\tx990\\tx7760\\tx9040"
        "\\adjustright \\fs20 {\\b Time:}\\tab ");
    out.Append(JobBlockTime(now));
    out.Append("\\tab {\\b Program:}\\tab Kelvara 3.0\\par \\par\n");
    out.Append("\\pard\\plain \\ql\\widctlpar\\adjustright {\\f2\\fs20 \n");
}

void WriteRule(ReportStream& out) {
    out.Append("\\pard \\ql\\widctlpar\\brdrb\\brdrdb\\brdrw30\\brsp20 \\sl300\\slmult1\\adjustright \\par\n");
}

void WriteSectionTitle(ReportStream& out, std::string_view t1, std::string_view t2, std::string_view t3) {
    out.Append("\\pard \\ql\\widctlpar\\adjustright {\\f2\\fs14 \\par }\n");
    // "{\\f2\\fs14" and 23 blanks, the first of which ends the control word:
    // an indent of 22 visible blanks.
    out.Append("\\pard \\ql\\widctlpar\\brdrb\\brdrdb\\brdrw30\\brsp20 \\adjustright {\\f2\\fs14");
    out.Append(std::string(23, ' '));
    out.Append("}{\\b\\f2\\fs14 ");
    out.Append(t1);
    if (!t2.empty()) {
        out.Append("\\line ");
        out.Append(t2);
    }
    if (!t3.empty()) {
        out.Append("\\line ");
        out.Append(t3);
    }
    out.Append("}{\\f2\\fs14 \\par }\n");
    out.Append("\\pard \\ql\\widctlpar\\adjustright {\\f2\\fs14 \\par }{\\b \\par }\n");
    out.Append("\\fs14 ");
}

void WriteSectionStart(ReportStream& out, std::string_view t1, std::string_view t2, std::string_view t3) {
    WriteRule(out);
    out.Append("\\pard \\ql\\widctlpar\\adjustright {\\f2\\fs14 \\par }\n");
    WriteSectionTitle(out, t1, t2, t3);
}

void WriteClosing(ReportStream& out) {
    out.Append("\\par \\pard\\plain \\widctlpar\\adjustright {\\f2\\fs20 \\par }}}}\n");
}

}  // namespace kelvara::report
