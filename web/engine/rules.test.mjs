// The window's integer rule, the session's answer and participant-ID rules and the plan rules of
// --plan, in the web engine against the native engine's answers for the same texts.
import assert from "node:assert/strict";
import { test } from "node:test";

import { askNative, hex, loadEngine, unhex } from "./native_reference.mjs";

const k = await loadEngine();

test("parseInteger: the window's integer rule and message", () => {
    const texts = ["0", "42", "-42", "+42", "  7", "\t7", "7 ", "$1F", "$1f", "x10", "X10", "0x10", "0X7FFFFFFF",
        "$FFFFFFFF", "$80000000", "$100000000", "2147483647", "2147483648", "-2147483648", "-2147483649",
        "", " ", "-", "$", "0x", "abc", "1.5", "1e3", "１２", "٣", "00012", "-0", "- 1", "0x-1"];
    const natives = askNative(texts.map((text) => `integer ${hex(text)}`));
    texts.forEach((text, i) => {
        const [kind, detail] = natives[i].split(" ");
        if (kind === "value") {
            assert.equal(k.parseInteger(text), Number(detail), JSON.stringify(text));
        } else {
            assert.throws(() => k.parseInteger(text), { name: "Error", message: unhex(detail) }, JSON.stringify(text));
        }
    });
    assert.equal(k.parseInteger("$1F"), 31);
    assert.throws(() => k.parseInteger("abc"), { message: "'abc' は整数ではありません." });
});

test("parseAnswer: the session's answer rules, full-width digits too, to the same double", () => {
    const texts = ["120", "０１２０", "95.50", "95.", ".5", "．５", "0", "000", "0.0", "　12　", " 12\t", "1e3", "-1",
        "+1", "1,000", "", "　", ".", "1..2", "１２．５", "3.14159265358979323846264338327950288",
        "123456789012345678901234567890.5", "0.1", "0.30000000000000004", "12a", "١٢",
        // Out of a double's range: an overflow and an underflow to zero are refused, a subnormal kept.
        "9".repeat(400), "1" + "0".repeat(308), "0." + "0".repeat(400) + "1", "0." + "0".repeat(320) + "1"];
    const natives = askNative(texts.map((text) => `answer ${hex(text)}`));
    texts.forEach((text, i) => {
        const words = natives[i].split(" ");
        const answer = k.parseAnswer(text);
        if (words[0] === "refused") {
            assert.equal(answer, null, JSON.stringify(text));
            return;
        }
        const bits = new DataView(new ArrayBuffer(8));
        bits.setFloat64(0, answer.value);
        assert.deepEqual([answer.text, bits.getBigUint64(0).toString(16).padStart(16, "0")],
            [unhex(words[1]), words[2]], JSON.stringify(text));
    });
    assert.deepEqual(k.parseAnswer("０１２０．５０"), { text: "120.50", value: 120.5 });
    assert.equal(k.parseAnswer("-3"), null);
});

test("checkParticipant: the session's ID rule", () => {
    const problems = ["none", "empty", "notUtf8", "pathSeparator", "blank", "control", "notAllowed",
        "tooLong", "formulaStart"];
    const ids = ["p01", "P-01_a", "山田太郎", "ｐ０１", "Ωμέγα", "", "a/b", "a\\b", "a b", "a\u3000b", "a\u00a0b",
        "a\tb", "a\u0001", "a\u007f", "a\u0085", "a.b", "..", "a:b", "a*b", "😀", "a\u200bb",
        "a".repeat(200), "a".repeat(201), "山".repeat(67), "-a", "=a", "+a", "@a", "a-", "-", "-/"];
    const natives = askNative(ids.map((id) => `participant ${hex(id)}`));
    ids.forEach((id, i) => {
        const [problem, codePoint] = natives[i].split(" ").map(Number);
        const check = k.checkParticipant(id);
        assert.deepEqual(check, {
            ok: problem === 0,
            problem: problems[problem],
            character: problem <= 2 || problems[problem] === "tooLong" ? null : String.fromCodePoint(codePoint),
            maxBytes: 200,
        }, JSON.stringify(id));
    });
    assert.deepEqual(k.checkParticipant("a/b"),
        { ok: false, problem: "pathSeparator", character: "/", maxBytes: 200 });
});

