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

const kPanelSize = 400;
const kRowBytes = kPanelSize * 4;
const kPanelBytes = kPanelSize * kRowBytes;
// drawRgba's hand-over (RgbaHeader in kestrin6_bindings.cpp): the RGBA of every row not handed
// over, the number of runs of rows, each run's first row and row count (little-endian 32-bit
// numbers, as wasm memory is), and at kRgbaRowsAt the panel's RGBA, of which the runs' rows hold
// the drawing.
const kRgbaHeaderBytes = 8;
const kRowRunBytes = 8;
const kRgbaRowsAt = 1616;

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

// fieldIndex maps each field name to its place in fieldNames.
function setFields(engine, fieldIndex, fields) {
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
            const index = fieldIndex.get(name);
            // An unknown name goes to the engine as a text, which reports it.
            status = index === undefined ? engine.setFieldText(name, String(value))
                : engine.setFieldNumber(index, value);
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

// The array a drawing fills in place: a Uint8ClampedArray of one panel's RGBA, such as an
// ImageData's data. Its type is read by its tag, so an array from another realm (a frame) passes.
function drawingTarget(options) {
    if (options === undefined) return null;
    if (options === null || typeof options !== "object") {
        throw new TypeError(`the options must be an object, not ${options === null ? "null" : typeof options}`);
    }
    const { into } = options;
    if (into === undefined) return null;
    const type = Object.prototype.toString.call(into).slice(8, -1);
    if (type !== "Uint8ClampedArray" || !ArrayBuffer.isView(into)) {
        throw new TypeError(`into must be a Uint8ClampedArray (an ImageData's data), not ${type}`);
    }
    if (into.length !== kPanelBytes) {
        throw new RangeError(`into must hold ${kPanelSize} × ${kPanelSize} RGBA pixels, ${kPanelBytes} bytes, not ${into.length}`);
    }
    return into;
}

// Bytes start..end of target (whole pixels) set to the four bytes of rgba: one fill of 32-bit
// words where the array is aligned for them, else the pixel doubled by copies.
const fillWord = new Uint32Array(1);
const fillWordBytes = new Uint8Array(fillWord.buffer);
function fillPixels(target, start, end, rgba) {
    if (end <= start) return;
    if (target.byteOffset % 4 === 0) {
        fillWordBytes.set(rgba);
        new Uint32Array(target.buffer, target.byteOffset + start, (end - start) / 4).fill(fillWord[0]);
        return;
    }
    target.set(rgba, start);
    for (let done = 4; done < end - start; done *= 2) {
        target.copyWithin(start + done, start, start + Math.min(done, end - start - done));
    }
}

function checkText(value, what) {
    if (typeof value !== "string") throw new TypeError(`${what} must be a text, not ${typeof value}`);
    return value;
}

function api(engine) {
    const fieldNames = Object.freeze(engine.fieldNames());
    const fieldIndex = new Map(fieldNames.map((name, index) => [name, index]));
    const defaults = Object.freeze(engine.defaults());

    // The engine's bytes of its last file, copied out of its memory at once.
    const handedOverFile = () => engine.handedOver().slice();
    // The last drawing into target: the runs of rows it changed copied, every other row filled
    // with the colour the engine gives for them.
    const paint = (target) => {
        const { buffer, byteOffset, byteLength } = engine.handedOver();
        const header = new DataView(buffer, byteOffset, byteLength);
        const otherRows = new Uint8Array(buffer, byteOffset, 4);
        const runCount = header.getUint32(4, true);
        const rows = byteOffset + kRgbaRowsAt;
        let done = 0;
        for (let run = 0; run < runCount; ++run) {
            const start = header.getUint32(kRgbaHeaderBytes + run * kRowRunBytes, true) * kRowBytes;
            const bytes = header.getUint32(kRgbaHeaderBytes + run * kRowRunBytes + 4, true) * kRowBytes;
            fillPixels(target, done, start, otherRows);
            target.set(new Uint8ClampedArray(buffer, rows + start, bytes), start);
            done = start + bytes;
        }
        fillPixels(target, done, kPanelBytes, otherRows);
        return target;
    };
    const draw = (fields, comparison, options) => {
        const into = drawingTarget(options);
        setFields(engine, fieldIndex, fields);
        const status = engine.drawRgba(comparison);
        if (status !== kOk) throw engineError(engine, status);
        const data = paint(into ?? new Uint8ClampedArray(kPanelBytes));
        return { width: kPanelSize, height: kPanelSize, data };
    };

    return Object.freeze({
        fieldNames,
        defaults,
        builtinPlanName: engine.builtinPlanName(),
        drawTest: (fields, options) => draw(fields, false, options),
        drawComparison: (fields, options) => draw(fields, true, options),
        bmp(fields, { comparison = false } = {}) {
            setFields(engine, fieldIndex, fields);
            const status = engine.drawBmp(Boolean(comparison));
            if (status !== kOk) throw engineError(engine, status);
            return handedOverFile();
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
