// Writes the example projects whose reports reach the conditional parts of
// the calculation report: a tee with haunches and one cantilever under seven
// combinations, a metric ledger beam with fixed ends, a one-way slab hogging
// across its span, and a joist with one stirrup leg and a right cantilever.
// Run from the source folder: report_examples <examples folder>.
#include <cstdio>
#include <filesystem>
#include <string>

#include "model/ProjectData.h"
#include "model/ProjectFile.h"
#include "model/Text.h"

using namespace kelvara;

namespace {

// Lengths are stored in inches, so feet are multiplied by this: 30 * kFt gives 360.
constexpr double kFt = 12.0;     // in
// Forces are stored in pounds, so a line load of -1.2 * kKip / kFt comes out as -100 lb per inch.
constexpr double kKip = 1000.0;  // lb

// Set once by main before any builder runs; Load and Save both resolve a bare example name against
// it as <folder>/<name>.kvr.
std::filesystem::path g_folder;

// A failed load is only printed to stderr, and p is still returned, so the builder goes on with
// whatever LoadProject left in it.
ProjectData Load(const char* name) {
    ProjectData p;
    const std::string error = LoadProject(g_folder / (std::string(name) + ".kvr"), "", p);
    if (!error.empty()) std::fprintf(stderr, "%s: %s\n", name, error.c_str());
    return p;
}

// As with Load, a failed save is printed and the run carries on; main still returns 0.
void Save(const ProjectData& p, const char* name) {
    const std::string error = SaveProject(g_folder / (std::string(name) + ".kvr"), p);
    if (!error.empty()) std::fprintf(stderr, "%s: %s\n", name, error.c_str());
}

// The UTF-16 text is converted to code page 1252 before it is copied into the fixed-size job
// field, so characters such as é and – reach the report as single bytes.
void Text(char (&field)[kJobTextSize], std::u16string_view text) { CopyToField(field, Utf16ToCp1252(text)); }

// Starts from a zeroed record and turns the load case index into its name through LoadCaseName. As
// the calls here use it, span 0 is the main span, 1 the left cantilever and 2 the right one.
LoadInfoStructType Load(LoadType type, int span, int number, int loadCase, std::u16string_view description) {
    LoadInfoStructType l{};
    l.loadType = type;
    l.spanNumber = span;
    l.loadNumber = number;
    CopyToField(std::span<char16_t>(l.loadCase), LoadCaseName(loadCase));
    CopyToField(std::span<char16_t>(l.description), description);
    return l;
}

LoadInfoStructType Uniform(int span, int number, int c, double w, double from, double to) {
    LoadInfoStructType l = Load(kUniformLoad, span, number, c, u"Uniform");
    l.uniformLoad = w;
    l.uniformDistToBegin = from;
    l.uniformDistToEnd = to;
    return l;
}

LoadInfoStructType Point(int span, int number, int c, double p, double at) {
    LoadInfoStructType l = Load(kConcentratedLoad, span, number, c, u"Point");
    l.concentratedLoad = p;
    l.concentratedDistToLoad = at;
    return l;
}

// End moments are always filed on span 0 as load number 1; left and right are moments in lb-in.
LoadInfoStructType EndMoments(int c, double left, double right) {
    LoadInfoStructType l = Load(kEndMomentLoad, 0, 1, c, u"End moments");
    l.endMomentLeft = left;
    l.endMomentRight = right;
    return l;
}

// Zeroes every factor of every combination and marks each deflection check 'N', so only the
// combinations a builder sets afterwards take part.
void ClearCombinations(ProjectData& p) {
    for (auto& row : p.beam.loadFactor)
        for (double& f : row) f = 0.0;
    for (auto& mark : p.beam.deflectionCheck) mark[0] = 'N';
}

// A tee on a 30 ft span with a 7 ft left cantilever, haunches at both
// supports, a pinned right end with end moments, point, linear and
// triangular loads, and seven combinations of all five cases.
void TeeWithHaunches() {
    ProjectData p = Load("two-cantilevers");
    Text(p.job.jobId, u"K-101 {Tower} \\ East");
    Text(p.job.beamId, u"B-7");
    Text(p.job.beamDescription, u"Tee beam – haunched, café level → roof");
    Text(p.job.designedBy, u"R. Öberg");
    p.beam.mainSpanLength = 30 * kFt;
    p.beam.leftCantileverLength = 7 * kFt;
    // A zero length removes the base file's right cantilever.
    p.beam.rightCantileverLength = 0.0;
    SectionRecord& s = p.section;
    s.beamType = 1;
    s.leftHaunch = s.rightHaunch = 1;
    s.totalDepthMidSpan = 30;
    s.topWidthMidSpan = 40;
    s.flangeHeightMidSpan = 5;
    s.bottomWidthMidSpan = 16;
    // Haunches begin 4 ft in from the left support and at 26 ft. The depth grows from 30 in at mid
    // span to 36 in at the left support and 34 in at the right.
    s.startLocationLeftSupport = 4 * kFt;
    s.totalDepthLeftSupport = 36;
    s.bottomWidthLeftSupport = 16;
    s.startLocationRightSupport = 26 * kFt;
    s.totalDepthRightSupport = 34;
    s.bottomWidthRightSupport = 16;
    s.totalDepthLeftCantilever = 24;
    s.bottomWidthLeftCantilever = 16;
    p.loads = {Uniform(0, 1, 0, -1.2 * kKip / kFt, 0, 30 * kFt), Uniform(1, 1, 0, -1.2 * kKip / kFt, 0, 7 * kFt),
               Uniform(0, 1, 1, -0.8 * kKip / kFt, 0, 30 * kFt), Uniform(1, 1, 1, -0.8 * kKip / kFt, 0, 7 * kFt),
               Point(0, 1, 0, -12 * kKip, 12 * kFt), Point(0, 1, 1, -8 * kKip, 12 * kFt),
               Point(1, 1, 4, -3 * kKip, 0.5 * kFt), EndMoments(2, 0, -20 * kKip * kFt),
               EndMoments(3, 0, -25 * kKip * kFt)};
    LoadInfoStructType linear = Load(kLinearLoad, 0, 1, 2, u"Wind drag");
    linear.linearLoadAtBegin = 0.1 * kKip / kFt;
    linear.linearLoadAtEnd = 0.3 * kKip / kFt;
    // The drag rises from 0.1 to 0.3 kip/ft (about 8.33 to 25 lb/in) between 2 ft and 20 ft.
    linear.linearDistToBegin = 2 * kFt;
    linear.linearDistToEnd = 20 * kFt;
    LoadInfoStructType triangle = Load(kTriangularLoad, 0, 1, 4, u"Drift");
    triangle.triangularPeakLoad = -0.4 * kKip / kFt;
    triangle.triangularDistToBegin = 18 * kFt;
    triangle.triangularDistToEnd = 30 * kFt;
    // The triangle peaks at 28 ft, between its 18 ft start and its 30 ft end.
    triangle.triangularDistToPeak = 28 * kFt;
    p.loads.push_back(linear);
    p.loads.push_back(triangle);
    ClearCombinations(p);
    // One row of five case factors for each combination. The row at index 4 has -1.0 on case 2,
    // which subtracts that case, and seven rows fill a second block of combination columns in the
    // report.
    const double factors[7][5] = {{1.4, 0, 0, 0, 0},      {1.2, 1.6, 0, 0, 0.5}, {1.2, 1.0, 0, 0, 1.6},
                                  {1.2, 1.0, 1.0, 0, 0.5}, {0.9, 0, -1.0, 0, 0},  {1.2, 1.0, 0, 1.0, 0.2},
                                  {0.9, 0, 0, 1.0, 0}};
    for (int c = 0; c < 7; ++c)
        for (int lc = 0; lc < 5; ++lc) p.beam.loadFactor[c][lc] = factors[c][lc];
    // Deflection is checked only for the first four combinations.
    for (int c : {0, 1, 2, 3}) p.beam.deflectionCheck[c][0] = 'Y';
    // With cuts allowed, the report adds its "Shear Steel Checked for ... Tension Zone" lines.
    p.design.allowCutsInTensionZone[0] = 'Y';
    Save(p, "tee-haunches-cantilever");
}

// A metric ledger beam, both ends fixed.
void MetricLedgerFixed() {
    ProjectData p = Load("metric-tee");
    Text(p.job.jobId, u"M-22");
    Text(p.job.beamId, u"LB-3");
    Text(p.job.beamDescription, u"Ledger beam, fixed ends");
    // A fixed end is -1 in the file's length unit (metres here).
    const double fixed = -39.37007874015748;
    p.beam.leftCantileverLength = fixed;
    p.beam.rightCantileverLength = fixed;
    // A fixed end takes no applied end moment.
    std::erase_if(p.loads, [](const LoadInfoStructType& l) { return l.loadType == kEndMomentLoad; });
    SectionRecord& s = p.section;
    s.beamType = 1;
    s.leftHaunch = s.rightHaunch = 0;
    // Millimetres are divided by 25.4 to give inches; 700 mm is about 27.56 in.
    s.totalDepthMidSpan = 700 / 25.4;
    s.topWidthMidSpan = 300 / 25.4;
    s.flangeHeightMidSpan = 500 / 25.4;
    s.bottomWidthMidSpan = 500 / 25.4;
    Save(p, "metric-ledger-fixed");
}

// A one-way slab strip whose end moments hog the whole span.
void SlabHogging() {
    ProjectData p = Load("simple-span");
    Text(p.job.jobId, u"S-5");
    Text(p.job.beamId, u"Strip 2");
    // An empty description gives a "Description:" line that ends right after its label.
    Text(p.job.beamDescription, u"");
    p.design.memberType[0] = 'S';
    p.beam.mainSpanLength = 12 * kFt;
    SectionRecord& s = p.section;
    s.beamType = 0;
    s.totalDepthMidSpan = 10;
    s.topWidthMidSpan = s.bottomWidthMidSpan = 12;
    s.flangeHeightMidSpan = 0;
    // Equal -8 kip-ft end moments on both ends give the report's note that the negative moment
    // extends across the span.
    p.loads = {Uniform(0, 1, 0, -0.15 * kKip / kFt, 0, 12 * kFt), Uniform(0, 1, 1, -0.1 * kKip / kFt, 0, 12 * kFt),
               EndMoments(0, -8 * kKip * kFt, -8 * kKip * kFt)};
    Save(p, "slab-hogging");
}

// A joist with one stirrup leg and a right cantilever.
void JoistRightCantilever() {
    ProjectData p = Load("simple-span");
    Text(p.job.jobId, u"J-9");
    Text(p.job.beamId, u"Joist 4");
    Text(p.job.beamDescription, u"Joist with a balcony cantilever");
    p.design.memberType[0] = 'J';
    // A single leg makes the report print "1 Vertical Legs" and leave out the side cover to the
    // stirrup.
    p.design.stirrupLegs = 1;
    p.beam.mainSpanLength = 20 * kFt;
    p.beam.rightCantileverLength = 4 * kFt;
    SectionRecord& s = p.section;
    s.beamType = 0;
    s.totalDepthMidSpan = 20;
    s.topWidthMidSpan = s.bottomWidthMidSpan = 8;
    s.flangeHeightMidSpan = 0;
    s.totalDepthRightCantilever = 20;
    s.bottomWidthRightCantilever = 8;
    p.loads = {Uniform(0, 1, 0, -0.3 * kKip / kFt, 0, 20 * kFt), Uniform(2, 1, 0, -0.3 * kKip / kFt, 0, 4 * kFt),
               Uniform(0, 1, 1, -0.2 * kKip / kFt, 0, 20 * kFt), Uniform(2, 1, 1, -0.2 * kKip / kFt, 0, 4 * kFt),
               Point(2, 1, 0, -0.5 * kKip, 4 * kFt)};
    Save(p, "joist-right-cantilever");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: report_examples <examples folder>\n");
        // Any other count of arguments exits with 2 before anything is written.
        return 2;
    }
    g_folder = argv[1];
    // No builder reads a file that another writes, so the order of these calls does not change the
    // output.
    TeeWithHaunches();
    MetricLedgerFixed();
    SlabHogging();
    JoistRightCantilever();
    // Returns 0 even when a load or save failed; such failures show only on stderr.
    return 0;
}
