#include "stimulus/test_figures.h"

#include <array>

#include "raster/colour.h"
#include "stimulus/bar.h"
#include "stimulus/figure_kinds.h"
#include "stimulus/fin_vector.h"
#include "stimulus/wrapping_int.h"

namespace kestrin {
namespace {

void Fin(StimulusPanel& panel, std::int32_t x, std::int32_t y, std::int32_t toX, std::int32_t toY) {
    panel.MoveTo(x, y);
    panel.LineTo(toX, toY);
}

// Upper then lower fin at the left column x, spreading left for dx > 0.
void LeftEndFins(StimulusPanel& panel, std::int32_t x, const BarCorners& bar, FinVector v) {
    Fin(panel, x, bar.yt, WrapSub(x, v.dx), WrapSub(bar.yt, v.dy));
    Fin(panel, x, bar.yb, WrapSub(x, v.dx), WrapAdd(bar.yb, v.dy));
}

// Upper then lower fin at the right column x, spreading right for dx > 0.
void RightEndFins(StimulusPanel& panel, std::int32_t x, const BarCorners& bar, FinVector v) {
    Fin(panel, x, bar.yt, WrapAdd(x, v.dx), WrapSub(bar.yt, v.dy));
    Fin(panel, x, bar.yb, WrapAdd(x, v.dx), WrapAdd(bar.yb, v.dy));
}

void EndFins(StimulusPanel& panel, const BarCorners& bar, FinVector v) {
    LeftEndFins(panel, bar.xl, bar, v);
    RightEndFins(panel, bar.xr, bar, v);
}

FinVector Mirrored(FinVector v) {
    return FinVector{WrapNeg(v.dx), v.dy};
}

void SetFinPen(StimulusPanel& panel, const TStimulusParams& p) {
    panel.Pen.Style = psSolid;
    panel.Pen.Color = GreyColour(p.FinGrey);
    panel.Pen.SetWidth(p.FinThickness);
    if (p.FinThickness <= 0) {
        panel.Pen.Style = psClear;
    }
}

struct FigureSetup {
    BarSize size;
    Point origin;
    std::int32_t innerColour;
    std::int32_t frameColour;
};

FigureSetup SetupOf(const TStimulusParams& p) {
    FigureSetup setup;
    setup.size = ExtendedSize(p.ShaftLength, p.ShaftWidth);
    setup.origin = CentredOrigin(setup.size);
    setup.frameColour = GreyColour(p.FrameGrey);
    setup.innerColour = GreyColour(p.InnerGrey);
    return setup;
}

// One shaft at the centred origin, with inward (arrowheads) or outward (tails) fins.
void DrawSingle(StimulusPanel& panel, const TStimulusParams& p, const FigureSetup& s,
                FinVector fins) {
    const std::array<Point, 1> origins{s.origin};
    const std::array<BarCorners, 1> bars{CornersOf(s.origin, s.size)};
    FillBars(panel, origins, s.size, s.innerColour);
    SetFinPen(panel, p);
    EndFins(panel, bars[0], fins);
    OutlineBars(panel, bars, s.frameColour, p.FrameThickness);
}

// An outward figure above an inward one, 2 * Round(PairGap / 2) rows apart.
void DrawStacked(StimulusPanel& panel, const TStimulusParams& p, const FigureSetup& s,
                 FinVector outward) {
    const std::int32_t halfGap = RoundHalf(p.PairGap);
    const std::array<Point, 2> origins{
        Point{s.origin.x, WrapSub(s.origin.y, halfGap)},
        Point{s.origin.x, WrapAdd(s.origin.y, halfGap)},
    };
    const std::array<BarCorners, 2> bars{CornersOf(origins[0], s.size),
                                         CornersOf(origins[1], s.size)};
    FillBars(panel, origins, s.size, s.innerColour);
    SetFinPen(panel, p);
    EndFins(panel, bars[0], outward);
    EndFins(panel, bars[1], Mirrored(outward));
    OutlineBars(panel, bars, s.frameColour, p.FrameThickness);
}

// Two shafts end to end sharing the middle fins, shifted right by half the fin length.
void DrawBrentano(StimulusPanel& panel, const TStimulusParams& p, const FigureSetup& s,
                  FinVector outward) {
    // A bar at column x of extended length lp covers columns x .. x + lp - 2 (the fill leaves
    // out its last two, bar.h), so: xm = x3 + lp - 2 is the left shaft's last column, where the
    // middle fins start; the right shaft starts on the next column, x3 + lp - 1, with no column
    // shared; and xe = (x3 + lp - 1) + lp - 2 = x3 + 2 lp - 3 is the right shaft's last column.
    const std::int32_t lp = s.size.lp;
    const std::int32_t x3 = WrapAdd(WrapSub(StimulusPanel::kCentre, lp), RoundHalf(p.FinLength));
    const std::int32_t xm = WrapSub(WrapAdd(x3, lp), 2);
    const std::int32_t xe = WrapSub(WrapAdd(x3, WrapMul(2, lp)), 3);
    const std::array<Point, 2> origins{
        Point{x3, s.origin.y},
        Point{WrapSub(WrapAdd(x3, lp), 1), s.origin.y},
    };
    const BarCorners left = CornersOf(origins[0], s.size);
    // The right outline starts at the middle column, one column wider than the right bar.
    const BarCorners right{xm, xe, left.yt, left.yb};
    FillBars(panel, origins, s.size, s.innerColour);
    SetFinPen(panel, p);
    LeftEndFins(panel, x3, left, outward);
    RightEndFins(panel, xm, left, outward);
    RightEndFins(panel, xe, left, Mirrored(outward));
    const std::array<BarCorners, 2> outlines{left, right};
    OutlineBars(panel, outlines, s.frameColour, p.FrameThickness);
}

}  // namespace

// Only the single inward figure uses the vector of 180 - FinAngle; the others mirror the outward
// one.
void DrawInwardFigure(StimulusPanel& panel, const TStimulusParams& p) {
    DrawSingle(panel, p, SetupOf(p), ComputeFinVector(p.FinLength, WrapSub(180, p.FinAngle)));
}

void DrawOutwardFigure(StimulusPanel& panel, const TStimulusParams& p) {
    DrawSingle(panel, p, SetupOf(p), ComputeFinVector(p.FinLength, p.FinAngle));
}

void DrawStackedPair(StimulusPanel& panel, const TStimulusParams& p) {
    DrawStacked(panel, p, SetupOf(p), ComputeFinVector(p.FinLength, p.FinAngle));
}

void DrawBrentanoFigure(StimulusPanel& panel, const TStimulusParams& p) {
    DrawBrentano(panel, p, SetupOf(p), ComputeFinVector(p.FinLength, p.FinAngle));
}

void DrawTestFigure(StimulusPanel& panel, const TStimulusParams& p) {
    if (const FigureKindSpec* kind = FindFigureKind(p.FigureKind)) {
        kind->draw(panel, p);
    }
}

}  // namespace kestrin
