#include "ui/display_round_trip.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>

namespace kestrin {

void WaitUntilDrawn() {
    // The offscreen platform answers as an X11 application too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    // The cheapest request with a reply: the reply comes only after every earlier request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace kestrin
