// The session's trial order, built-in design and results lines in the web engine against the
// native engine's for the same inputs.
import assert from "node:assert/strict";
import { test } from "node:test";

import { askNative, hex, loadEngine, unhex } from "./native_reference.mjs";

const k = await loadEngine();

const kUint64Max = (1n << 64n) - 1n;

test("trialOrder equals kestrin-session's for each seed, given as a BigInt, a text or a Number", () => {
    const cases = [
        [16, 10, 0n], [16, 10, 1n], [4, 3, 42n], [1, 5, 7n], [2, 50, 123456789n], [1000, 1000, 5n],
        [16, 10, BigInt(Number.MAX_SAFE_INTEGER)], [16, 10, kUint64Max], [100, 20, kUint64Max - 12345n],
        [3, 400, 18446744073709551557n],
    ];
    const natives = askNative(cases.map(([count, repeats, seed]) => `order ${count} ${repeats} ${seed}`));
    cases.forEach(([count, repeats, seed], i) => {
        const expected = natives[i] === "" ? [] : natives[i].split(" ").map(Number);
        assert.equal(expected.length, count * repeats);
        const forms = [seed, seed.toString()];
        if (seed <= BigInt(Number.MAX_SAFE_INTEGER)) forms.push(Number(seed));
        for (const form of forms) {
            assert.deepEqual(k.trialOrder(count, repeats, form), expected, `${count} × ${repeats}, seed ${typeof form} ${seed}`);
        }
    });
});

test("trialOrder refuses a seed outside 0..2^64-1 and counts that are no whole numbers", () => {
    for (const seed of [-1n, kUint64Max + 1n, -1, 1.5, 2 ** 53, NaN, "-1", "1e3", "", " 1", "18446744073709551616", "0x10"]) {
        assert.throws(() => k.trialOrder(4, 2, seed), RangeError, `seed ${typeof seed} ${seed}`);
    }
    for (const seed of [null, undefined, {}, true]) {
        assert.throws(() => k.trialOrder(4, 2, seed), TypeError, `seed ${seed}`);
    }
    for (const [count, repeats] of [[-1, 2], [2, -1], [1.5, 2], [2, NaN], [1 << 13, 1 << 13], [0, 3], [7, 0]]) {
        assert.throws(() => k.trialOrder(count, repeats, 1n), RangeError, `${count} × ${repeats}`);
    }
});

const rowsOf = (line) =>
    line.split(" ").slice(1).map((row) => {
        const values = row.split(",").map(Number);
        return Object.fromEntries(k.fieldNames.map((name, f) => [name, values[f]]));
    });

test("builtinPlan: kestrin-session's built-in design, in condition order", () => {
    const [native] = askNative(["builtin"]);
    const rows = k.builtinPlan();
    assert.deepEqual(rows, rowsOf(native));
    assert.equal(rows.length, 16);
    assert.deepEqual(rows.map((row) => [row.FigureKind, row.FinAngle]).slice(0, 5),
        [[0, 15], [0, 30], [0, 45], [0, 60], [1, 15]]);
    const [identity] = askNative(["identity"]);
    assert.equal(k.builtinPlanName, unhex(identity));
    assert.match(k.builtinPlanName, /^builtin:[0-9a-f]{64}$/);
});

test("resultsHeaderLine and resultsLine: kestrin-session's lines", () => {
    const [header] = askNative(["header"]);
    assert.equal(k.resultsHeaderLine(), unhex(header));
    assert.ok(k.resultsHeaderLine().endsWith(",seed,plan,planned_trials,method\n"));

    const plan = k.readPlan("FinAngle,FigureKind,ShaftLength\n-45,3,$7FFFFFFF\n");
    const records = [
        { participant: "p01", trial: 1, condition: 2, fields: k.builtinPlan()[1], response: "120", rtMs: 1532,
            time: "2026-12-16T09:05:03+09:00", seed: 42n, plan: "builtin", plannedTrials: 32 },
        { participant: "山田", trial: 1000000, condition: 1, fields: plan[0], response: "95.5", rtMs: 3,
            time: "2026-12-16T09:05:03-03:30", seed: kUint64Max, plan: "a".repeat(64), plannedTrials: 1000000 },
        { participant: "a-b_c", trial: 1, condition: 1, fields: k.defaults, response: "0.000", rtMs: 2 ** 53 - 1,
            time: "2026-12-16T09:05:03+00:00", seed: "18446744073709551615", plan: `builtin:${"0".repeat(64)}`,
            plannedTrials: 1 },
        { participant: "Ｐ０１", trial: 3, condition: 3, fields: { ...k.defaults, FinGrey: -2147483648 }, response: "120",
            rtMs: 0, time: "2026-12-16T09:05:03+14:00", seed: 9007199254740991, plan: k.builtinPlanName, plannedTrials: 3 },
    ];
    const natives = askNative(records.map((r) => "results " + [r.participant, r.trial, r.condition,
        ...k.fieldNames.map((name) => r.fields[name]), r.response, r.rtMs, r.time, r.seed, r.plan,
        r.plannedTrials]
        .map((cell) => hex(String(cell))).join(" ")));
    records.forEach((record, i) => {
        assert.equal(k.resultsLine(record), unhex(natives[i]), JSON.stringify(record, (_, v) => typeof v === "bigint" ? `${v}` : v));
    });
});

test("resultsLine refuses a record with a missing, unknown or non-integer field", () => {
    const record = { participant: "p", trial: 1, condition: 1, fields: k.defaults, response: "1", rtMs: 1,
        time: "2026-12-16T09:05:03+09:00", seed: 1n, plan: "builtin", plannedTrials: 2 };
    assert.ok(k.resultsLine(record).startsWith("p,1,1,150,"));
    const { FinAngle, ...withoutAngle } = k.defaults;
    assert.throws(() => k.resultsLine({ ...record, fields: withoutAngle }), { name: "TypeError", message: /'FinAngle'/ });
    assert.throws(() => k.resultsLine({ ...record, fields: { ...k.defaults, Foo: 1 } }), { name: "TypeError", message: /'Foo'/ });
    assert.throws(() => k.resultsLine({ ...record, fields: { ...k.defaults, FinAngle: 2 ** 31 } }), RangeError);
    assert.throws(() => k.resultsLine({ ...record, fields: { ...k.defaults, FinAngle: "30" } }), RangeError);
    assert.throws(() => k.resultsLine({ ...record, rtMs: 1.5 }), RangeError);
    assert.throws(() => k.resultsLine({ ...record, trial: -1 }), RangeError);
    assert.throws(() => k.resultsLine({ ...record, seed: -1n }), RangeError);
    assert.throws(() => k.resultsLine({ ...record, response: 120 }), TypeError);
});
