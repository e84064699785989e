// The engine's API at its edges, from node: what the native programs refuse is refused here with
// their words, JavaScript's own odd values (lone surrogates, objects that are not plain, getters,
// proxies) are refused by name, and running out of memory is a RangeError, never a bare number.
import assert from "node:assert/strict";
import { test } from "node:test";

import { loadEngine } from "./native_reference.mjs";

const k = await loadEngine();
const white = k.drawTest();

test("field objects: own enumerable data properties of a plain object only, each refusal naming it", () => {
    const cases = [
        [Object.create({ FinAngle: 45 }), TypeError, /plain object, not an object that inherits from another/],
        [[45], TypeError, /plain object, not an Array/],
        [new Map([["FinAngle", 45]]), TypeError, /not a Map/],
        [new Proxy({}, { get: () => 45 }), TypeError, /not a Proxy/],
        [new Proxy({ FinAngle: 45 }, {}), TypeError, /not a Proxy/],
        [{ get FinAngle() { return 45; } }, TypeError, /'FinAngle' is a getter/],
        [{ Foo: undefined }, TypeError, /unknown field 'Foo'/, "Foo"],
        [{ Foo: 1 }, TypeError, /unknown field 'Foo'/, "Foo"],
        [{ FinAngle: true }, TypeError, /'FinAngle' must be a number or a text/, "FinAngle"],
        [{ FinAngle: 2 ** 31 }, RangeError, /32-bit/, "FinAngle"],
        [{ FinAngle: "4\ud8005" }, RangeError, /lone UTF-16 surrogate \(U\+D800 at character 2\)/, "FinAngle"],
        [{ FigureKind: 7 }, RangeError, /FigureKind/, "FigureKind"],
    ];
    for (const [fields, type, message, field] of cases) {
        for (const draw of [() => k.drawTest(fields), () => k.bmp(fields)]) {
            assert.throws(draw, (error) => error instanceof type && message.test(error.message) && error.field === field,
                `${message}`);
        }
    }
    assert.deepEqual(k.drawTest({ FinAngle: undefined }), white);
    assert.deepEqual(k.drawTest(Object.assign(Object.create(null), { FinAngle: 30 })), k.drawTest({ FinAngle: 30 }));
});

test("a proxy or getter calling the engine again leaves nothing in the outer drawing", () => {
    const expected = k.drawTest({ FinAngle: 30 });
    const reentering = new Proxy({ FinAngle: 30 }, {
        getOwnPropertyDescriptor(target, name) {
            k.drawTest({ FinLength: 99, PairGap: 77 });
            return Reflect.getOwnPropertyDescriptor(target, name);
        },
    });
    assert.throws(() => k.drawTest(reentering), TypeError);
    assert.deepEqual(k.drawTest({ FinAngle: 30 }), expected);
    const getter = { FinAngle: 30, get into() { k.drawTest({ FinLength: 99 }); return undefined; } };
    assert.throws(() => k.drawTest({ FinAngle: 30 }, getter), TypeError);
    assert.deepEqual(k.drawTest({ FinAngle: 30 }), expected);
});

test("options are checked alike for every drawing", () => {
    for (const call of [(o) => k.bmp({}, o), (o) => k.drawTest({}, o), (o) => k.drawComparison({}, o)]) {
        assert.throws(() => call(null), { name: "TypeError", message: "the options must be an object, not null" });
        assert.throws(() => call(5), TypeError);
        assert.throws(() => call({ colour: 1 }), { name: "TypeError", message: /unknown option 'colour'/ });
    }
    assert.throws(() => k.bmp({}, { comparison: "false" }), { name: "TypeError", message: /comparison must be true or false/ });
    assert.deepEqual(k.bmp({}, { comparison: false }), k.bmp({}));
});

test("messages show a NUL as \\0 and a long text by its first 40 characters and its length", () => {
    assert.throws(() => k.parseInteger("45\0"), { message: "'45\\0' は整数ではありません." });
    const long = "7".repeat(39) + "山x" + "9".repeat(1000);
    assert.throws(() => k.parseInteger(long), { message: `'${"7".repeat(39)}山…（1041 文字）' は整数ではありません.` });
    assert.throws(() => k.readPlan(`FinAngle\n${long}\n`), { message: `'${"7".repeat(39)}山…（1041 文字）' は整数ではありません (plan: line 2, column 1)` });
    assert.throws(() => k.readPlan("FinAngle,Fo\0o\n1,2\n"), { message: "plan: line 1, column 2: unknown field 'Fo\\0o'" });
    assert.throws(() => k.drawTest({ ["F".repeat(50)]: 1 }), { message: `unknown field '${"F".repeat(40)}… (50 characters)'` });
    // Ordinary texts are quoted as they are.
    assert.throws(() => k.parseInteger("x".repeat(40)), { message: `'${"x".repeat(40)}' は整数ではありません.` });
});

