// kestrin-session's messages for a refused participant ID, in its two languages. Which IDs are
// refused, and for which character, is the engine's rule (checkParticipant); only the words are
// here, as the page has no Qt translations to take them from.

const messages = {
    ja: {
        empty: () => "参加者IDが空です。",
        notUtf8: () => "参加者IDが正しいUTF-8の文字列ではありません。",
        pathSeparator: (c) => `参加者IDに ${c}（パスの区切り）は使えません。`,
        blank: () => "参加者IDに空白は使えません。",
        control: (c) => `参加者IDに制御文字（${c}）は使えません。`,
        notAllowed: (c) => `参加者IDに使えるのは文字、数字、- と _ だけです（${c} は使えません）。`,
        tooLong: (c, n) => `参加者IDがファイル名には長すぎます: UTF-8 で ${n} バイトまでです。`,
        formulaStart: (c) => `参加者IDは ${c} で始められません（表計算ソフトが数式として読むためです）。`,
    },
    en: {
        empty: () => "The participant ID is empty.",
        notUtf8: () => "The participant ID is not valid UTF-8 text.",
        pathSeparator: (c) => `The participant ID may not contain ${c} (a path separator).`,
        blank: () => "The participant ID may not contain blanks.",
        control: (c) => `The participant ID may not contain control characters (${c}).`,
        notAllowed: (c) => `The participant ID may contain only letters, digits, - and _, not ${c}.`,
        tooLong: (c, n) => `The participant ID is too long for a file name: at most ${n} bytes of UTF-8.`,
        formulaStart: (c) => `The participant ID may not begin with ${c}: a spreadsheet would read it as a formula.`,
    },
};

// A control character as U+001F, any other in quotes, as the session shows them.
function shown(character) {
    const codePoint = typeof character === "string" ? character.codePointAt(0) : character;
    if (codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f)) {
        return `U+${codePoint.toString(16).padStart(4, "0")}`;
    }
    return `'${String.fromCodePoint(codePoint)}'`;
}

// check: what engine.checkParticipant returns. Empty text for an accepted ID.
export function participantIdMessage(check, lang) {
    if (!check || check.ok || check.problem === "none") return "";
    const words = messages[lang] ?? messages.ja;
    const character = check.character === null ? null : shown(check.character);
    return (words[check.problem] ?? words.notAllowed)(character, check.maxBytes);
}
