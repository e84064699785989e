// The engine's JavaScript API (declared in kestrin6.d.ts), appended to emscripten's module
// factory createKestrin6Engine. Every rule runs in the engine; this side checks only what
// JavaScript's types leave open (a number that is no 32-bit integer, a value of the wrong type)
// and turns the engine's statuses into errors.

const kOk = 0;
const kUnknownField = 1;
const kOutOfRange = 2;
const kNotAnInteger = 3;
const kOutOfMemory = 5;

const kInt32Min = -2147483648;
const kInt32Max = 2147483647;
const kUint64Max = (1n << 64n) - 1n;
// A text longer than this is handed to the engine only once its memory is known to take it.
const kLongText = 1 << 20;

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
    } else if (status === kOutOfRange || status === kOutOfMemory) {
        error = new RangeError(message);
    } else {
        error = new Error(message);
    }
    if (field) error.field = field;
    return error;
}

function checkInt32(value, what, field) {
    if (!Number.isInteger(value) || value < kInt32Min || value > kInt32Max) {
        const error = new RangeError(`${what} must be a 32-bit integer, not ${value}`);
        if (field !== undefined) error.field = field;
        throw error;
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

// What a value is, for a message: "a Map", "null", "number".
function kindOf(value) {
    if (value === null) return "null";
    if (typeof value !== "object") return typeof value;
    const tag = Object.prototype.toString.call(value).slice(8, -1);
    if (tag === "Object") return "an object that inherits from another";
    return `${/^[AEIOU]/.test(tag) ? "an" : "a"} ${tag}`;
}

// Whether value is a plain object: made by {} or Object.create(null), of this realm or another
// (a frame's). Its own properties are all it has.
function isPlainObject(value) {
    if (value === null || typeof value !== "object") return false;
    if (Object.prototype.toString.call(value) !== "[object Object]") return false;
    const prototype = Object.getPrototypeOf(value);
    return prototype === null || Object.getPrototypeOf(prototype) === null;
}

// Objects known to be no proxy: a proxy stays one, an object never becomes one, so each object
// is tried once (structured cloning refuses a proxy; nothing else tells one apart). Cloning
// copies every value, so only objects of small values are tried: fields and records, not the
// options, whose array is a whole panel (they are read by their descriptors all the same).
const notProxies = new WeakSet();
function checkNoProxy(object, what) {
    if (notProxies.has(object)) return;
    try {
        structuredClone(object);
    } catch {
        throw new TypeError(`${what} must be a plain object, not a Proxy`);
    }
    notProxies.add(object);
}

// A plain object's own enumerable properties as [name, value] pairs, each read once from its
// descriptor: nothing else (an inherited property, a getter, a Map's entries, a proxy's traps)
// is taken for a value. Every caller's code (a proxy's traps) runs here, before the engine is
// asked anything, so that code calling the engine again cannot leave its fields in a drawing.
function ownEntries(object, what, kind = "an object", { proxyChecked = true } = {}) {
    if (object === null || typeof object !== "object") throw new TypeError(`${what} must be ${kind}, not ${kindOf(object)}`);
    if (!isPlainObject(object)) throw new TypeError(`${what} must be a plain object, not ${kindOf(object)}`);
    const entries = [];
    for (const name of Object.keys(object)) {
        const descriptor = Object.getOwnPropertyDescriptor(object, name);
        // Gone since (a proxy's answers need not agree): not a property.
        if (descriptor === undefined) continue;
        if (!("value" in descriptor)) {
            throw new TypeError(`${what}: '${name}' is a getter or setter, not a value`);
        }
        entries.push([name, descriptor.value]);
    }
    if (proxyChecked) checkNoProxy(object, what);
    return entries;
}

// fieldIndex maps each field name to its place in fieldNames. Every value is checked before the
// engine's fields are touched.
function setFields(engine, fieldIndex, fields) {
    const entries = fields === undefined || fields === null ? [] : ownEntries(fields, "the fields", "an object of field names");
    for (const [name, value] of entries) {
        if (!fieldIndex.has(name)) {
            // The engine words it, as it quotes every text.
            const status = engine.setFieldText(checkText(name, "a field's name"), "");
            throw engineError(engine, status === kOk ? kUnknownField : status);
        }
        if (value === undefined) continue;
        if (typeof value === "number") {
            checkInt32(value, name, name);
        } else if (typeof value === "string") {
            checkEngineText(engine, value, `the field '${name}'`, name);
        } else {
            const error = new TypeError(`the field '${name}' must be a number or a text, not ${kindOf(value)}`);
            error.field = name;
            throw error;
        }
    }
    engine.resetFields();
    for (const [name, value] of entries) {
        if (value === undefined) continue;
        const status = typeof value === "number" ? engine.setFieldNumber(fieldIndex.get(name), value)
            : engine.setFieldText(name, value);
        if (status !== kOk) throw engineError(engine, status);
    }
}

function checkFieldObject(fieldNames, fields) {
    if (fields === null || typeof fields !== "object") {
        throw new TypeError("the record's fields must be an object of the field names");
    }
    const values = new Map(ownEntries(fields, "the record's fields"));
    for (const name of values.keys()) {
        if (!fieldNames.includes(name)) {
            const error = new TypeError(`unknown field '${name}'`);
            error.field = name;
            throw error;
        }
    }
    return fieldNames.map((name) => {
        const value = values.get(name);
        if (value === undefined) throw Object.assign(new TypeError(`the record has no field '${name}'`), { field: name });
        checkInt32(value, name, name);
        return value;
    });
}

// options as an object of the names given (each checked by check), or an empty one.
// fitPsychometric's staircases: { start, trials } of each, in the order of their numbers, their
// trials all those of the points.
function staircaseCourses(staircases, points) {
    if (!Array.isArray(staircases)) throw new TypeError(`staircases must be an array of { start, trials }, not ${kindOf(staircases)}`);
    let run = 0;
    const courses = staircases.map((given, index) => {
        const course = Object.fromEntries(ownEntries(given, `staircase ${index + 1}`));
        if (!Number.isInteger(course.start) || course.start < 1 || course.start > 399) {
            throw new RangeError(`staircase ${index + 1}: start must be a whole number from 1 to 399, not ${course.start}`);
        }
        checkCount(course.trials, `staircase ${index + 1}: trials`);
        if (course.trials === 0) throw new RangeError(`staircase ${index + 1}: trials must be 1 or more`);
        run += course.trials;
        return { start: course.start, trials: course.trials };
    });
    const total = points.reduce((sum, point) => sum + point.total, 0);
    if (run !== total) throw new RangeError(`the staircases run ${run} trials where the points count ${total}`);
    return courses;
}

function optionsOf(options, names) {
    if (options === undefined) return {};
    const entries = ownEntries(options, "the options", "an object", { proxyChecked: false });
    for (const [name] of entries) {
        if (!names.includes(name)) throw new TypeError(`unknown option '${name}': the options are ${names.join(", ")}`);
    }
    return Object.fromEntries(entries);
}

// The array a drawing fills in place (a Uint8ClampedArray of one panel's RGBA, such as an
// ImageData's data; its type is read by its tag, so an array from another realm, a frame,
// passes), or null, and whether the caller says it holds, unchanged, the last drawing into it.
function drawingTarget(options) {
    let into;
    let unchanged = false;
    if (options !== undefined) {
        for (const [name, value] of ownEntries(options, "the options", "an object", { proxyChecked: false })) {
            if (name === "into") {
                into = value;
            } else if (name === "unchanged") {
                unchanged = value;
            } else {
                throw new TypeError(`unknown option '${name}': the options are into, unchanged`);
            }
        }
    }
    if (typeof unchanged !== "boolean") throw new TypeError(`unchanged must be true or false, not ${kindOf(unchanged)}`);
    if (into === undefined) return { into: null, unchanged };
    const type = Object.prototype.toString.call(into).slice(8, -1);
    if (type !== "Uint8ClampedArray" || !ArrayBuffer.isView(into)) {
        throw new TypeError(`into must be a Uint8ClampedArray (an ImageData's data), not ${type}`);
    }
    if (into.length !== kPanelBytes) {
        throw new RangeError(`into must hold ${kPanelSize} × ${kPanelSize} RGBA pixels, ${kPanelBytes} bytes, not ${into.length}`);
    }
    return { into, unchanged };
}

// The byte ranges of rows in two sorted lists of [start, end) pairs copied from pixels into
// target, each row once: overlapping or touching ranges are copied as one.
function copyRowRuns(target, pixels, first, second) {
    let i = 0;
    let j = 0;
    let start = 0;
    let end = 0;
    while (i < first.length || j < second.length) {
        const fromFirst = j >= second.length || (i < first.length && first[i] <= second[j]);
        const list = fromFirst ? first : second;
        const at = fromFirst ? i : j;
        if (fromFirst) i += 2;
        else j += 2;
        if (list[at] > end) {
            if (end > start) target.set(pixels.subarray(start, end), start);
            start = list[at];
        }
        end = Math.max(end, list[at + 1]);
    }
    if (end > start) target.set(pixels.subarray(start, end), start);
}

// Bytes start..end of target (whole pixels) set to the four bytes of rgba: one fill of bytes when
// they are equal, else of 32-bit words where the array is aligned for them, else the pixel
// doubled by copies.
const fillWord = new Uint32Array(1);
const fillWordBytes = new Uint8Array(fillWord.buffer);
function fillPixels(target, start, end, rgba) {
    if (end <= start) return;
    // White, the panels' ground, is one byte four times: a byte fill, which runs as a memset.
    if (rgba[0] === rgba[1] && rgba[1] === rgba[2] && rgba[2] === rgba[3]) {
        target.fill(rgba[0], start, end);
        return;
    }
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

// A UTF-16 surrogate that is not one of a pair: no character, and one the conversion to UTF-8
// would merge with the next.
const loneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/;

// The place of text's first lone surrogate (index, as a code unit), or -1.
function loneSurrogateAt(text) {
    const match = loneSurrogate.exec(text);
    return match === null ? -1 : match.index;
}

function loneSurrogateError(text, at, what) {
    const unit = text.charCodeAt(at).toString(16).toUpperCase();
    return new RangeError(`${what} holds a lone UTF-16 surrogate (U+${unit} at character ${at + 1}), which is no character`);
}

function checkWellFormed(text, what) {
    const at = loneSurrogateAt(text);
    if (at >= 0) throw loneSurrogateError(text, at, what);
    return text;
}

// A text the engine can take: well formed, and when long, not more than its memory holds (the
// copy into it is not checked). field, when given, goes with the error.
function checkEngineText(engine, text, what, field) {
    try {
        checkWellFormed(text, what);
        if (text.length > kLongText && !engine.canHold(text.length * 3 + 5)) {
            throw new RangeError(`${what}: too large to read into memory (${text.length} characters)`);
        }
    } catch (error) {
        if (field !== undefined) error.field = field;
        throw error;
    }
    return text;
}

function checkText(value, what) {
    if (typeof value !== "string") throw new TypeError(`${what} must be a text, not ${kindOf(value)}`);
    return checkWellFormed(value, what);
}

// A C++ exception the engine did not catch reaches JavaScript as a number; whatever it was, the
// caller gets an Error.
function guarded(call) {
    return (...args) => {
        try {
            return call(...args);
        } catch (error) {
            if (typeof error === "number") throw new RangeError("the engine ran out of memory");
            throw error;
        }
    };
}

// The bytes of a text, an ArrayBuffer or any view of one (a Uint8Array, a DataView, ...).
function bytesOf(data, what) {
    if (typeof data === "string") return new TextEncoder().encode(checkWellFormed(data, what));
    const type = Object.prototype.toString.call(data).slice(8, -1);
    if (type === "ArrayBuffer" || type === "SharedArrayBuffer") return new Uint8Array(data);
    if (ArrayBuffer.isView(data)) return new Uint8Array(data.buffer, data.byteOffset, data.byteLength);
    throw new TypeError(`${what} must be a text, an ArrayBuffer or a view of one, not ${type}`);
}

// The parts of a results record (ResultsRecord in kestrin6.d.ts).
const recordNames = ["participant", "trial", "condition", "fields", "response", "rtMs", "time", "seed", "plan",
    "plannedTrials", "method", "methodCells"];

// The method's cells in the table's order from an object by column name: an Integer column's
// cell a safe integer or its text, a Text column's a text.
function methodCellTexts(method, cells) {
    const given = new Map(cells === undefined ? [] : ownEntries(cells, "methodCells"));
    for (const name of given.keys()) {
        if (!method.columns.some((column) => column.name === name)) {
            throw new TypeError(`methodCells: '${name}' is no column of ${method.name}; its columns are ${method.columns.map((column) => column.name).join(", ") || "none"}`);
        }
    }
    return method.columns.map(({ name, type }) => {
        const value = given.get(name);
        if (value === undefined) throw new TypeError(`methodCells: the record has no '${name}' of ${method.name}`);
        if (type === "integer" && typeof value === "number") {
            if (!Number.isSafeInteger(value)) throw new RangeError(`methodCells: '${name}' must be a whole number, not ${value}`);
            return String(value);
        }
        return checkText(value, `methodCells: '${name}'`);
    });
}

// A length of the comparison bar, as adjustment steps take it.
function checkLength(value, what) {
    if (!Number.isInteger(value) || value < 1 || value > 399) {
        throw new RangeError(`${what} must be a whole number of pixels from 1 to 399, not ${value}`);
    }
}


// The staircase rows a run resumes from, as StaircaseRun's rows: 0-based condition, staircase 1
// or 2, the length shown, the answer and the marks it made.
function staircaseRows(rows) {
    if (!Array.isArray(rows)) throw new TypeError(`the rows must be an array, not ${kindOf(rows)}`);
    return rows.map((given, index) => {
        const row = Object.fromEntries(ownEntries(given, `row ${index + 1}`));
        for (const name of ["condition", "staircase", "length", "step"]) checkCount(row[name], `row ${index + 1}: ${name}`);
        for (const name of ["longer", "reversal"]) {
            if (typeof row[name] !== "boolean") throw new TypeError(`row ${index + 1}: ${name} must be true or false, not ${kindOf(row[name])}`);
        }
        return row;
    });
}

// Frees the engine's run of a StaircaseRun object nobody holds any more.
const staircaseRegistry = typeof FinalizationRegistry === "function" ? new FinalizationRegistry((end) => end()) : null;

function api(engine) {
    const fieldNames = Object.freeze(engine.fieldNames());
    const fieldIndex = new Map(fieldNames.map((name, index) => [name, index]));
    const defaults = Object.freeze(engine.defaults());
    const maxIdBytes = engine.checkParticipant("").maxBytes;
    const methods = Object.freeze(engine.methods().map((method) =>
        Object.freeze({ ...method, columns: Object.freeze(method.columns.map((column) => Object.freeze(column))) })));
    const staircaseDefaults = Object.freeze(engine.staircaseDefaults());
    const methodNamed = (name) => {
        const method = methods.find((row) => row.name === name);
        if (method === undefined) {
            throw new RangeError(`the method '${typeof name === "string" ? name : kindOf(name)}' is none of ${methods.map((row) => row.name).join(", ")}`);
        }
        return method;
    };

    // The engine's bytes of its last file, copied out of its memory at once.
    const handedOverFile = () => engine.handedOver().slice();
    // The last drawing into target: the runs of rows it changed copied, every other row filled
    // with the colour the engine gives for them.
    // drawRgba's hand-over stays where it is (one buffer of the engine, made once): its views are
    // made again only when the engine's memory grows, which detaches the old ones.
    let handedOverRgba = null;
    const rgbaViews = () => {
        if (handedOverRgba === null || handedOverRgba.pixels.byteLength === 0) {
            const { buffer, byteOffset, byteLength } = engine.handedOver();
            handedOverRgba = {
                header: new DataView(buffer, byteOffset, kRgbaRowsAt),
                otherRows: new Uint8Array(buffer, byteOffset, 4),
                pixels: new Uint8ClampedArray(buffer, byteOffset + kRgbaRowsAt, byteLength - kRgbaRowsAt),
            };
        }
        return handedOverRgba;
    };
    // Each array a drawing was written into, with the byte ranges of the rows it copied and the
    // colour it gave every other row: what the array holds, as long as its caller left it alone.
    const lastDrawings = new WeakMap();
    const paint = (target, remember, unchanged) => {
        const { header, otherRows, pixels } = rgbaViews();
        const runCount = header.getUint32(4, true);
        const colour = header.getUint32(0, true);
        const runs = new Uint32Array(runCount * 2);
        for (let run = 0; run < runCount; ++run) {
            runs[2 * run] = header.getUint32(kRgbaHeaderBytes + run * kRowRunBytes, true) * kRowBytes;
            runs[2 * run + 1] = runs[2 * run] + header.getUint32(kRgbaHeaderBytes + run * kRowRunBytes + 4, true) * kRowBytes;
        }
        const last = unchanged ? lastDrawings.get(target) : undefined;
        if (remember) lastDrawings.set(target, { colour, runs });
        if (last !== undefined && last.colour === colour) {
            // The engine's pixels hold the whole panel, so copying the rows either drawing copied
            // leaves the array as a full write would: every other row already has the colour.
            copyRowRuns(target, pixels, last.runs, runs);
            return target;
        }
        let done = 0;
        for (let run = 0; run < runCount; ++run) {
            const start = runs[2 * run];
            const end = runs[2 * run + 1];
            fillPixels(target, done, start, otherRows);
            target.set(pixels.subarray(start, end), start);
            done = end;
        }
        fillPixels(target, done, kPanelBytes, otherRows);
        return target;
    };
    const draw = (fields, comparison, options) => {
        const { into, unchanged } = drawingTarget(options);
        setFields(engine, fieldIndex, fields);
        const status = engine.drawRgba(comparison);
        if (status !== kOk) throw engineError(engine, status);
        const data = into === null ? paint(new Uint8ClampedArray(kPanelBytes), false, false)
            : paint(into, true, unchanged);
        return { width: kPanelSize, height: kPanelSize, data };
    };

    return Object.freeze({
        fieldNames,
        defaults,
        builtinPlanName: engine.builtinPlanName(),
        drawTest: guarded((fields, options) => draw(fields, false, options)),
        drawComparison: guarded((fields, options) => draw(fields, true, options)),
        bmp: guarded((fields, options) => {
            const { comparison = false } = optionsOf(options, ["comparison"]);
            if (typeof comparison !== "boolean") {
                throw new TypeError(`comparison must be true or false, not ${kindOf(comparison)}`);
            }
            setFields(engine, fieldIndex, fields);
            const status = engine.drawBmp(comparison);
            if (status !== kOk) throw engineError(engine, status);
            return handedOverFile();
        }),
        parseInteger: guarded((text) => {
            const value = engine.parseInteger(checkEngineText(engine, checkText(text, "the text"), "the text"));
            if (value === null) throw engineError(engine, engine.lastErrorStatus());
            return value;
        }),
        parseAnswer: guarded((text) => {
            const answer = engine.parseAnswer(checkEngineText(engine, checkText(text, "the answer"), "the answer"));
            if (answer === null && engine.lastErrorStatus() === kOutOfMemory) throw engineError(engine, kOutOfMemory);
            return answer;
        }),
        checkParticipant: guarded((id) => {
            if (typeof id !== "string") throw new TypeError(`the participant ID must be a text, not ${kindOf(id)}`);
            // A lone surrogate has no UTF-8: the rule's answer for a text that is not UTF-8.
            if (loneSurrogateAt(id) >= 0) return { ok: false, problem: "notUtf8", character: null, maxBytes: maxIdBytes };
            const check = engine.checkParticipant(checkEngineText(engine, id, "the participant ID"));
            if (check === null) throw engineError(engine, kOutOfMemory);
            return check;
        }),
        readPlan: guarded((csvText, source = "plan") => {
            checkEngineText(engine, checkText(csvText, "the plan"), checkText(source, "the source"));
            const rows = engine.readPlan(csvText, source);
            if (rows === null) {
                const status = engine.lastErrorStatus();
                const error = engineError(engine, status === kOutOfMemory ? status : kNotAnInteger);
                const { line, column } = engine.lastErrorPlace();
                if (line > 0) Object.assign(error, { line, column });
                throw error;
            }
            return rows;
        }),
        builtinPlan: () => engine.builtinPlan(),
        trialOrder: guarded((conditionCount, repeats, seed) => {
            // The engine applies the session's bounds; any Number reaches it, to be named there.
            for (const [value, what] of [[conditionCount, "the number of conditions"], [repeats, "the number of repeats"]]) {
                if (typeof value !== "number") throw new TypeError(`${what} must be a Number, not ${kindOf(value)}`);
            }
            const order = engine.trialOrder(conditionCount, repeats, checkText(seedDigits(seed), "the seed"));
            if (order === null) throw engineError(engine, kOutOfRange);
            return order;
        }),
        sha256Hex: guarded((data) => {
            const bytes = bytesOf(data, "the data");
            engine.digestStart();
            for (let done = 0; done < bytes.length;) {
                const chunk = engine.digestChunk();
                const part = bytes.subarray(done, done + chunk.length);
                chunk.set(part);
                engine.digestUpdate(part.length);
                done += part.length;
            }
            return engine.digestHex();
        }),
        methods,
        resultsHeaderLine: guarded((method = "magnitude") => engine.resultsHeaderLine(methodNamed(method).name)),
        adjustmentStarts: guarded((conditions, order, seed) => {
            if (!Array.isArray(conditions)) throw new TypeError(`the conditions must be an array of field values, not ${kindOf(conditions)}`);
            if (!Array.isArray(order)) throw new TypeError(`the order must be an array of 0-based conditions, not ${kindOf(order)}`);
            const values = conditions.map((condition) => checkFieldObject(fieldNames, condition));
            for (const condition of order) checkCount(condition, "a condition of the order");
            const starts = engine.adjustmentStarts(values, order, checkText(seedDigits(seed), "the seed"));
            if (starts === null) throw engineError(engine, engine.lastErrorStatus());
            return starts;
        }),
        applyStep: guarded((state, step) => {
            const { length, steps } = Object.fromEntries(ownEntries(state, "the state"));
            checkLength(length, "the state's length");
            checkInt32(step, "the step");
            return engine.applyStep(length, checkEngineText(engine, checkText(steps, "the state's steps"), "the state's steps"), step);
        }),
        adjustmentResponse: guarded((start, state, adjustMs) => {
            checkLength(start, "the start");
            const { length, steps } = Object.fromEntries(ownEntries(state, "the state"));
            checkLength(length, "the state's length");
            checkCount(adjustMs, "adjustMs");
            const response = engine.adjustmentResponse(start, length, checkText(steps, "the state's steps"), adjustMs);
            const cells = Object.fromEntries(methodNamed("adjustment").columns.map((column, index) => [column.name, response.cells[index]]));
            return { text: response.text, value: response.value, methodCells: cells };
        }),
        constantOrder: guarded((conditions, repeats, seed) => {
            if (!Array.isArray(conditions)) throw new TypeError(`the conditions must be an array of field values, not ${kindOf(conditions)}`);
            if (typeof repeats !== "number") throw new TypeError(`the number of repeats must be a Number, not ${kindOf(repeats)}`);
            const values = conditions.map((condition) => checkFieldObject(fieldNames, condition));
            const order = engine.constantOrder(values, repeats, checkText(seedDigits(seed), "the seed"));
            if (order === null) throw engineError(engine, engine.lastErrorStatus());
            return order;
        }),
        staircaseDefaults,
        staircaseRun: guarded((options) => {
            const given = optionsOf(options, ["shaftLengths", "seed", "reversals", "staircaseTrials", "rows"]);
            const { shaftLengths, seed, reversals = staircaseDefaults.reversals, staircaseTrials = staircaseDefaults.staircaseTrials, rows = [] } = given;
            if (!Array.isArray(shaftLengths) || shaftLengths.length === 0) throw new TypeError("shaftLengths must be an array of each condition's shaft length");
            for (const length of shaftLengths) checkInt32(length, "a shaft length");
            for (const [value, what] of [[reversals, "reversals"], [staircaseTrials, "staircaseTrials"]]) {
                if (typeof value !== "number") throw new TypeError(`${what} must be a Number, not ${kindOf(value)}`);
            }
            const handle = engine.staircaseStart(shaftLengths, checkText(seedDigits(seed), "the seed"), reversals, staircaseTrials, staircaseRows(rows));
            if (handle === null) throw engineError(engine, engine.lastErrorStatus());
            let ended = false;
            const end = () => {
                if (!ended) engine.staircaseEnd(handle);
                ended = true;
            };
            const live = () => {
                if (ended) throw new Error("the staircase run was disposed of");
            };
            const run = {
                // The trial to show now, { condition (0-based), staircase, length }, or null once every staircase stopped.
                next() {
                    live();
                    const next = engine.staircaseNext(handle);
                    return next.finished ? null : { condition: next.condition, staircase: next.staircase, length: next.length };
                },
                get finished() {
                    live();
                    return engine.staircaseNext(handle).finished;
                },
                get answered() {
                    live();
                    return engine.staircaseNext(handle).answered;
                },
                maxTrialCount: engine.staircaseNext(handle).maxTrials,
                answer(longer) {
                    live();
                    if (typeof longer !== "boolean") throw new TypeError(`the answer must be true (longer) or false (shorter), not ${kindOf(longer)}`);
                    const mark = engine.staircaseAnswer(handle, longer);
                    if (mark === null) throw engineError(engine, engine.lastErrorStatus());
                    return mark;
                },
                reversalPse(condition) {
                    live();
                    checkCount(condition, "the condition");
                    if (condition >= shaftLengths.length) throw new RangeError(`the condition ${condition} is none of the run's 0 to ${shaftLengths.length - 1}`);
                    return engine.staircaseReversalPse(handle, condition);
                },
                dispose: end,
            };
            staircaseRegistry?.register(run, end, run);
            return Object.freeze(run);
        }),
        fitPsychometric: guarded((points, options) => {
            if (!Array.isArray(points)) throw new TypeError(`the points must be an array of { level, longer, total }, not ${kindOf(points)}`);
            const data = points.map((given, index) => {
                const point = Object.fromEntries(ownEntries(given, `point ${index + 1}`));
                if (typeof point.level !== "number") throw new TypeError(`point ${index + 1}: level must be a Number`);
                checkCount(point.longer, `point ${index + 1}: longer`);
                checkCount(point.total, `point ${index + 1}: total`);
                return point;
            });
            const { lapse = 0, fitLapse = false, bootstrap = 1000, seed = 0, staircases = null } =
                optionsOf(options, ["lapse", "fitLapse", "bootstrap", "seed", "staircases"]);
            if (typeof fitLapse !== "boolean") throw new TypeError(`fitLapse must be true or false, not ${kindOf(fitLapse)}`);
            if (typeof lapse !== "number") throw new TypeError(`lapse must be a Number, not ${kindOf(lapse)}`);
            checkCount(bootstrap, "bootstrap");
            const courses = staircases === null ? null : staircaseCourses(staircases, data);
            const fit = engine.fitPsychometric(data, fitLapse, lapse, bootstrap, checkText(seedDigits(seed), "the seed"), courses);
            if (fit === null) throw engineError(engine, engine.lastErrorStatus());
            return fit;
        }),
        resultsLine: guarded((given) => {
            if (given === null || typeof given !== "object") {
                throw new TypeError("the record must be an object");
            }
            const record = Object.fromEntries(ownEntries(given, "the record"));
            for (const name of Object.keys(record)) {
                if (!recordNames.includes(name)) throw new TypeError(`the record has no part '${name}': its parts are ${recordNames.join(", ")}`);
            }
            const text = (name) => checkEngineText(engine, checkText(record[name], name), name);
            const method = methodNamed(record.method ?? "magnitude");
            // The engine checks every value against what kestrin-session writes.
            checkCount(record.trial, "trial");
            checkCount(record.condition, "condition");
            checkCount(record.plannedTrials, "plannedTrials");
            if (record.trial > 0xffffffff || record.condition > 0xffffffff ||
                record.plannedTrials > 0xffffffff) {
                throw new RangeError("trial, condition and plannedTrials must fit in 32 bits");
            }
            if (!Number.isSafeInteger(record.rtMs) || record.rtMs < 0) {
                throw new RangeError(`rtMs must be a whole number of milliseconds from 0 up, not ${record.rtMs}`);
            }
            const line = engine.resultsLine(
                text("participant"),
                record.trial,
                record.condition,
                checkFieldObject(fieldNames, record.fields),
                text("response"),
                record.rtMs,
                text("time"),
                checkText(seedDigits(record.seed), "seed"),
                text("plan"),
                record.plannedTrials,
                method.name,
                methodCellTexts(method, record.methodCells),
            );
            if (line === null) throw engineError(engine, engine.lastErrorStatus());
            return line;
        }),
    });
}

// Resolves to the API over a fresh instance of the engine; instances share nothing.
async function createKestrin6() {
    return api(await createKestrin6Engine());
}

export default createKestrin6;
export { createKestrin6 };
