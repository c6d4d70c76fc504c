// The critical shears and moments of the analysis, five load combinations
// to a block: end shears and moments of the main span, its largest moment,
// deflection and inflection points, the cantilevers' support shears and tip
// deflections, and the reactions. Values of the factored pass, except the
// service deflections.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/report/DocumentFrame.h"
#include "engine/report/ReportLines.h"
#include "engine/report/RtfText.h"

namespace kelvara::report {
namespace {

constexpr int kBlockSize = 5;
constexpr int kColumnWidth = 21;  // "%12.3f %3.3s     "
// The effective inertia of a combination whose deflection was never checked.
constexpr double kUncomputedInertia = 1000.0;

constexpr std::string_view kTitle = "                    C R I T I C A L   S H E A R S   &   M O M E N T S";
constexpr std::string_view kHeadings[3] = {
    "                                DEAD LOAD           LOAD COMB 1          LOAD COMB 2          LOAD COMB 3  "
    "       LOAD COMB 4",
    "                                LOAD COMB 5         LOAD COMB 6          LOAD COMB 7          LOAD COMB 8  "
    "       LOAD COMB 9",
    "                                LOAD COMB 10        LOAD COMB 11         LOAD COMB 12         LOAD COMB 13 "
    "       LOAD COMB 14",
};

// What the rows read of one combination, all in internal units.
struct CombinationValues {
    double leftShear = 0.0, leftMoment = 0.0, rightShear = 0.0, rightMoment = 0.0;
    double maxMoment = 0.0, maxMomentAt = 0.0;
    double maxDeflection = 0.0, maxDeflectionAt = 0.0, deadPart = 0.0;
    double inflectionLeft = 0.0, inflectionRight = 0.0;
    double leftCantileverShear = 0.0, leftTip = 0.0;
    double rightCantileverShear = 0.0, rightTip = 0.0;
};

double Inertia(const engine::DeflectionCheck& check, int c) {
    const auto i = static_cast<std::size_t>(c);
    if (i >= check.effectiveInertia.size() || !check.inertiaComputed[i]) return kUncomputedInertia;
    const double ie = check.effectiveInertia[i];
    return std::isfinite(ie) && ie > 0.0 ? ie : kUncomputedInertia;
}

CombinationValues ValuesOf(const ReportInputs& in, int c) {
    CombinationValues v;
    const engine::Analysis& a = in.analysis;
    const auto ci = static_cast<std::size_t>(c);
    const engine::StationTable& t = a.tables[engine::kFactoredPass][engine::kMainSpan];
    if (ci < t.stationCount.size() && t.stationCount[ci] > 0) {
        const int last = std::min(t.stationCount[ci], t.stationCapacity) - 1;
        if (last >= 0 && t.Index(last, c) < t.shearEnd.size()) {
            v.leftShear = t.shearStart[t.Index(0, c)];
            v.leftMoment = t.momentStart[t.Index(0, c)];
            v.rightShear = t.shearEnd[t.Index(last, c)];
            v.rightMoment = t.momentEnd[t.Index(last, c)];
        }
    }
    if (ci < a.mainSpan[engine::kFactoredPass].size()) {
        const engine::MainSpanResult& r = a.mainSpan[engine::kFactoredPass][ci];
        v.maxMoment = r.moments.largest.value;
        v.maxMomentAt = r.moments.largest.x;
        v.inflectionLeft = r.inflection.left;
        v.inflectionRight = r.inflection.right;
    }
    const double ie = Inertia(in.deflection, c);
    v.maxDeflection = a.spanDeflection[engine::kMainSpan][ci] / ie;
    if (ci < a.deflection[engine::kMainSpan].size()) {
        v.maxDeflectionAt = a.deflection[engine::kMainSpan][ci].largest.x;
        v.deadPart = a.deflection[engine::kMainSpan][ci].deadLoadAtLargest / Inertia(in.deflection, 0);
    }
    v.leftCantileverShear = a.supportShear[1][ci];
    v.leftTip = a.spanDeflection[1][ci] / ie;
    v.rightCantileverShear = a.supportShear[2][ci];
    v.rightTip = a.spanDeflection[2][ci] / ie;
    return v;
}

class Block {
public:
    Block(ReportLines& out, const ReportInputs& in, int first)
        : out_(out), in_(in), u_(in.units), first_(first),
          end_(std::min(first + kBlockSize, std::clamp(in.analysis.loadCombinationCount, 0, kCombinationSlots))) {
        for (int c = first_; c < end_; ++c) values_[static_cast<std::size_t>(c - first_)] = ValuesOf(in, c);
    }