test("lone surrogates are refused in IDs, plans and texts", () => {
    assert.deepEqual(k.checkParticipant("A\ud840B"), { ok: false, problem: "notUtf8", character: null, maxBytes: 200 });
    assert.equal(k.checkParticipant("A\ud840\udc42B").ok, true);
    assert.throws(() => k.readPlan("FinAngle\n\udc0045\n"), { name: "RangeError", message: /lone UTF-16 surrogate \(U\+DC00 at character 10\)/ });
    assert.throws(() => k.parseInteger("1\ud800"), RangeError);
    assert.throws(() => k.parseAnswer("1\ud800"), RangeError);
});

test("readPlan refuses a header without rows as the native readers do", () => {
    assert.throws(() => k.readPlan("FinAngle\n"), { name: "Error", message: "plan: the plan has no data rows" });
    assert.throws(() => k.readPlan("FinAngle\r\n\r\n", "a.csv"), { message: "a.csv: the plan has no data rows" });
});

test("trialOrder takes the session's bounds and words", () => {
    const cases = [
        [4, 0, "--repeats: '0' is not a whole number from 1 to 1000"],
        [4, 1001, "--repeats: '1001' is not a whole number from 1 to 1000"],
        [4, 10_000, "--repeats: '10000' is not a whole number from 1 to 1000"],
        [4, 1.5, "--repeats: '1.5' is not a whole number from 1 to 1000"],
        [4, NaN, "--repeats: 'NaN' is not a whole number from 1 to 1000"],
        [1001, 1000, "1001 conditions × 1000 repeats make 1001000 trials, more than a session may have (1000000)"],
        [0, 2, "the number of conditions must be a whole number from 1 up, not 0"],
    ];
    for (const [conditions, repeats, message] of cases) {
        assert.throws(() => k.trialOrder(conditions, repeats, 1), { name: "RangeError", message }, message);
    }
    assert.equal(k.trialOrder(1000, 1000, 1).length, 1_000_000);
    assert.throws(() => k.trialOrder("4", 2, 1), TypeError);
});

test("resultsLine takes only what kestrin-session writes", () => {
    const record = { participant: "p", trial: 1, condition: 1, fields: k.defaults, response: "120", rtMs: 5,
        time: "2026-12-17T10:00:00+09:00", seed: 1n, plan: k.builtinPlanName, plannedTrials: 8 };
    assert.ok(k.resultsLine(record).startsWith("p,1,1,"));
    const refused = [
        [{ response: "=1+1" }, /^response: '=1\+1'/], [{ response: "０１２０" }, /^response/],
        [{ condition: 0 }, /^condition: 0/], [{ condition: 9 }, /^condition: 9/],
        [{ trial: 0 }, /^trial: 0/], [{ trial: 9 }, /^trial: 9/],
        [{ plannedTrials: 0 }, /^plannedTrials: 0/], [{ plannedTrials: 1_000_001, trial: 1 }, /^plannedTrials/],
        [{ plan: "x,y" }, /^plan: 'x,y'/], [{ plan: "A".repeat(64) }, /^plan/],
        [{ participant: '=HYPERLINK("x")' }, /^participant/], [{ participant: "a,b" }, /^participant/],
        [{ participant: "-2-3" }, /^participant/], [{ time: "yesterday" }, /^time/], [{ rtMs: -1 }, /^rtMs/],
    ];
    for (const [change, message] of refused) {
        assert.throws(() => k.resultsLine({ ...record, ...change }), { name: "RangeError", message }, JSON.stringify(change));
    }
    assert.throws(() => k.resultsLine({ ...record, extra: 1 }), TypeError);
    assert.throws(() => k.resultsLine(new Proxy(record, {})), TypeError);
});

test("IDs a spreadsheet reads as formulas are refused", () => {
    for (const id of ["=1+1", "+49", "-2-3", "@x"]) {
        assert.deepEqual(k.checkParticipant(id), { ok: false, problem: "formulaStart", character: id[0], maxBytes: 200 });
    }
    assert.equal(k.checkParticipant("a-2").ok, true);
});

test("a plan too large for the engine's memory is a RangeError naming it, and the engine goes on", { timeout: 600_000 }, () => {
    const cell = "山".repeat(2 ** 28);
    assert.throws(() => k.readPlan(`FinAngle\n${cell}\n`, "huge.csv"), { name: "RangeError", message: /^huge\.csv: too large to read into memory/ });
    assert.deepEqual(k.drawTest(), white);
    assert.equal(k.readPlan("FinAngle\n1\n").length, 1);
});
