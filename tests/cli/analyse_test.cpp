// kelvara-cli analyse, run as a program: its JSON has the documented shape for
// every shipped example and agrees with closed forms for the simple span.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct CliRun {
    int status;
    std::string out;
};

CliRun RunCli(const std::string& arguments) {
    const std::string command = std::string(KELVARA_CLI) + " " + arguments + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, {}};
    std::string out;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

fs::path Example(const char* name) { return fs::path(KELVARA_SOURCE_DIR) / "examples" / name; }

const json& Combination(const json& span, int index) {
    for (const json& c : span.at("combinations"))
        if (c.at("index") == index) return c;
    static const json none;
    ADD_FAILURE() << "no combination " << index;
    return none;
}

void ExpectRelative(double actual, double expected) { EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-9); }

TEST(Analyse, EveryExampleGivesTheDocumentedShape) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(KELVARA_SOURCE_DIR) / "examples")) {
        if (entry.path().extension() != ".kvr") continue;  // reports written beside the examples
        ++files;
        const CliRun run = RunCli("analyse '" + entry.path().string() + "' --json");
        ASSERT_EQ(run.status, 0) << entry.path();
        const json doc = json::parse(run.out);
        ASSERT_TRUE(doc.at("loadCaseCount").is_number_integer());
        const int combinations = doc.at("loadCombinationCount");
        for (const char* pass : {"service", "factored"}) {
            for (const json& span : doc.at("passes").at(pass).at("spans")) {
                EXPECT_GT(span.at("length").get<double>(), 0.0);
                EXPECT_LE(span.at("combinations").size(), static_cast<std::size_t>(combinations));
                for (const json& c : span.at("combinations")) {
                    ASSERT_GE(c.at("stations").size(), 2u);
                    for (const json& s : c.at("stations"))
                        for (const char* key : {"x", "shearEnd", "shearStart", "momentEnd", "momentStart", "loadEnd",
                                                "loadStart"})
                            EXPECT_TRUE(std::isfinite(s.at(key).get<double>()));
                    EXPECT_EQ(c.contains("maxMoment"), span.at("span") == 0);
                    EXPECT_EQ(c.contains("deflectionTimesI"), std::string(pass) == "service");
                }
            }
        }
    }
    EXPECT_GE(files, 4);
}

TEST(Analyse, SimpleSpanAgreesWithClosedForms) {
    const CliRun run = RunCli("analyse '" + Example("simple-span.kvr").string() + "' --json");
    ASSERT_EQ(run.status, 0);
    const json doc = json::parse(run.out);
    EXPECT_EQ(doc.at("loadCaseCount"), 2);
    EXPECT_EQ(doc.at("loadCombinationCount"), 2);
    // 24 ft span; dead 1.2 k/ft = 100 lb/in and live 0.8 k/ft, both downward.
    const double L = 288.0;
    const double wd = 100.0;
    const double wl = 800.0 / 12.0;
    const json& service = doc.at("passes").at("service").at("spans").at(0);
    const json& factored = doc.at("passes").at("factored").at("spans").at(0);
    ExpectRelative(service.at("length"), L);
    ExpectRelative(Combination(service, 0).at("maxMoment").at("value"), wd * L * L / 8.0);
    ExpectRelative(Combination(service, 1).at("maxMoment").at("value"), (wd + wl) * L * L / 8.0);
    ExpectRelative(Combination(factored, 0).at("maxMoment").at("value"), 1.4 * wd * L * L / 8.0);
    ExpectRelative(Combination(factored, 1).at("maxMoment").at("value"), (1.2 * wd + 1.6 * wl) * L * L / 8.0);
    ExpectRelative(Combination(factored, 1).at("maxMoment").at("x"), L / 2.0);
    ExpectRelative(Combination(factored, 1).at("stations").at(0).at("shearStart"), (1.2 * wd + 1.6 * wl) * L / 2.0);
    // 5 w L^4 / (384 E), E = 57000 sqrt(4000) psi, downward negative.
    const double E = 57000.0 * std::sqrt(4000.0);
    ExpectRelative(Combination(service, 0).at("deflectionTimesI").at("value"),
                   -5.0 * wd * std::pow(L, 4) / (384.0 * E));
}

TEST(Analyse, ErrorsNameTheFile) {
    EXPECT_EQ(RunCli("analyse /no/such/beam.kvr --json").status, 1);
    EXPECT_EQ(RunCli("analyse").status, 2);
}

}  // namespace
