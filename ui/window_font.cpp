#include "ui/window_font.h"

#include <QApplication>

namespace kestrin {
namespace {

constexpr int kCharacterHeight = 19;

QString WindowFontFamily() {
    return QStringLiteral("ＭＳ Ｐゴシック");
}

}  // namespace

QFont WindowFont() {
    QFont font(WindowFontFamily());
    font.setPixelSize(kCharacterHeight);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void InstallWindowFont() {
    // Fontconfig would answer the unknown family with a Latin face that clips the labels.
    QFont::insertSubstitution(WindowFontFamily(), QStringLiteral("IPAPGothic"));
    QApplication::setFont(WindowFont());
}

}  // namespace kestrin
