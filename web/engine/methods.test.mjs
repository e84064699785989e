// The method table and the method of adjustment in the web engine against the native engine's
// for the same inputs: the table's names and columns, the start lengths a seed gives, each step
// the observer takes, and the results lines with the method's cells.
import assert from "node:assert/strict";
import { test } from "node:test";

import { askNative, hex, loadEngine, unhex } from "./native_reference.mjs";

const k = await loadEngine();

const kUint64Max = (1n << 64n) - 1n;

test("methods: the native method table's names and columns, in its order", () => {
    const [native] = askNative(["methods"]);
    const expected = native.split(" ").map((entry) => {
        const [name, ...columns] = entry.split(":");
        return { name, columns: columns.map((column) => ({ name: column.split("=")[0], type: column.split("=")[1] })) };
    });
    assert.deepEqual(k.methods.map(({ name, columns }) => ({ name, columns: [...columns].map((column) => ({ ...column })) })), expected);
    assert.deepEqual(k.methods.map((method) => method.name).slice(0, 2), ["magnitude", "adjustment"]);
    assert.ok(Object.isFrozen(k.methods) && Object.isFrozen(k.methods[1].columns));
});

// Plans as text ("builtin" for the built-in design), repeats and seeds: starts of both
// directions, lengths the bounds cut, one condition and many.
const startCases = [
    ["builtin", 1, 0n], ["builtin", 2, 20261217n], ["builtin", 3, kUint64Max], ["builtin", 10, 42n],
    ["ComparisonLength\n100\n", 7, 1n], ["ComparisonLength\n1\n399\n2\n", 4, 9007199254740993n],
    ["ComparisonLength,FinAngle\n350,30\n5,45\n200,60\n", 5, 123456789n],
];

test("adjustmentStarts equals kestrin-session's starts for each design and seed", () => {
    const natives = askNative(startCases.map(([plan, repeats, seed]) =>
        `starts ${plan === "builtin" ? "builtin" : hex(plan)} ${repeats} ${seed}`));
    startCases.forEach(([plan, repeats, seed], i) => {
        const conditions = plan === "builtin" ? k.builtinPlan() : k.readPlan(plan);
        const order = k.trialOrder(conditions.length, repeats, seed);
        const expected = natives[i].split(" ").map(Number);
        assert.equal(expected.length, order.length);
        for (const form of [seed, seed.toString()]) {
            assert.deepEqual(k.adjustmentStarts(conditions, order, form), expected, `${plan} × ${repeats}, seed ${seed}`);
        }
        for (const start of expected) assert.ok(start >= 1 && start <= 399);
    });
});

test("adjustmentStarts alternates shorter and longer starts across a condition's repeats", () => {
    const conditions = k.readPlan("ComparisonLength\n100\n200\n");
    const order = k.trialOrder(2, 6, 77n);
    const starts = k.adjustmentStarts(conditions, order, 77n);
    for (const condition of [0, 1]) {
        const length = conditions[condition].ComparisonLength;
        const longer = starts.filter((_, i) => order[i] === condition).map((start) => start > length);
        assert.deepEqual(longer, longer.map((_, i) => (i % 2 === 0 ? longer[0] : !longer[0])), `condition ${condition + 1}`);
    }
});

test("adjustmentStarts refuses what is no design, order or seed", () => {
    const conditions = k.builtinPlan();
    assert.throws(() => k.adjustmentStarts(conditions, [16], 1n), RangeError);
    assert.throws(() => k.adjustmentStarts(conditions, [-1], 1n), RangeError);
    assert.throws(() => k.adjustmentStarts(conditions, [0], "x"), RangeError);
    assert.throws(() => k.adjustmentStarts("builtin", [0], 1n), TypeError);
    assert.throws(() => k.adjustmentStarts([{ FinAngle: 1 }], [0], 1n), TypeError);
    assert.deepEqual(k.adjustmentStarts(conditions, [], 1n), []);
});

// Steps from lengths at and near both bounds, of every size a key or a notch takes.
const stepCases = [
    [100, "", 1], [100, "", -1], [100, "+1", 10], [100, "-10", -10], [1, "", -1], [1, "", -10], [399, "", 1],
    [399, "+10", 10], [395, "", 10], [5, "-1", -10], [2, "", -1], [398, "", 1], [1, "-4", 1], [200, "", 0],
];

