// The Kestrin6 engine compiled to WebAssembly: build-web/dist/kestrin6.mjs.

/** One of the thirteen field names, in the order of `fieldNames`. */
export type FieldName =
    | "ShaftLength" | "ShaftWidth" | "FrameGrey" | "InnerGrey" | "FinGrey" | "FrameThickness"
    | "FinThickness" | "FinLength" | "FinAngle" | "PairGap" | "FigureKind" | "ComparisonLength"
    | "ComparisonHeight";

/**
 * The inputs of a drawing: a plain object ({...} or Object.create(null)) whose own enumerable data
 * properties are fields; a Map, a Proxy, a getter or a name that is no field (whatever its value)
 * is a TypeError naming it. A field left out or undefined keeps the window's default. A number
 * must be a 32-bit integer (else RangeError); a text goes through the window's integer rules
 * ("$1F" is 31) and may hold no lone UTF-16 surrogate (RangeError). Every error about a field
 * carries its name as `field`.
 */
export type Fields = Partial<Record<FieldName, number | string>>;

/** Every field's value as drawn: what plans, the built-in design and results records hold. */
export type FieldValues = Record<FieldName, number>;

/**
 * A panel's pixels: RGBA, alpha 255, row 0 at the top; the caller's own array, which no later call
 * changes unless it is passed back as `into`.
 */
export interface Picture {
    width: 400;
    height: 400;
    data: Uint8ClampedArray;
}

/**
 * How a drawing hands its pixels over. With `into`, the drawing fills that array in place, every
 * byte of it, and the returned Picture's data is that array: a caller that redraws often (a page
 * redrawing on every key) saves a fresh 640000-byte array per call. `into` must be a
 * Uint8ClampedArray of exactly 400 × 400 × 4 bytes, such as an ImageData's data (TypeError for
 * another type, RangeError for another length). A drawing that throws leaves it unchanged.
 * With `unchanged: true` as well, the caller says the array holds what the last drawing into it
 * left there, untouched since: only the rows that drawing or this one drew are written, which
 * leaves the array as a full write would. An array no drawing has filled yet is written whole;
 * an array the caller changed keeps the change outside those rows.
 */
export interface DrawOptions {
    into?: Uint8ClampedArray;
    unchanged?: boolean;
}

/** The error of a field text that is no integer: the window's message and the field's name. */
export interface FieldError extends Error {
    field: FieldName;
}

/**
 * The error of a plan that cannot be used; line (1-based) and column (the cell's 1-based place in
 * its record) are there when the problem has a place, as the message says.
 */
export interface PlanError extends Error {
    line?: number;
    column?: number;
}

/** A seed of 0 to 2^64-1: a BigInt, a decimal text, or a Number that is a safe integer. */
export type Seed = bigint | string | number;

export interface ParticipantCheck {
    ok: boolean;
    /**
     * "notUtf8" also for a text holding a lone UTF-16 surrogate; "formulaStart" for an ID beginning
     * with "=", "+", "-" or "@", which a spreadsheet reads as a formula.
     */
    problem: "none" | "empty" | "notUtf8" | "pathSeparator" | "blank" | "control" | "tooLong" | "notAllowed"
        | "formulaStart";
    /** The first character refused, or null. */
    character: string | null;
    /** The longest ID a file name can take, in bytes of UTF-8. */
    maxBytes: number;
}

/**
 * One answer of a results file, as kestrin-session writes it: resultsLine refuses (RangeError)
 * an ID checkParticipant refuses, trial or condition outside 1..plannedTrials, plannedTrials
 * outside 1..10^6, a response that is not parseAnswer's text of an answer, a time not of the
 * form below, a plan that is neither a SHA-256 nor builtinPlanName.
 */
export interface ResultsRecord {
    participant: string;
    /** 1, 2, ... in the order shown. */
    trial: number;
    /** The plan's data row, 1-based. */
    condition: number;
    /** All thirteen fields, as drawn. */
    fields: FieldValues;
    /** The normalised answer text, as parseAnswer gives it. */
    response: string;
    rtMs: number;
    /** Local ISO 8601 time with the offset, as 2026-12-16T09:05:03+09:00. */
    time: string;
    seed: Seed;
    /** The plan file's SHA-256 in hex, or builtinPlanName. */
    plan: string;
    /** How many trials the session has: conditions × repeats. */
    plannedTrials: number;
}

export interface Kestrin6 {
    /** The thirteen field names in the manifest's order. */
    readonly fieldNames: readonly FieldName[];
    /** The window's default value of each field. */
    readonly defaults: Readonly<FieldValues>;
    /**
     * The test panel. Throws a FieldError (a text field that is no integer), a RangeError (a
     * number outside 32 bits, a FigureKind that is no kind's number) or a TypeError (an unknown
     * field). Equal fields always give equal pixels, whatever was drawn before. The data is a
     * fresh array, or options.into filled in place.
     */
    drawTest(fields?: Fields, options?: DrawOptions): Picture;
    /** The comparison panel; its two sizes read a bad text as 0, as the spin boxes do. */
    drawComparison(fields?: Fields, options?: DrawOptions): Picture;
    /** The panel as the 480054-byte BMP file that `kestrin-render -o` writes for these fields. */
    bmp(fields?: Fields, options?: { comparison?: boolean }): Uint8Array;
    /** The SHA-256 of bytes (a text as UTF-8), in lowercase hex: a plan file's identity. */
    sha256Hex(data: string | ArrayBuffer | ArrayBufferView): string;
    /** The window's integer rule; throws an Error with the window's message. */
    parseInteger(text: string): number;
    /** The session's answer rules; null for a refused answer. */
    parseAnswer(text: string): { text: string; value: number } | null;
    /** The session's participant ID rule. */
    checkParticipant(id: string): ParticipantCheck;
    /**
     * A plan's rows, every field as drawn, by the rules of `--plan`. Throws a PlanError naming
     * source, line and column for a plan that cannot be used, one with no data rows included.
     */
    readPlan(csvText: string, source?: string): FieldValues[];
    /** The built-in design's conditions, in condition order. */
    builtinPlan(): FieldValues[];
    /**
     * The plan column of a session with the built-in design: "builtin:" and the SHA-256 of its
     * rows, as kestrin-session writes it.
     */
    readonly builtinPlanName: string;
    /**
     * The 0-based condition of each trial, as kestrin-session orders them for the seed. As the
     * session, refuses (RangeError, with its words) repeats outside 1..1000 and more than 10^6 trials.
     */
    trialOrder(conditionCount: number, repeats: number, seed: Seed): number[];
    /** The results file's header line, ending in "\n". */
    resultsHeaderLine(): string;
    /** One results line, ending in "\n", exactly as kestrin-session writes it. */
    resultsLine(record: ResultsRecord): string;
}

/**
 * Every call throws Errors only: a text too large for the engine's memory is a RangeError naming
 * it; messages show a NUL as \0 and quote a long text by its first 40 characters and its length.
 */
/** A fresh engine instance. */
export function createKestrin6(): Promise<Kestrin6>;
export default createKestrin6;
