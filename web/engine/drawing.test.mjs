// The web engine's drawings against the native engine's: a seeded table of random fields (typical
// values, 32-bit extremes, hexadecimal and bad texts), each panel's BMP compared by digest with
// kestrin-render's, the RGBA pixels with the BMP's, and the errors of fields that do not do.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { test } from "node:test";

import { askNative, hex, loadEngine, seededRandom, unhex } from "./native_reference.mjs";

const k = await loadEngine();

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// Typical values of each kind of field, the extremes every field must survive, and texts.
const sizes = [0, 1, 2, 3, 5, 10, 50, 150, 199, 200, 201, 399, 400, 401, 1000];
const greys = [0, 1, 64, 127, 128, 200, 254, 255, 256, -1, 0x123456];
const angles = [-360, -90, -45, 0, 1, 15, 30, 45, 60, 89, 90, 91, 135, 180, 270, 359, 360, 720];
const thicknesses = [-5, -1, 0, 1, 2, 3, 4, 7, 10, 25, 100];
const extremes = [2147483647, -2147483648, 2147483646, -2147483647, 100000, -100000, 65536];
const texts = ["$1F", "0x10", "0XFF", "x7FFFFFFF", "$FFFFFFFF", "  42", "-7", "abc", "", "1.5",
    "１２", "2147483648", " ", "$", "0x", "+5"];

// A field without a pool of its own (one the table gains) takes the sizes.
const pools = {
    ShaftLength: sizes, ShaftWidth: sizes, FrameGrey: greys, InnerGrey: greys, FinGrey: greys,
    FrameThickness: thicknesses, FinThickness: thicknesses, FinLength: sizes, FinAngle: angles,
    PairGap: sizes, ComparisonLength: sizes, ComparisonHeight: sizes,
};
const poolOf = (name) => pools[name] ?? sizes;

// The figure kinds are numbered from 0 up: the engine draws each and refuses the next number.
function countKinds() {
    for (let kind = 0; ; ++kind) {
        try {
            k.drawTest({ FigureKind: kind });
        } catch (error) {
            if (!(error instanceof RangeError)) throw error;
            return kind;
        }
    }
}
const lastKind = countKinds() - 1;

function randomFields(random) {
    const fields = {};
    for (const name of k.fieldNames) {
        const roll = random();
        if (roll < 0.45) continue;  // left at the default
        if (name === "FigureKind") {
            fields[name] = random() < 0.8 ? random.integer(0, lastKind) : String(random.integer(0, lastKind));
        } else if (roll < 0.8) {
            fields[name] = random.pick(poolOf(name));
        } else if (roll < 0.9) {
            fields[name] = random.pick(extremes);
        } else if (roll < 0.93) {
            fields[name] = random.pick(texts);
        } else {
            // A number as a text, in decimal or hexadecimal.
            const value = random.pick([...poolOf(name), ...extremes]);
            fields[name] = random() < 0.5 ? String(value) : "$" + (value >>> 0).toString(16);
        }
    }
    return fields;
}

const drawRequest = (fields) =>
    "draw " + Object.entries(fields).map(([name, value]) => hex(`${name}=${value}`)).join(" ");

// The native answer for one panel: ["sha", digest] or ["error", message].
function nativePanel(words) {
    return words[0] === "error" ? ["error", unhex(words[1])] : ["sha", words[0]];
}

function webPanel(fields, comparison) {
    try {
        return ["sha", sha256(k.bmp(fields, { comparison }))];
    } catch (error) {
        assert.equal(error.constructor, Error, `${error}`);
        return ["error", error.message];
    }
}

// The BMP's pixels (bottom-up BGR rows, no padding at 400 wide) as RGBA, top row first.
function bmpAsRgba(bmp) {
    const rgba = new Uint8ClampedArray(400 * 400 * 4);
    for (let y = 0; y < 400; ++y) {
        const row = 54 + (399 - y) * 1200;
        for (let x = 0; x < 400; ++x) {
            const at = (y * 400 + x) * 4;
            rgba[at] = bmp[row + x * 3 + 2];
            rgba[at + 1] = bmp[row + x * 3 + 1];
            rgba[at + 2] = bmp[row + x * 3];
            rgba[at + 3] = 255;
        }
    }
    return rgba;
}

// Where a fin's sine or cosine is exactly 1/2, an odd fin length puts its extent on a tie, which
// only the extended precision's last bit decides.
const ties = [30, 60, 120, 150, 210, 240, 300, 330, -30, -150, 390, 2147483550, -2147483550]
    .flatMap((FinAngle, i) => [{ FinAngle, FinLength: 401 }, { FinAngle, FinLength: 2 * i + 1, FigureKind: i % (lastKind + 1) }]);

