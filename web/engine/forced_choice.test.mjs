// The forced-choice methods in the engine against the native core: the constant-stimuli order
// and the staircases' trials and marks are SessionRun's for the same plan, seed and answers
// (through the native reference's sessions), a staircase run resumed from its rows stands where
// the unbroken one stood and refuses rows that are not its trials, and the psychometric fit
// recovers a known curve and refuses what it cannot take.
import assert from "node:assert/strict";
import { test } from "node:test";

import { normalCdf } from "../jspsych/src/simulated_observer.mjs";
import { askNative, hex, loadEngine, seededRandom, unhex } from "./native_reference.mjs";

const k = await loadEngine();

function nativeRows(method, plan, repeats, seed, reversals, trials, answers) {
    const [file] = askNative([`session ${method} ${plan === null ? "builtin" : hex(plan)} ${repeats} ${seed} ${reversals} ${trials} ${answers || "-"}`]);
    const [header, ...lines] = unhex(file).trimEnd().split("\n");
    const names = header.split(",");
    return lines.map((line) => Object.fromEntries(line.split(",").map((cell, i) => [names[i], cell])));
}

const plan = "FinAngle,ComparisonLength\n30,80\n30,95\n30,110\n60,90\n60,120\n";

test("constantOrder is the native session's order of plan rows, grouped as the summary groups them", () => {
    for (const [repeats, seed] of [[1, "0"], [3, "77"], [2, "18446744073709551615"]]) {
        const conditions = k.readPlan(plan);
        const order = k.constantOrder(conditions, repeats, seed);
        const rows = nativeRows("constant", plan, repeats, seed, 1, 1, "1".repeat(conditions.length * repeats));
        assert.deepEqual(order.map((trial) => trial.row + 1), rows.map((row) => Number(row.condition)));
        assert.deepEqual(order.map((trial) => trial.row), k.trialOrder(conditions.length, repeats, seed));
        for (const trial of order) {
            assert.equal(trial.condition, conditions[trial.row].FinAngle === 30 ? 0 : 1);
            assert.equal(trial.level, trial.condition === 0 ? trial.row : trial.row - 3);
        }
    }
    assert.throws(() => k.constantOrder(k.readPlan(plan), 0, 1), RangeError);
    assert.throws(() => k.constantOrder(k.readPlan(plan), 1001, 1), RangeError);
    assert.throws(() => k.constantOrder(k.readPlan(plan), 1, -1), RangeError);
});

// Runs the engine's staircases with answers, as the session's rows record them.
function engineRun(shaftLengths, seed, reversals, staircaseTrials, answers, rows = []) {
    const run = k.staircaseRun({ shaftLengths, seed, reversals, staircaseTrials, rows });
    const made = [...rows];
    for (const answer of answers) {
        const next = run.next();
        if (next === null) break;
        const mark = run.answer(answer === "1");
        made.push({ ...next, longer: answer === "1", ...mark });
    }
    return { run, rows: made };
}

test("staircase runs give SessionRun's trials and marks for the same seed and answers", () => {
    const random = seededRandom(26);
    for (const [seed, reversals, trials] of [["7", 3, 4], ["123456789", 12, 60], ["0", 2, 30]]) {
        const answers = Array.from({ length: 400 }, () => (random() < 0.5 ? "1" : "0")).join("");
        const native = nativeRows("staircase", null, 1, seed, reversals, trials, answers);
        const shaftLengths = k.builtinPlan().map((fields) => fields.ShaftLength);
        const { run, rows } = engineRun(shaftLengths, seed, reversals, trials, answers);
        assert.equal(rows.length, native.length, `seed ${seed}: as many trials`);
        assert.equal(run.maxTrialCount, Number(native[0].planned_trials));
        assert.equal(run.finished, native.length < answers.length);
        for (const [index, row] of rows.entries()) {
            const want = native[index];
            assert.deepEqual(
                [row.condition + 1, row.length, row.staircase, row.reversal ? 1 : 0, row.step],
                [Number(want.condition), Number(want.ComparisonLength), Number(want.staircase), Number(want.reversal), Number(want.step)],
                `seed ${seed}, trial ${index + 1}`,
            );
        }
        run.dispose();
    }
});

