// The program Kestrin6: the experiment window, shown until it is closed. It takes no command
// line: every argument is ignored.
#include <QApplication>

#include "app/KestrinIllusion6.h"
#include "app/display_scaling.h"
#include "app/display_warnings.h"
#include "ui/application_icon.h"
#include "ui/window_font.h"

int main(int argc, char* argv[]) {
    kestrin::ConfigureDisplayScaling();
    // Qt sees only the program's name, so none of its own options (-reverse, -platform, -style
    // and the rest) applies; the platform still comes from QT_QPA_PLATFORM.
    char defaultName[] = "Kestrin6";
    char* programOnly[] = {argc > 0 ? argv[0] : defaultName, nullptr};
    int programOnlyCount = 1;
    QApplication application(programOnlyCount, programOnly);
    QApplication::setWindowIcon(kestrin::ApplicationIcon());
    kestrin::InstallWindowFont();

    TForm1 form;
    kestrin::WarnOfTheDisplay(form);
    // The platform gives no launch show command: the window always starts in its normal state.
    form.show();
    return QApplication::exec();
}