const random = seededRandom(20261217);
const table = [{}, ...ties, ...Array.from({ length: 160 }, () => randomFields(random))];
const natives = askNative(table.map(drawRequest)).map((line) => line.split(" "));

test("each panel's BMP equals kestrin-render's for a seeded table of fields", () => {
    let drawn = 0;
    table.forEach((fields, i) => {
        const words = natives[i];
        assert.notEqual(words[0], "refused", `the helper refused ${JSON.stringify(fields)}`);
        const native = words[0] === "error" ? [words.slice(0, 2), words.slice(2)] : [[words[0]], [words[1]]];
        for (const [p, comparison] of [[0, false], [1, true]]) {
            const expected = nativePanel(native[p]);
            assert.deepEqual(webPanel(fields, comparison), expected,
                `${comparison ? "comparison" : "test"} panel of ${JSON.stringify(fields)}`);
            if (expected[0] === "sha") ++drawn;
        }
    });
    // The table must draw, not only fail.
    assert.ok(drawn > table.length, `only ${drawn} panels drawn`);
});

test("drawTest and drawComparison give the BMP's pixels as RGBA", () => {
    for (const fields of table.slice(0, 40)) {
        let bmps;
        try {
            bmps = [k.bmp(fields), k.bmp(fields, { comparison: true })];
        } catch {
            continue;
        }
        for (const [picture, bmp] of [[k.drawTest(fields), bmps[0]], [k.drawComparison(fields), bmps[1]]]) {
            assert.equal(picture.width, 400);
            assert.equal(picture.height, 400);
            assert.ok(picture.data instanceof Uint8ClampedArray);
            assert.deepEqual(picture.data, bmpAsRgba(bmp), JSON.stringify(fields));
        }
    }
});

test("the default test panel is byte for byte kestrin-render -o's file", () => {
    const bmp = k.bmp();
    assert.equal(bmp.length, 480054);
    assert.ok(bmp instanceof Uint8Array);
    assert.equal(sha256(bmp), natives[0][0]);
    assert.deepEqual(k.bmp({}), bmp);
});

test("a picture belongs to the caller: later calls never change it", () => {
    const first = k.drawTest({ FigureKind: 1 });
    const kept = first.data.slice();
    const second = k.drawTest({ FigureKind: 3, FinThickness: 9 });
    k.bmp({ ShaftLength: 300 });
    assert.deepEqual(first.data, kept);
    assert.notDeepEqual(second.data, kept);
    first.data.fill(7);
    assert.deepEqual(k.drawTest({ FigureKind: 1 }).data, kept);
});

test("texts go through the window's integer rules", () => {
    assert.deepEqual(k.drawTest({ FinLength: "$1F" }).data, k.drawTest({ FinLength: 31 }).data);
    assert.deepEqual(k.drawTest({ FigureKind: "2" }).data, k.drawTest({ FigureKind: 2 }).data);
    assert.deepEqual(k.drawTest({ PairGap: undefined }).data, k.drawTest().data);
    // The spin boxes read a text that does not convert as 0.
    assert.deepEqual(k.drawComparison({ ComparisonLength: "abc", ComparisonHeight: "" }).data,
        k.drawComparison({ ComparisonLength: 0, ComparisonHeight: 0 }).data);
});

test("a text field that is no integer: the window's message, naming the field read first", () => {
    const cases = [
        { draw: "drawTest", fields: { ShaftLength: "abc" }, field: "ShaftLength", text: "abc" },
        { draw: "drawTest", fields: { PairGap: "1.5", ShaftWidth: "w" }, field: "ShaftWidth", text: "w" },
        { draw: "drawTest", fields: { FinAngle: "" }, field: "FinAngle", text: "" },
        { draw: "drawComparison", fields: { ShaftLength: "abc", FinGrey: "g" }, field: "FinGrey", text: "g" },
        { draw: "drawComparison", fields: { FinAngle: "a", FrameGrey: "f" }, field: "FrameGrey", text: "f" },
        { draw: "bmp", fields: { FinLength: "１２" }, field: "FinLength", text: "１２" },
    ];
    for (const { draw, fields, field, text } of cases) {
        assert.throws(() => k[draw](fields), (error) => {
            assert.equal(error.constructor, Error);
            assert.equal(error.message, `'${text}' は整数ではありません.`);
            assert.equal(error.field, field);
            return true;
        }, `${draw} ${JSON.stringify(fields)}`);
    }
    // The comparison drawing reads no shaft field; the file, like kestrin-render's, draws both.
    assert.equal(k.drawComparison({ ShaftLength: "abc" }).data.length, 640000);
    assert.throws(() => k.bmp({ ShaftLength: "abc" }, { comparison: true }), { field: "ShaftLength" });
});