    void Definitions() {
        if (first_ == 0) {
            out_.Blank();
            out_.Line("Load Combination Dead Load: %6.3f x Dead Load", Finite(in_.beam.loadFactor[0][0]));
        }
        static constexpr char kCaseLetters[] = {'L', 'W', 'E', 'R'};
        for (int c = std::max(first_, 1); c < end_; ++c) {
            if (!in_.analysis.InUse(c)) continue;
            out_.Put("Load Combination       #%2d: %6.3f x Dead Load ", c, Finite(in_.beam.loadFactor[c][0]));
            for (int lc = 1; lc <= 4; ++lc) {
                const double f = Finite(in_.beam.loadFactor[c][lc]);
                if (!(f > 0.0 || f < 0.0)) continue;
                const std::string factor = FormatPiece("%.3lf", std::abs(f));
                out_.Put("%c %s x %c ", f > 0.0 ? '+' : '-', factor.c_str(), kCaseLetters[lc - 1]);
            }
            out_.End();
        }
    }

    // One row: the label, then a column per combination of the block.
    void Row(const char* label, const std::function<void(const CombinationValues&)>& cell) {
        out_.Raw(label);
        for (int c = first_; c < end_; ++c) {
            if (in_.analysis.InUse(c))
                cell(values_[static_cast<std::size_t>(c - first_)]);
            else
                out_.Spaces(kColumnWidth);
        }
        out_.End();
    }

    void Force(double v) { out_.Put("%12.3f %3.3s     ", u_.Force(v), u_.forceName.c_str()); }
    void Moment(double v) {
        out_.Put("%12.3f %3.3s-%-3.3s ", u_.Moment(v), u_.forceName.c_str(), u_.momentLengthName.c_str());
    }
    void Position(double v) { out_.Put("%12.3f %3.3s     ", u_.Span(v), u_.spanName.c_str()); }
    void Deflection(double v) { out_.Put("%12.3f %3.3s     ", u_.Deflection(v), u_.deflectionName.c_str()); }

    void Rows() {
        const bool left = in_.analysis.SpanExists(1);
        const bool right = in_.analysis.SpanExists(2);
        if (left) {
            Row("  Shear Left  Cantilever:", [&](const CombinationValues& v) { Force(v.leftCantileverShear); });
            Row("  Tip Deflection        :", [&](const CombinationValues& v) { Deflection(v.leftTip); });
        }
        Row("  Shear         Left End:", [&](const CombinationValues& v) { Force(v.leftShear); });
        Row("  Moment        Left End:", [&](const CombinationValues& v) { Moment(v.leftMoment); });
        Row("  Shear        Right End:", [&](const CombinationValues& v) { Force(v.rightShear); });
        Row("  Moment       Right End:", [&](const CombinationValues& v) { Moment(v.rightMoment); });
        // A beam without moment has no place of largest moment either.
        auto noMoment = [](const CombinationValues& v) { return !(std::abs(v.maxMoment) > 0.0001); };
        Row("  Maximum Moment        :", [&](const CombinationValues& v) {
            if (noMoment(v)) out_.Spaces(kColumnWidth); else Moment(v.maxMoment);
        });
        Row("              Located at:", [&](const CombinationValues& v) {
            if (noMoment(v)) out_.Spaces(kColumnWidth); else Position(v.maxMomentAt);
        });
        Row("  Max Deflection        :", [&](const CombinationValues& v) { Deflection(v.maxDeflection); });
        Row("              Located at:", [&](const CombinationValues& v) { Position(v.maxDeflectionAt); });
        Row("               Dead Part:", [&](const CombinationValues& v) { Deflection(v.deadPart); });
        Row("       Inflection Points:", [&](const CombinationValues& v) { Position(v.inflectionLeft); });
        Row("                         ", [&](const CombinationValues& v) { Position(v.inflectionRight); });
        if (right) {
            Row("  Shear Right Cantilever:", [&](const CombinationValues& v) { Force(v.rightCantileverShear); });
            Row("  Tip Deflection        :", [&](const CombinationValues& v) { Deflection(v.rightTip); });
        }
        // Reactions, upward positive: the main span's end shears with the
        // cantilevers' support shears added.
        Row("  Reaction      Left End:", [&](const CombinationValues& v) {
            Force(left ? v.leftShear - v.leftCantileverShear : v.leftShear);
        });
        Row("  Reaction     Right End:", [&](const CombinationValues& v) {
            Force(right ? -v.rightShear + v.rightCantileverShear : -v.rightShear);
        });
    }

private:
    ReportLines& out_;
    const ReportInputs& in_;
    ReportUnits u_;
    int first_;
    int end_;
    std::array<CombinationValues, kBlockSize> values_{};
};

}  // namespace

void WriteShearsAndMoments(ReportLines& out, const ReportInputs& in) {
    const int combinations = std::clamp(in.analysis.loadCombinationCount, 0, kCombinationSlots);
    for (int block = 0; block * kBlockSize < combinations && block < 3; ++block) {
        if (block > 0) {
            out.Blank();
            out.Blank();
        }
        WriteSectionStart(out.stream(), kTitle, kHeadings[block]);
        Block b(out, in, block * kBlockSize);
        b.Definitions();
        b.Rows();
    }
}

}  // namespace kelvara::report
