#pragma once

// Waiting for the window system to have drawn what the program flushed to it, so that a time
// counted from a painting starts when the picture is on the screen, not when it left the program.

namespace kestrin {

// Returns once the window system has carried out every request the program has sent it: on X a
// round trip to the server, which handles a client's requests in order, so the pictures flushed
// before are in the screen's pixels; at once on platforms that draw inside the program.
void WaitUntilDrawn();

}  // namespace kestrin
