// The thirteen field names in the engine's order (engine.fieldNames), known before the engine is
// made: a classic-script build defines the plugin, and its parameters, while the engine loads.
export const fieldNames = Object.freeze([
    "ShaftLength",
    "ShaftWidth",
    "FrameGrey",
    "InnerGrey",
    "FinGrey",
    "FrameThickness",
    "FinThickness",
    "FinLength",
    "FinAngle",
    "PairGap",
    "FigureKind",
    "ComparisonLength",
    "ComparisonHeight",
]);
