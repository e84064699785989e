#include "tests/screen/x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "tests/screen/x_screen.h"

namespace kestrin::testing {

XServer::XServer(const std::string& screen) {
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", std::to_string(pipeEnds[1]),
                                 "-screen", "0", screen, "-nolisten", "tcp", "-noreset"},
        std::map<std::string, std::string>{}, std::string{}, pipeEnds[1]);
    close(pipeEnds[1]);
    // Xvfb writes the display's number once it takes connections.
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd ready{pipeEnds[0], POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0) {
            continue;
        }
        char c = 0;
        if (read(pipeEnds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(pipeEnds[0]);
    if (number.empty()) {
        throw std::runtime_error("Xvfb did not start");
    }
    display_ = ":" + number;
}

XServer::~XServer() {
    windowManager_.reset();
    server_.reset();
}

std::map<std::string, std::string> XServer::ProgramEnvironment() const {
    // An empty value removes the variable.
    std::map<std::string, std::string> environment{{"DISPLAY", display_},
                                                   {"QT_QPA_PLATFORM", "xcb"},
                                                   {"QT_SCALE_FACTOR", ""},
                                                   {"QT_SCREEN_SCALE_FACTORS", ""},
                                                   {"WAYLAND_DISPLAY", ""}};
    // In the sanitizer build: libxkbcommon-x11, through which Qt's xcb platform reads the keymap,
    // hands strndup a buffer without a NUL within the length, which strict string checks report
    // although strndup reads no further than the NUL or the length. The programs run without
    // that one check.
    if (const char* options = std::getenv("ASAN_OPTIONS"); options != nullptr) {
        std::string kept = options;
        const std::string strict = "strict_string_checks=1";
        if (const std::size_t at = kept.find(strict); at != std::string::npos) {
            kept.replace(at, strict.size(), "strict_string_checks=0");
        }
        environment["ASAN_OPTIONS"] = kept;
    }
    return environment;
}

void XServer::StartWindowManager() {
    windowManager_ =
        std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"},
                                       std::map<std::string, std::string>{{"DISPLAY", display_}});
    XScreen screen(display_);
    if (!WaitFor([&] { return screen.WindowManagerRunning(); })) {
        throw std::runtime_error("openbox did not start");
    }
}

}  // namespace kestrin::testing
