/*
 * Runs one kestrin-render command: it parses the arguments, hands the command to the help,
 * version, set, verify or single-image path, and returns that path's exit code. A usage error from
 * parsing is the only failure caught here. It is printed with a pointer to --help, and the run
 * exits with kExitUsage.
 */
#include "cli/render_command.h"

#include "cli/render_arguments.h"
#include "cli/render_help.h"
#include "cli/render_report.h"
#include "cli/set_render.h"
#include "cli/set_verify.h"
#include "cli/single_render.h"

namespace kestrin {

int RunRenderer(const std::vector<std::string>& args, const RendererStreams& streams) {
    RenderCommand command;
    try {
        command = ParseRenderArguments(args);
    } catch (const EUsageError& error) {
        ReportError(streams.errors, error.what());
        streams.errors << "Try 'kestrin-render --help' for more information.\n" << std::flush;
        return kExitUsage;
    }
    switch (command.mode) {
        case RenderMode::Help:
            streams.out << HelpText() << std::flush;
            return kExitSuccess;
        case RenderMode::Version:
            streams.out << VersionText() << std::flush;
            return kExitSuccess;
        case RenderMode::Set:
            // The progress bar is drawn only when errors go to a terminal and --quiet was not
            // given.
            return RenderSet(command, streams.errors, streams.errorsIsTerminal && !command.quiet);
        case RenderMode::Verify:
            return VerifySet(command, streams.out, streams.errors);
        case RenderMode::Single:
            break;
    }
    return RenderSingle(command, streams.imageFd, streams.errors);
}

}  // namespace kestrin
