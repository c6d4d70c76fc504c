// kelvara-cli: the beam program without windows, for scripts and checks.
#include <clocale>
#include <iostream>
#include <string_view>
#include <vector>

#include "Commands.h"

namespace {

struct Command {
    std::string_view name;
    std::string_view synopsis;
    int (*run)(kelvara::cli::Arguments, std::ostream&, std::ostream&);
};

constexpr Command kCommands[] = {
    {"check", "check FILE.kvr            read a project and print a summary of it", kelvara::cli::RunCheck},
    {"analyse", "analyse FILE.kvr [--json]  analyse a project: station tables, moments, deflections", kelvara::cli::RunAnalyse},
    {"design", "design FILE.kvr [...]       design projects and write their reports (design --help)", kelvara::cli::RunDesign},
};

void PrintUsage(std::ostream& os) {
    os << "usage: kelvara-cli COMMAND [ARGS]\n       kelvara-cli --help | --version\n\ncommands:\n";
    for (const Command& c : kCommands) os << "  " << c.synopsis << '\n';
}

}  // namespace

int main(int argc, char** argv) {
    // Every file format is written and parsed in the C locale.
    std::setlocale(LC_ALL, "C");
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintUsage(args.empty() ? std::cerr : std::cout);
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--version") {
        std::cout << "kelvara-cli " << KELVARA_VERSION << '\n';
        return 0;
    }
    for (const Command& c : kCommands)
        if (c.name == args[0]) return c.run(kelvara::cli::Arguments(args).subspan(1), std::cout, std::cerr);
    std::cerr << "kelvara-cli: unknown command '" << args[0] << "'\n";
    PrintUsage(std::cerr);
    return 2;
}
