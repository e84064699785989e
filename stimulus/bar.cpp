#include "stimulus/bar.h"

#include "stimulus/wrapping_int.h"

namespace kestrin {

BarSize ExtendedSize(std::int32_t length, std::int32_t thickness) {
    return BarSize{WrapAdd(length, 1), WrapAdd(thickness, 1)};
}

Point CentredOrigin(BarSize size) {
    return Point{WrapSub(StimulusPanel::kCentre, RoundHalf(size.lp)),
                 WrapSub(StimulusPanel::kCentre, RoundHalf(size.wp))};
}

BarCorners CornersOf(Point origin, BarSize size) {
    return BarCorners{origin.x, WrapSub(WrapAdd(origin.x, size.lp), 2), origin.y,
                      WrapSub(WrapAdd(origin.y, size.wp), 2)};
}

void FillBars(StimulusPanel& panel, std::span<const Point> origins, BarSize size,
              std::int32_t innerColour) {
    panel.Pen.Style = psClear;
    panel.Brush.Color = innerColour;
    if (size.wp > 2) {
        for (const Point& o : origins) {
            panel.Rectangle(o.x, o.y, WrapAdd(o.x, size.lp), WrapAdd(o.y, size.wp));
        }
        return;
    }
    panel.Pen.Style = psSolid;
    panel.Pen.SetWidth(1);
    panel.Pen.Color = innerColour;
    for (const Point& o : origins) {
        panel.MoveTo(o.x, o.y);
        panel.LineTo(WrapSub(WrapAdd(o.x, size.lp), 1), o.y);
    }
}

void OutlineBars(StimulusPanel& panel, std::span<const BarCorners> bars, std::int32_t frameColour,
                 std::int32_t thickness) {
    if (thickness <= 0) {
        return;
    }
    panel.Pen.Style = psSolid;
    panel.Pen.Color = frameColour;
    panel.Pen.SetWidth(thickness);
    for (const BarCorners& b : bars) {
        panel.MoveTo(b.xl, b.yt);
        panel.LineTo(b.xr, b.yt);
        panel.LineTo(b.xr, b.yb);
        panel.LineTo(b.xl, b.yb);
        panel.LineTo(b.xl, b.yt);
    }
}

}  // namespace kestrin
