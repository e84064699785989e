#include "ui/system_beep.h"

#include <QApplication>
#include <utility>

namespace kestrin {
namespace {

BeepSound& InstalledSound() {
    static BeepSound sound;
    return sound;
}

}  // namespace

void SystemBeep() {
    if (InstalledSound()) {
        InstalledSound()();
    } else {
        QApplication::beep();
    }
}

BeepSound InstallBeepSound(BeepSound sound) {
    return std::exchange(InstalledSound(), std::move(sound));
}

}  // namespace kestrin