test("numbers outside 32 bits and figure kinds that are no kind's number are RangeErrors", () => {
    const cases = [
        { FinLength: 2147483648 }, { ShaftWidth: -2147483649 }, { PairGap: 1.5 }, { FinAngle: NaN },
        { ComparisonLength: Infinity }, { FigureKind: 4 }, { FigureKind: -1 }, { FigureKind: "7" },
        { FigureKind: "$FFFFFFFF" },
    ];
    for (const fields of cases) {
        for (const draw of ["drawTest", "drawComparison", "bmp"]) {
            assert.throws(() => k[draw](fields), RangeError, `${draw} ${JSON.stringify(fields)}`);
        }
    }
    assert.throws(() => k.drawTest({ FigureKind: 9 }), { message: "FigureKind must be 0, 1, 2 or 3, not '9'" });
    assert.throws(() => k.drawTest({ FigureKind: "q" }), { message: "'q' は整数ではありません.", field: "FigureKind" });
});

test("an unknown field or a value of another type is a TypeError naming it", () => {
    assert.throws(() => k.drawTest({ shaftLength: 3 }), { name: "TypeError", message: "unknown field 'shaftLength'" });
    assert.throws(() => k.bmp({ Colour: "red" }), { name: "TypeError", message: /'Colour'/ });
    for (const value of [true, null, {}, [1], 10n]) {
        assert.throws(() => k.drawTest({ FinLength: value }), { name: "TypeError", message: /'FinLength'/ });
    }
    assert.throws(() => k.drawTest(42), TypeError);
});

test("fieldNames and defaults: the thirteen fields in the manifest's order, at the window's values", () => {
    assert.deepEqual(k.fieldNames, ["ShaftLength", "ShaftWidth", "FrameGrey", "InnerGrey", "FinGrey",
        "FrameThickness", "FinThickness", "FinLength", "FinAngle", "PairGap", "FigureKind",
        "ComparisonLength", "ComparisonHeight"]);
    assert.deepEqual(k.defaults, { ShaftLength: 150, ShaftWidth: 1, FrameGrey: 0, InnerGrey: 255,
        FinGrey: 0, FrameThickness: 1, FinThickness: 1, FinLength: 50, FinAngle: 30, PairGap: 150,
        FigureKind: 0, ComparisonLength: 150, ComparisonHeight: 1 });
    assert.deepEqual(k.drawTest(k.defaults).data, k.drawTest().data);
});

test("into: the caller's array gets exactly the pixels of a fresh call, drawing after drawing", () => {
    // Two panels' arrays reused across a sequence whose figures grow, shrink and fill the whole
    // panel, so that rows a drawing leaves alone would show what an earlier one left there; one
    // array starts as noise and one is a view at an odd byte offset of a larger buffer. Each is
    // drawn into as it is, and a second pair with unchanged, whose first drawing finds noise.
    const noise = () => new Uint8ClampedArray(640000).map((_, i) => (i * 37) & 0xff);
    const offsetBuffer = new ArrayBuffer(640000 + 3);
    const offsetBuffer2 = new ArrayBuffer(640000 + 3);
    const targets = [
        { target: noise(), options: {} },
        { target: new Uint8ClampedArray(offsetBuffer, 1, 640000), options: {} },
        { target: noise(), options: { unchanged: true } },
        { target: new Uint8ClampedArray(offsetBuffer2, 1, 640000), options: { unchanged: true } },
    ];
    const sequence = [{}, { FinLength: 1000, FinAngle: 90 }, { ShaftLength: -2147483648 },
        { ShaftWidth: 2147483647, ComparisonHeight: 2147483647 }, { FigureKind: 2 },
        ...table.slice(1, 60)];
    let drawn = 0;
    for (const fields of sequence) {
        let bmps;
        try {
            bmps = [k.bmp(fields), k.bmp(fields, { comparison: true })];
        } catch {
            continue;
        }
        for (const { target, options } of targets) {
            for (const [draw, bmp] of [["drawTest", bmps[0]], ["drawComparison", bmps[1]]]) {
                const picture = k[draw](fields, { into: target, ...options });
                assert.equal(picture.data, target);
                assert.equal(picture.width, 400);
                assert.equal(picture.height, 400);
                assert.deepEqual(target, bmpAsRgba(bmp), `${draw} ${JSON.stringify(fields)}`);
                assert.deepEqual(k[draw](fields).data, target);
                ++drawn;
            }
        }
    }
    assert.ok(drawn > 160, `only ${drawn} drawings`);
    for (const buffer of [offsetBuffer, offsetBuffer2]) {
        assert.equal(new Uint8Array(buffer)[0], 0);
        assert.deepEqual(new Uint8Array(buffer, 640001), new Uint8Array(2));
    }
});

