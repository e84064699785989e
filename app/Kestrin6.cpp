// The program Kestrin6: the experiment window, shown until it is closed.
#include <QApplication>

#include "KestrinIllusion6.h"
#include "application_icon.h"
#include "display_scaling.h"
#include "window_font.h"

int main(int argc, char* argv[]) {
    kestrin::ConfigureDisplayScaling();
    QApplication application(argc, argv);
    QApplication::setWindowIcon(kestrin::ApplicationIcon());
    kestrin::InstallWindowFont();

    TForm1 form;
    // The platform gives no launch show command: the window always starts in its normal state.
    form.show();
    return QApplication::exec();
}
