#include "ui/application_icon.h"

// The resource lives in a static library, so it is registered by hand, outside any namespace.
static void RegisterIconResource() {
    Q_INIT_RESOURCE(kestrin6);
}

namespace kestrin {

QIcon ApplicationIcon() {
    RegisterIconResource();
    return QIcon(QStringLiteral(":/icons/kestrin6.png"));
}

}  // namespace kestrin