test("unchanged: each array's own last drawing is rewritten where either drawing drew; without it, every byte", () => {
    // Two arrays drawn in turn with figures of different rows, so that each array's last drawing
    // is not the engine's last one; then a caller's marks where no drawing draws, which unchanged
    // (the caller's word that the array is as the engine left it) leaves and a plain into clears.
    const expected = (draw, fields) => k[draw](fields).data;
    const arrays = { drawTest: new Uint8ClampedArray(640000), drawComparison: new Uint8ClampedArray(640000) };
    const sequence = [{ FigureKind: 0 }, { FigureKind: 3, FinLength: 120 }, { ShaftLength: 20, FinAngle: 80 },
        { FigureKind: 1 }, { ComparisonLength: 400, ComparisonHeight: 400 }, { FigureKind: 2, PairGap: 10 }];
    for (const fields of sequence) {
        for (const draw of ["drawTest", "drawComparison"]) {
            k[draw](fields, { into: arrays[draw], unchanged: true });
            assert.deepEqual(arrays[draw], expected(draw, fields), `${draw} ${JSON.stringify(fields)}`);
        }
    }
    const target = arrays.drawTest;
    const marked = () => {
        target.fill(7, 0, 1600);
        target.fill(7, 638400);
    };
    marked();
    k.drawTest({}, { into: target, unchanged: true });
    assert.equal(target[0], 7);
    assert.equal(target[639999], 7);
    k.drawTest({}, { into: target });
    assert.deepEqual(target, expected("drawTest", {}));
    // A drawing into another array is no drawing into this one.
    k.drawTest({ FigureKind: 3 }, { into: arrays.drawComparison, unchanged: true });
    k.drawTest({ FigureKind: 1, FinLength: 150 }, { into: target, unchanged: true });
    assert.deepEqual(target, expected("drawTest", { FigureKind: 1, FinLength: 150 }));
});

test("into must be a Uint8ClampedArray of 400 × 400 RGBA; a refused call leaves it as it was", () => {
    const cases = [
        { options: { into: new Uint8Array(640000) }, error: TypeError, message: /Uint8ClampedArray.*not Uint8Array/ },
        { options: { into: new Array(640000).fill(0) }, error: TypeError, message: /not Array/ },
        { options: { into: { data: new Uint8ClampedArray(640000), width: 400, height: 400 } }, error: TypeError, message: /an ImageData's data\), not Object/ },
        { options: { into: null }, error: TypeError, message: /not Null/ },
        { options: { into: new Uint8ClampedArray(639996) }, error: RangeError, message: "into must hold 400 × 400 RGBA pixels, 640000 bytes, not 639996" },
        { options: { into: new Uint8ClampedArray(640004) }, error: RangeError, message: /not 640004/ },
        { options: { into: new Uint8ClampedArray(new ArrayBuffer(640004), 4, 400) }, error: RangeError, message: /not 400/ },
        { options: null, error: TypeError, message: "the options must be an object, not null" },
        { options: 5, error: TypeError, message: "the options must be an object, not number" },
        { options: { into: new Uint8ClampedArray(640000), unchanged: 1 }, error: TypeError, message: "unchanged must be true or false, not number" },
        { options: { into: new Uint8ClampedArray(640000), keep: true }, error: TypeError, message: "unknown option 'keep': the options are into, unchanged" },
    ];
    for (const { options, error, message } of cases) {
        for (const draw of ["drawTest", "drawComparison"]) {
            assert.throws(() => k[draw]({}, options), { name: error.name, message }, `${draw} ${message}`);
        }
    }
    const kept = k.drawTest({ FigureKind: 3 }).data;
    const target = kept.slice();
    assert.throws(() => k.drawTest({ FinLength: "abc" }, { into: target }), { field: "FinLength" });
    assert.throws(() => k.drawComparison({ FinGrey: 256.5 }, { into: target }), RangeError);
    assert.deepEqual(target, kept);
    // Without into, options change nothing.
    assert.deepEqual(k.drawTest({}, {}).data, k.drawTest().data);
    assert.deepEqual(k.drawComparison({}, { into: undefined }).data, k.drawComparison().data);
});
