// kestrin-session's bounds on a session's values, with its messages in its two languages, for
// kestrin6Timeline to check everything before the first trial as the session does.
import { engine } from "./engine.mjs";
import { participantIdMessage } from "./id_messages.mjs";


export const maxRepeats = 1000; // --repeats
export const maxIntervalMs = 600000; // --interval
export const maxTrials = 1000000; // conditions × repeats

const messages = {
    ja: {
        notWhole: (name, text, least, most) => `${name}: '${text}' は ${least} から ${most} までの整数ではありません`,
        tooManyTrials: (conditions, repeats, trials, most) =>
            `${conditions} 条件 × ${repeats} 回の繰り返しで ${trials} 試行になり、1 セッションの上限（${most} 試行）を超えます`,
        badLang: (text) => `lang: '${text}' は ja か en でなければなりません`,
        notFunction: (name) => `${name} は関数でなければなりません`,
        notText: (name) => `${name} は文字列でなければなりません`,
        noMethod: (text, list) => `method: '${text}' は測定法ではありません（${list}）`,
        repeatsWithStaircase: () => "repeats は method: staircase では使えません（reversals と staircaseTrials で終わりを決めます）",
        staircaseOnly: (name) => `${name} は method: staircase のものです`,
        tooManyStaircaseTrials: (conditions, trials, total, most) =>
            `${conditions} 条件 × 2 本の階段 × ${trials} 試行で最大 ${total} 試行になり、1 セッションの上限（${most} 試行）を超えます`,
    },
    en: {
        notWhole: (name, text, least, most) => `${name}: '${text}' is not a whole number from ${least} to ${most}`,
        tooManyTrials: (conditions, repeats, trials, most) =>
            `${conditions} conditions × ${repeats} repeats make ${trials} trials, more than a session may have (${most})`,
        badLang: (text) => `lang: '${text}' must be ja or en`,
        notFunction: (name) => `${name} must be a function`,
        notText: (name) => `${name} must be a text`,
        noMethod: (text, list) => `method: '${text}' is no method (${list})`,
        repeatsWithStaircase: () => "repeats has no meaning for method: staircase (reversals and staircaseTrials end it)",
        staircaseOnly: (name) => `${name} belongs to method: staircase`,
        tooManyStaircaseTrials: (conditions, trials, total, most) =>
            `${conditions} conditions × 2 staircases × ${trials} trials make up to ${total} trials, more than a session may have (${most})`,
    },
};

export function sessionMessages(lang) {
    return messages[lang] ?? messages.ja;
}

// A whole number as the session's options take one: a Number that is an integer, or a text of
// decimal digits (as a URL's query gives it). Anything else is refused with the session's words.
export function wholeNumber(name, value, least, most, lang) {
    let number = NaN;
    if (typeof value === "number") number = Number.isInteger(value) ? value : NaN;
    else if (typeof value === "string" && /^[0-9]+$/.test(value)) number = Number(value);
    if (!(number >= least && number <= most)) {
        const text = typeof value === "string" ? value : String(value);
        throw new RangeError(sessionMessages(lang).notWhole(name, text, least, most));
    }
    return number;
}

export function checkLang(lang) {
    if (lang !== "ja" && lang !== "en") throw new RangeError(sessionMessages("en").badLang(String(lang)));
    return lang;
}

// The participant ID by the session's rule; a missing ID is an empty one, as the session has it.
export function checkedParticipant(participant, lang) {
    const id = participant ?? "";
    if (typeof id !== "string") throw new TypeError(sessionMessages(lang).notText("participant"));
    const refusal = participantIdMessage(engine.checkParticipant(id), lang);
    if (refusal) throw new RangeError(refusal);
    return id;
}

export function checkTrialCount(conditions, repeats, lang) {
    if (conditions > Math.floor(maxTrials / repeats)) {
        throw new RangeError(sessionMessages(lang).tooManyTrials(conditions, repeats, conditions * repeats, maxTrials));
    }
}

// A staircase session may take conditions × 2 × staircaseTrials trials.
export function checkStaircaseTrialCount(conditions, staircaseTrials, lang) {
    if (conditions * 2 * staircaseTrials > maxTrials) {
        throw new RangeError(sessionMessages(lang).tooManyStaircaseTrials(conditions, staircaseTrials, conditions * 2 * staircaseTrials, maxTrials));
    }
}

export function checkOptionalFunction(name, value, lang) {
    if (value !== undefined && value !== null && typeof value !== "function") {
        throw new TypeError(sessionMessages(lang).notFunction(name));
    }
}

