// The engine's JavaScript API (declared in kestrin6.d.ts), appended to emscripten's module
// factory createKestrin6Engine. Every rule runs in the engine; this side checks only what
// JavaScript's types leave open (a number that is no 32-bit integer, a value of the wrong type)
// and turns the engine's statuses into errors.

const kOk = 0;
const kUnknownField = 1;
const kOutOfRange = 2;
const kNotAnInteger = 3;

const kInt32Min = -2147483648;
const kInt32Max = 2147483647;
const kUint64Max = (1n << 64n) - 1n;
// Trial orders are built in 32-bit wasm memory; no session comes near this many trials.
const kMaxTrials = 1 << 24;

function engineError(engine, status) {
    const message = engine.lastErrorMessage();
    const field = engine.lastErrorField();
    let error;
    if (status === kUnknownField) {
        error = new TypeError(message);
    } else if (status === kOutOfRange) {
        error = new RangeError(message);
    } else {
        error = new Error(message);
    }
    if (field) error.field = field;
    return error;
}

function checkInt32(value, what) {
    if (!Number.isInteger(value) || value < kInt32Min || value > kInt32Max) {
        throw new RangeError(`${what} must be a 32-bit integer, not ${value}`);
    }
}

function checkCount(value, what) {
    if (!Number.isSafeInteger(value) || value < 0) {
        throw new RangeError(`${what} must be a whole number from 0 up, not ${value}`);
    }
}

// The seed as decimal digits: a BigInt, a decimal text or a safe-integer Number, 0 to 2^64-1.
function seedDigits(seed) {
    if (typeof seed === "bigint") {
        if (seed < 0n || seed > kUint64Max) {
            throw new RangeError(`the seed ${seed} is outside 0 to 2^64-1`);
        }
        return seed.toString();
    }
    if (typeof seed === "number") {
        if (!Number.isSafeInteger(seed) || seed < 0) {
            throw new RangeError(
                `the seed ${seed} is no safe integer from 0 up; give a larger seed as a BigInt or a text`,
            );
        }
        return seed.toString();
    }
    if (typeof seed === "string") return seed;
    throw new TypeError(`the seed must be a BigInt, a decimal text or a Number, not ${typeof seed}`);
}

function setFields(engine, fields) {
    engine.resetFields();
    if (fields === undefined || fields === null) return;
    if (typeof fields !== "object") {
        throw new TypeError(`the fields must be an object of field names, not ${typeof fields}`);
    }
    for (const [name, value] of Object.entries(fields)) {
        if (value === undefined) continue;
        let status;
        if (typeof value === "number") {
            checkInt32(value, name);
            status = engine.setFieldNumber(name, value);
        } else if (typeof value === "string") {
            status = engine.setFieldText(name, value);
        } else {
            throw new TypeError(`the field '${name}' must be a number or a text, not ${typeof value}`);
        }
        if (status !== kOk) throw engineError(engine, status);
    }
}

function checkFieldObject(fieldNames, fields) {
    if (fields === null || typeof fields !== "object") {
        throw new TypeError("the record's fields must be an object of the field names");
    }
    for (const name of Object.keys(fields)) {
        if (!fieldNames.includes(name)) throw new TypeError(`unknown field '${name}'`);
    }
    return fieldNames.map((name) => {
        const value = fields[name];
        if (value === undefined) throw new TypeError(`the record has no field '${name}'`);
        checkInt32(value, name);
        return value;
    });
}

function checkText(value, what) {
    if (typeof value !== "string") throw new TypeError(`${what} must be a text, not ${typeof value}`);
    return value;
}

function api(engine) {
    const fieldNames = Object.freeze(engine.fieldNames());
    const defaults = Object.freeze(engine.defaults());

    // The engine's bytes of its last drawing or file, copied out of its memory at once.
    const handedOverBytes = (ArrayType) => {
        const view = engine.handedOver();
        return new ArrayType(view.buffer, view.byteOffset, view.byteLength).slice();
    };
    const draw = (fields, comparison) => {
        setFields(engine, fields);
        const status = engine.drawRgba(comparison);
        if (status !== kOk) throw engineError(engine, status);
        return { width: 400, height: 400, data: handedOverBytes(Uint8ClampedArray) };
    };

    return Object.freeze({
        fieldNames,
        defaults,
        builtinPlanName: engine.builtinPlanName(),
        drawTest: (fields) => draw(fields, false),
        drawComparison: (fields) => draw(fields, true),
        bmp(fields, { comparison = false } = {}) {
            setFields(engine, fields);
            const status = engine.drawBmp(Boolean(comparison));
            if (status !== kOk) throw engineError(engine, status);
            return handedOverBytes(Uint8Array);
        },
        parseInteger(text) {
            const value = engine.parseInteger(checkText(text, "the text"));
            if (value === null) throw engineError(engine, kNotAnInteger);
            return value;
        },
        parseAnswer: (text) => engine.parseAnswer(checkText(text, "the answer")),
        checkParticipant: (id) => engine.checkParticipant(checkText(id, "the participant ID")),
        readPlan(csvText, source = "plan") {
            const rows = engine.readPlan(checkText(csvText, "the plan"), checkText(source, "the source"));
            if (rows === null) {
                const error = engineError(engine, kNotAnInteger);
                const { line, column } = engine.lastErrorPlace();
                if (line > 0) Object.assign(error, { line, column });
                throw error;
            }
            return rows;
        },
        builtinPlan: () => engine.builtinPlan(),
        trialOrder(conditionCount, repeats, seed) {
            checkCount(conditionCount, "the number of conditions");
            checkCount(repeats, "the number of repeats");
            if (conditionCount * repeats > kMaxTrials) {
                throw new RangeError(`${conditionCount} × ${repeats} trials are more than ${kMaxTrials}`);
            }
            const order = engine.trialOrder(conditionCount, repeats, seedDigits(seed));
            if (order === null) throw engineError(engine, kOutOfRange);
            return order;
        },
        resultsHeaderLine: () => engine.resultsHeaderLine(),
        resultsLine(record) {
            if (record === null || typeof record !== "object") {
                throw new TypeError("the record must be an object");
            }
            checkCount(record.trial, "trial");
            checkCount(record.condition, "condition");
            checkCount(record.plannedTrials, "plannedTrials");
            if (record.trial > 0xffffffff || record.condition > 0xffffffff ||
                record.plannedTrials > 0xffffffff) {
                throw new RangeError("trial, condition and plannedTrials must fit in 32 bits");
            }
            if (!Number.isSafeInteger(record.rtMs)) {
                throw new RangeError(`rtMs must be a whole number of milliseconds, not ${record.rtMs}`);
            }
            const line = engine.resultsLine(
                checkText(record.participant, "participant"),
                record.trial,
                record.condition,
                checkFieldObject(fieldNames, record.fields),
                checkText(record.response, "response"),
                record.rtMs,
                checkText(record.time, "time"),
                seedDigits(record.seed),
                checkText(record.plan, "plan"),
                record.plannedTrials,
            );
            if (line === null) throw engineError(engine, kOutOfRange);
            return line;
        },
    });
}

// Resolves to the API over a fresh instance of the engine; instances share nothing.
async function createKestrin6() {
    return api(await createKestrin6Engine());
}

export default createKestrin6;
export { createKestrin6 };