test("a run resumed from its rows stands where the unbroken run stood; rows of another run are refused", () => {
    const shaftLengths = [150, 120, 180];
    const answers = "1101001011010011101001";
    const whole = engineRun(shaftLengths, 99, 6, 20, answers);
    const cut = engineRun(shaftLengths, 99, 6, 20, answers.slice(0, 9));
    const resumed = engineRun(shaftLengths, 99, 6, 20, answers.slice(9), cut.rows);
    assert.deepEqual(resumed.rows, whole.rows);
    assert.deepEqual(resumed.run.next(), whole.run.next());
    // Another seed, another stop, a changed answer: the first row that differs is named.
    assert.throws(() => k.staircaseRun({ shaftLengths, seed: 98, reversals: 6, staircaseTrials: 20, rows: cut.rows }), /trial/);
    const changed = cut.rows.map((row, index) => (index === 4 ? { ...row, longer: !row.longer } : row));
    assert.throws(() => k.staircaseRun({ shaftLengths, seed: 99, reversals: 6, staircaseTrials: 20, rows: changed }), /trial/);
    assert.throws(() => k.staircaseRun({ shaftLengths, seed: 99, reversals: 0 }), RangeError);
    assert.throws(() => k.staircaseRun({ shaftLengths, seed: 99, staircaseTrials: 10001 }), RangeError);
    assert.throws(() => k.staircaseRun({ shaftLengths, seed: 99, repeats: 2 }), TypeError);
    const done = engineRun([150], 5, 1, 1, "1111");
    assert.equal(done.run.finished, true);
    assert.equal(done.run.next(), null);
    assert.throws(() => done.run.answer(true), RangeError);
    done.run.dispose();
    assert.throws(() => done.run.next(), /disposed/);
});

test("fitPsychometric recovers a noiseless cumulative normal and refuses what no fit takes", () => {
    const pse = 104;
    const sd = 6;
    // Proportions of a cumulative normal with many trials: the fit's PSE and SD are the curve's.
    const points = [86, 92, 98, 104, 110, 116, 122].map((level) => {
        const total = 100000;
        return { level, longer: Math.round(total * normalCdf((level - pse) / sd)), total };
    });
    const fit = k.fitPsychometric(points, { bootstrap: 200, seed: 3 });
    assert.equal(fit.status, "ok");
    assert.ok(Math.abs(fit.pse - pse) < 0.05, `pse ${fit.pse}`);
    assert.ok(Math.abs(fit.sd - sd) < 0.2, `sd ${fit.sd}`);
    assert.ok(fit.pseCi[0] < fit.pse && fit.pse < fit.pseCi[1]);
    assert.deepEqual(k.fitPsychometric(points, { bootstrap: 200, seed: 3 }), fit, "a seed gives the same intervals");
    assert.equal(k.fitPsychometric([{ level: 100, longer: 3, total: 6 }]).status, "one level");
    assert.equal(k.fitPsychometric([{ level: 90, longer: 4, total: 4 }, { level: 110, longer: 4, total: 4 }]).status, "all longer");
    assert.throws(() => k.fitPsychometric([{ level: 90, longer: 5, total: 4 }]), RangeError);
    assert.throws(() => k.fitPsychometric(points, { lapse: 0.5 }), RangeError);
    assert.throws(() => k.fitPsychometric(points, { lapses: 0 }), TypeError);
});

