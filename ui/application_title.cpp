#include "ui/application_title.h"

#include <QCoreApplication>
#include <algorithm>

namespace kestrin {

QString ApplicationTitleFromPath(QStringView executablePath) {
    QStringView name = executablePath;
    const qsizetype lastSeparator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = name.mid(lastSeparator + 1);
    const qsizetype firstDot = name.indexOf(u'.');
    if (firstDot >= 0) {
        name = name.left(firstDot);
    }
    if (name.isEmpty()) {
        return {};
    }
    return name.left(1).toString() + name.mid(1).toString().toLower();
}

QString ApplicationTitle() {
    return ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
}

}  // namespace kestrin