test("readPlan: the rows of --plan, every field as drawn, or the message with line and column", () => {
    const plans = [
        "FinAngle,FigureKind\n15,0\n30,1\n45,$2\n",
        "\ufeffShaftLength;x\n",
        "\ufeffShaftLength\r\n100\r\n\r\n 200\r\n",
        "file,FinLength,sha256,FinLength_deg\na.bmp,10,abc,1.5\n\"b,c.bmp\",\"2\"\"0\",,\n",
        "FinLength\n",
        "",
        "\n\n",
        "Foo\n1\n",
        "FinLength,FinLength\n1,2\n",
        "FinLength,PairGap\n1\n",
        "FinLength\n1\nabc\n",
        "FigureKind\n4\n",
        "ComparisonLength\nabc\n",
        "FinLength\n\"1\n",
        "FinLength\n1\"2\n",
        "FinLength\n\"1\"2\n",
        "ComparisonHeight,FinGrey\n\"a\nb\",1\n",
        "FigureKind,FinAngle\n0..1,\"15,30\"\n",
        "FinAngle\n1..9:0\n",
        "FinAngle\n\"10,x\"\n",
    ];
    const natives = askNative(plans.map((plan) => `plan ${hex(plan)} ${hex("plan.csv")}`));
    plans.forEach((plan, i) => {
        const [kind, detail = ""] = natives[i].split(" ", 2);
        if (kind === "error") {
            assert.throws(() => k.readPlan(plan, "plan.csv"), { name: "Error", message: unhex(detail) }, JSON.stringify(plan));
            return;
        }
        const rows = natives[i].split(" ").slice(1).map((row) => {
            const values = row.split(",").map(Number);
            return Object.fromEntries(k.fieldNames.map((name, f) => [name, values[f]]));
        });
        assert.deepEqual(k.readPlan(plan, "plan.csv"), rows, JSON.stringify(plan));
    });
    assert.deepEqual(k.readPlan("FinAngle\n$F\n").map((row) => row.FinAngle), [15]);
    assert.throws(() => k.readPlan("FinLength\n1\nabc\n"), { message: "'abc' は整数ではありません (plan: line 3, column 1)", line: 3, column: 1 });
    assert.throws(() => k.readPlan("PairGap,Foo\n"), { message: "plan: line 1, column 2: unknown field 'Foo'", line: 1, column: 2 });
    assert.throws(() => k.readPlan("PairGap\n1\n\"2\n"), { line: 3, column: 1 });
    assert.throws(() => k.readPlan(""), (error) => !("line" in error) && !("column" in error));
});

test("readPlan: a cell's range or list stands for the rows it spells out, as a session reads it", () => {
    const swept = "ShaftLength,FinAngle,ComparisonLength\n150,\"30,45\",85..127:3\n";
    const spelledOut = "ShaftLength,FinAngle,ComparisonLength\n" + [30, 45].map((angle) =>
        Array.from({ length: 15 }, (_, level) => `150,${angle},${85 + 3 * level}\n`).join("")).join("");
    const conditions = k.readPlan(swept);
    assert.equal(conditions.length, 30);
    assert.deepEqual(conditions, k.readPlan(spelledOut));
    assert.deepEqual(k.constantOrder(conditions, 2, "5"), k.constantOrder(k.readPlan(spelledOut), 2, "5"));
    assert.throws(() => k.readPlan("FinAngle,ComparisonLength\n30,127..85\n"),
        { message: "the range 127..85 is empty: its end is below its start (plan: line 2, column 2)", line: 2, column: 2 });
    assert.throws(() => k.readPlan("ShaftLength,FinLength\n1..1001,1..1000\n"),
        { message: "plan: line 2: with its ranges and lists the plan comes to more than 1000000 conditions", line: 2 });
});

test("texts of the wrong type are TypeErrors", () => {
    for (const call of [() => k.parseInteger(5), () => k.parseAnswer(null), () => k.checkParticipant(1),
        () => k.readPlan(undefined)]) {
        assert.throws(call, TypeError);
    }
});
