#pragma once

// The texts of an SVG that QSvgGenerator wrote, made for other programs: Qt draws one text in
// pieces (a run per script, "ブレンター" then "ノ型"), each placed by Qt's own font metrics, so
// that a browser with other metrics overlaps or loses them; and it names the window's font family,
// which only Qt's substitution knows. Each text becomes one element at the first piece's place,
// and every text asks for fonts that other programs have.

#include <QByteArray>

namespace kestrin {

// The font list every text of the summary's SVG names.
inline constexpr char kSvgFontFamilies[] = R"(IPAPGothic, "Noto Sans CJK JP", sans-serif)";

// svg as QSvgGenerator wrote it, with the pieces of each text joined and the font list set.
QByteArray WithWholeTexts(const QByteArray& svg);

}  // namespace kestrin
