#pragma once

// The beep both windows sound on a refused key or answer, replaceable by tests.

#include <functional>

namespace kestrin {

using BeepSound = std::function<void()>;

// Sounds the system's default beep, through the sound last installed.
void SystemBeep();

// Installs the sound that SystemBeep makes (tests count beeps this way); returns the previous
// one. An empty function restores the system's.
BeepSound InstallBeepSound(BeepSound sound);

}  // namespace kestrin