test("applyStep: kestrin-session's step, held to 1..399, refused only at the bound itself", () => {
    const natives = askNative(stepCases.map(([length, steps, step]) => `step ${length} ${hex(steps)} ${step}`));
    stepCases.forEach(([length, steps, step], i) => {
        const [applied, nativeLength, nativeSteps] = natives[i].split(" ");
        const expected = { applied: applied === "applied", length: Number(nativeLength), steps: unhex(nativeSteps.slice(1)) };
        assert.deepEqual({ ...k.applyStep({ length, steps }, step) }, expected, `${length} ${steps} ${step}`);
    });
    assert.deepEqual({ ...k.applyStep({ length: 395, steps: "" }, 10) }, { applied: true, length: 399, steps: "+4" });
    assert.deepEqual({ ...k.applyStep({ length: 1, steps: "-9" }, -1) }, { applied: false, length: 1, steps: "-9" });
    for (const [state, step] of [[{ length: 0, steps: "" }, 1], [{ length: 400, steps: "" }, 1], [{ length: 5, steps: "" }, 1.5]]) {
        assert.throws(() => k.applyStep(state, step), RangeError);
    }
    assert.throws(() => k.applyStep({ length: 5 }, 1), TypeError);
});

const adjustmentRecord = (overrides = {}) => ({
    participant: "p01", trial: 2, condition: 3, fields: k.builtinPlan()[2], response: "103", rtMs: 4120,
    time: "2026-12-16T09:05:03+09:00", seed: 42n, plan: k.builtinPlanName, plannedTrials: 32, method: "adjustment",
    methodCells: { start_length: 90, steps: "+10+1+1+1", adjust_ms: 4120 }, ...overrides,
});

test("resultsHeaderLine and resultsLine of an adjustment: kestrin-session's lines with the method's cells", () => {
    const [header, magnitudeHeader] = askNative(["header adjustment", "header magnitude"]);
    assert.equal(k.resultsHeaderLine("adjustment"), unhex(header));
    assert.equal(k.resultsHeaderLine(), unhex(magnitudeHeader));
    assert.ok(k.resultsHeaderLine("adjustment").endsWith(",planned_trials,method,start_length,steps,adjust_ms\n"));

    const records = [
        adjustmentRecord(),
        adjustmentRecord({ response: "399", methodCells: { start_length: "395", steps: "+4", adjust_ms: "0" } }),
        adjustmentRecord({ response: "1", methodCells: { start_length: 1, steps: "", adjust_ms: 7 } }),
        adjustmentRecord({ response: "80", methodCells: { start_length: 90, steps: "-10-10+10", adjust_ms: 2 ** 53 - 1 } }),
    ];
    const natives = askNative(records.map((r) => "results " + [r.participant, r.trial, r.condition,
        ...k.fieldNames.map((name) => r.fields[name]), r.response, r.rtMs, r.time, r.seed, r.plan,
        r.plannedTrials, r.method, ...Object.values(r.methodCells)]
        .map((cell) => hex(String(cell))).join(" ")));
    records.forEach((record, i) => {
        const line = k.resultsLine(record);
        assert.equal(line, unhex(natives[i]));
        assert.ok(line.includes(",adjustment,"), line);
    });
});

test("resultsLine refuses an adjustment the session would never write", () => {
    const cases = [
        [{ response: "104" }, RangeError, /^response: start_length 90 and the steps make 103/],
        [{ response: "103.0" }, RangeError, /^response: /],
        [{ response: "400", methodCells: { start_length: 390, steps: "+10", adjust_ms: 1 } }, RangeError, /^response: /],
        [{ methodCells: { start_length: 90, steps: "+1+", adjust_ms: 1 } }, RangeError, /^steps: /],
        [{ methodCells: { start_length: 90, steps: "+0", adjust_ms: 1 } }, RangeError, /^steps: /],
        [{ methodCells: { start_length: 0, steps: "+103", adjust_ms: 1 } }, RangeError, /^start_length: /],
        [{ methodCells: { start_length: "9x", steps: "+13", adjust_ms: 1 } }, RangeError, /^start_length: /],
        [{ methodCells: { start_length: 90, steps: "+13" } }, TypeError, /adjust_ms/],
        [{ methodCells: { start_length: 90, steps: "+13", adjust_ms: 1, extra: 1 } }, TypeError, /extra/],
        [{ method: "quest" }, RangeError, /quest/],
        [{ method: "magnitude" }, TypeError, /no column of magnitude/],
    ];
    for (const [overrides, type, message] of cases) {
        assert.throws(() => k.resultsLine(adjustmentRecord(overrides)), (error) => error instanceof type && message.test(error.message),
            JSON.stringify(overrides));
    }
    assert.throws(() => k.resultsHeaderLine("quest"), RangeError);
});

test("adjustmentResponse: the final length and the cells kestrin-session records", () => {
    assert.deepEqual(k.adjustmentResponse(90, { length: 103, steps: "+10+1+1+1" }, 4120),
        { text: "103", value: 103, methodCells: { start_length: "90", steps: "+10+1+1+1", adjust_ms: "4120" } });
});
