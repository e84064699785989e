// kestrin-render: draws the stimuli as the window does after a click of its draw button and
// writes one panel, or a whole set of them with a manifest, as BMP or PNG files.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/render_command.h"
#include "save/interrupt_cleanup.h"

int main(int argc, char** argv) {
    kestrin::RemoveTemporariesOnInterrupt();
    std::ios::sync_with_stdio(false);
    const kestrin::RendererStreams streams{STDOUT_FILENO, std::cout, std::cerr,
                                           ::isatty(STDERR_FILENO) == 1};
    return kestrin::RunRenderer(std::vector<std::string>(argv + 1, argv + argc), streams);
}
