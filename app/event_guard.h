#pragma once

// Keeps exceptions out of Qt's event loop: each handler's error goes to the error box.

#include <exception>
#include <utility>

#include "ui/error_box.h"

namespace kestrin {

// Runs one event's handler so that no exception reaches Qt's event loop: an error ends the
// handler and is reported in the error box, and the event counts as handled.
template <typename Handler>
void RunGuarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        ShowErrorBox(error.what());
    }
}

// The handler wrapped for a signal connection.
template <typename Handler>
auto Guarded(Handler handler) {
    return [handler = std::move(handler)]() noexcept { RunGuarded(handler); };
}

}  // namespace kestrin
