#include <algorithm>
#include <ostream>

#include "Commands.h"

namespace kelvara::cli {

namespace {

// "kelvara-cli: WHAT" and where to find the help, for every usage error.
std::string UsageFailure(const CLI::App*, const CLI::Error& e) {
    return std::string("kelvara-cli: ") + e.what() + "\nRun with --help for more information.\n";
}

}  // namespace

int RunCommandLine(std::vector<std::string> args, std::ostream& out, std::ostream& err) {
    CLI::App app("Kelvara: designs a reinforced-concrete beam to ACI 318-11, without windows.", "kelvara-cli");
    app.set_version_flag("--version", "kelvara-cli " KELVARA_VERSION, "show the version and exit");
    app.set_help_flag("-h,--help", "show this help and exit");
    app.require_subcommand(0, 1);
    app.failure_message(UsageFailure);
    CommandRun run;
    AddCheckCommand(app, run);
    AddAnalyseCommand(app, run);
    AddDesignCommand(app, run);
    app.footer("Run 'kelvara-cli COMMAND --help' for the options of a command.");

    try {
        std::reverse(args.begin(), args.end());  // CLI11 takes the arguments last first
        app.parse(args);
    } catch (const CLI::Success& e) {
        app.exit(e, out, err);
        return 0;
    } catch (const CLI::ParseError& e) {
        app.exit(e, out, err);
        return kUsageError;
    }
    if (!run) {
        err << "kelvara-cli: no command given\n\n" << app.help();
        return kUsageError;
    }
    return run(out, err);
}

}  // namespace kelvara::cli