test("fitPsychometric of a staircase's trials runs its staircases again, as the native summary does", () => {
    // A staircase session's trials by the engine's run, answered by a seeded observer.
    const run = k.staircaseRun({ shaftLengths: [150], seed: 3 });
    const observer = seededRandom(4);
    const tally = new Map();
    const courses = [null, null];
    while (!run.finished) {
        const { staircase, length } = run.next();
        courses[staircase - 1] ??= { start: length, trials: 0 };
        courses[staircase - 1].trials++;
        const longer = observer() < normalCdf((length - 158) / 8);
        run.answer(longer);
        const point = tally.get(length) ?? { level: length, longer: 0, total: 0 };
        point.total++;
        point.longer += longer ? 1 : 0;
        tally.set(length, point);
    }
    run.dispose();
    const points = [...tally.values()];
    const fixed = k.fitPsychometric(points, { seed: 1 });
    const rerun = k.fitPsychometric(points, { seed: 1, staircases: courses });
    assert.equal(rerun.pse, fixed.pse, "the same fit");
    assert.equal(rerun.sd, fixed.sd);
    assert.notDeepEqual(rerun.pseCi, fixed.pseCi, "another interval");
    assert.deepEqual(k.fitPsychometric(points, { seed: 1, staircases: courses }), rerun, "a seed gives the same intervals");
    // The native fit of the same trials and staircases, up to the rounding of the platforms' erfc,
    // exp and log.
    const [native] = askNative([`fit 1 ${courses.map((c) => `${c.start}:${c.trials}`).join(",")} ${points.map((p) => `${p.level}:${p.longer}:${p.total}`).join(",")}`]);
    const ours = [rerun.pse, ...rerun.pseCi, rerun.sd];
    native.split(" ").map(Number).forEach((value, i) =>
        assert.ok(Math.abs(value - ours[i]) <= 1e-9 * Math.abs(value), `${value} natively, ${ours[i]} in the engine`));
    const trials = courses[0].trials + courses[1].trials;
    for (const [staircases, error, message] of [
        [[{ start: 150, trials: trials - 1 }], RangeError, `the staircases run ${trials - 1} trials where the points count ${trials}`],
        [[{ start: 400, trials }], RangeError, "staircase 1: start must be a whole number from 1 to 399, not 400"],
        [[{ start: 150, trials: 0 }, { start: 150, trials }], RangeError, "staircase 1: trials must be 1 or more"],
        [{ start: 150, trials }, TypeError, "staircases must be an array of { start, trials }, not "],
    ]) {
        assert.throws(() => k.fitPsychometric(points, { staircases }), (thrown) => thrown instanceof error && thrown.message.startsWith(message),
            JSON.stringify(staircases));
    }
});

test("the method table names the forced-choice methods' instructions and keys", () => {
    for (const name of ["constant", "staircase"]) {
        const method = k.methods.find((row) => row.name === name);
        assert.match(method.englishInstruction, /→/);
        assert.match(method.japaneseInstruction, /←/);
        assert.match(method.keys, /Right arrow: comparison longer/);
    }
    assert.deepEqual(k.methods.find((row) => row.name === "staircase").columns.map((column) => column.name), ["staircase", "reversal", "step"]);
});

test("resultsLine writes the native session's forced-choice lines and refuses rows its reader refuses", () => {
    const [file] = askNative([`session staircase ${hex(plan)} 1 3 2 3 1101`]);
    const [header, ...lines] = unhex(file).split("\n").filter(Boolean);
    assert.equal(k.resultsHeaderLine("staircase"), header + "\n");
    const names = header.split(",");
    const recordOf = (line, change = {}) => {
        const row = Object.fromEntries(line.split(",").map((cell, i) => [names[i], cell]));
        return {
            participant: row.participant, trial: Number(row.trial), condition: Number(row.condition),
            fields: Object.fromEntries(k.fieldNames.map((name) => [name, Number(row[name])])),
            response: row.response, rtMs: Number(row.rt_ms), time: row.time, seed: row.seed, plan: row.plan,
            plannedTrials: Number(row.planned_trials), method: "staircase",
            methodCells: { staircase: row.staircase, reversal: row.reversal, step: row.step }, ...change,
        };
    };
    for (const line of lines) assert.equal(k.resultsLine(recordOf(line)), line + "\n");
    for (const [change, message] of [
        [{ response: "2" }, /^response: /],
        [{ methodCells: { staircase: 3, reversal: 0, step: 8 } }, /^staircase: /],
        [{ methodCells: { staircase: 1, reversal: 2, step: 8 } }, /^reversal: /],
        [{ methodCells: { staircase: 1, reversal: 0, step: 0 } }, /^step: /],
        [{ method: "constant", methodCells: {} }, null],
    ]) {
        if (message === null) assert.doesNotThrow(() => k.resultsLine(recordOf(lines[0], change)));
        else assert.throws(() => k.resultsLine(recordOf(lines[0], change)), (error) => error instanceof RangeError && message.test(error.message), JSON.stringify(change));
    }
});
