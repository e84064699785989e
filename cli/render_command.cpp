#include "render_command.h"

#include "render_arguments.h"
#include "render_help.h"
#include "render_report.h"
#include "set_render.h"
#include "set_verify.h"
#include "single_render.h"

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
            return RenderSet(command, streams.errors, streams.errorsIsTerminal && !command.quiet);
        case RenderMode::Verify:
            return VerifySet(command, streams.out, streams.errors);
        case RenderMode::Single:
            break;
    }
    return RenderSingle(command, streams.imageFd, streams.errors);
}

}  // namespace kestrin
