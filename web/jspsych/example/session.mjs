// A whole online session, as kestrin-session runs one in the lab: the participant ID (the
// session's ID rule and its messages), short instructions, the trials of the built-in design and
// a thank-you page that downloads the results file at once and links to it again. Each answer is
// kept in the browser as it is given, so that the page opened again offers to go on.
//   session.html?participant=ID&seed=N&repeats=N&interval=MS&lang=en&method=adjustment
// skips the ID page and uses those values, as kestrin-session's options do (method=constant or
// staircase for the forced choice; a staircase takes no repeats).
import { initJsPsych, ParameterType } from "jspsych";

import { engine, engineReady } from "../src/engine.mjs";
import { kestrin6ResultsCsv } from "../src/results.mjs";
import { kestrin6Timeline } from "../src/timeline.mjs";
import { participantIdMessage } from "../src/id_messages.mjs";

import { maxIntervalMs, maxRepeats } from "../src/session_rules.mjs";

await engineReady;

const query = new URLSearchParams(location.search);
const lang = query.get("lang") === "en" ? "en" : "ja";
// kestrin6Timeline checks the method, as kestrin-session checks --method.
const method = query.get("method") ?? "magnitude";
const forcedChoice = method === "constant" || method === "staircase";
// The method table's line for the forced-choice keys, in the page's language.
const forcedChoiceLine = () => {
    const row = engine.methods.find((spec) => spec.name === method);
    return lang === "en" ? row.englishInstruction : row.japaneseInstruction;
};
document.documentElement.lang = lang;

const texts = {
    ja: {
        idLabel: "参加者ID",
        next: "次へ",
        instructions: (count) =>
            `<p>画面の左にテスト刺激、右に比較刺激が示されます。</p>` +
            (forcedChoice
                ? `<p>${forcedChoiceLine()}</p>`
                : method === "adjustment"
                ? `<p>右の線がテスト刺激の主線と同じ長さに見えるまで ← → キー（Shift を押しながらで 10 画素ずつ）かマウスのホイールで調整し、Enter キーを押してください。</p>`
                : `<p>比較刺激の長さを100として、テスト刺激の長さを数字で入力し、Enter キーを押してください（例: 120、95.5）。</p>`) +
            `<p>全部で ${count} 試行です。準備ができたら始めてください。</p>`,
        start: "始める",
        thanks: "ご協力ありがとうございました。",
        downloaded: (name) => `結果のファイル ${name} をダウンロードしました。`,
        again: "もう一度ダウンロードする",
        badQuery: (name, value) => `URL の ${name}=${value} は使えません。`,
    },
    en: {
        idLabel: "Participant ID",
        next: "Next",
        instructions: (count) =>
            `<p>A test figure appears on the left and a comparison bar on the right.</p>` +
            (forcedChoice
                ? `<p>${forcedChoiceLine()}</p>`
                : method === "adjustment"
                ? `<p>Change the bar's length with ← and → (with Shift, 10 pixels at a time) or the mouse wheel until it looks as long as the test figure's line, then press Enter.</p>`
                : `<p>Taking the comparison's length as 100, type the length of the test figure as a number and press Enter (for example 120 or 95.5).</p>`) +
            `<p>There are ${count} trials. Start when you are ready.</p>`,
        start: "Start",
        thanks: "Thank you for taking part.",
        downloaded: (name) => `The results file ${name} has been downloaded.`,
        again: "Download it again",
        badQuery: (name, value) => `The URL's ${name}=${value} cannot be used.`,
    },
}[lang];

function wholeNumber(name, low, high) {
    const text = query.get(name);
    if (text === null) return undefined;
    const value = /^[0-9]+$/.test(text) ? Number(text) : NaN;
    if (!(value >= low && value <= high)) throw new Error(texts.badQuery(name, text));
    return value;
}

function seedText() {
    const text = query.get("seed");
    if (text === null) return undefined;
    if (!/^[0-9]+$/.test(text) || BigInt(text) >= 2n ** 64n) throw new Error(texts.badQuery("seed", text));
    return text;
}

function page(html) {
    const element = document.createElement("div");
    element.className = "kestrin-page";
    element.innerHTML = html;
    return element;
}

// The participant ID, refused by the session's own rule with the session's message.
class ParticipantIdPage {
    static info = {
        name: "kestrin-participant-id",
        version: "1.0.0",
        parameters: { message: { type: ParameterType.STRING, default: "" }, value: { type: ParameterType.STRING, default: "" } },
        data: { participant: { type: ParameterType.STRING } },
    };
    constructor(jsPsych) {
        this.jsPsych = jsPsych;
    }
    trial(displayElement, trial) {
        const form = page(
            `<form><p><label for="kestrin-participant">${texts.idLabel}</label> <input id="kestrin-participant" autocomplete="off"> ` +
                `<button type="submit" id="kestrin-next">${texts.next}</button></p><p class="kestrin-error" id="kestrin-id-message"></p></form>`,
        );
        displayElement.replaceChildren(form);
        const input = form.querySelector("input");
        const message = form.querySelector(".kestrin-error");
        input.value = trial.value;
        message.textContent = trial.message;
        input.focus();
        form.querySelector("form").addEventListener("submit", (event) => {
            event.preventDefault();
            const refusal = participantIdMessage(engine.checkParticipant(input.value), lang);
            if (refusal) {
                message.textContent = refusal;
                input.select();
                return;
            }
            this.jsPsych.finishTrial({ participant: input.value });
        });
    }
}

// Text and one button, which Enter or Space presses as it has the focus.
class ButtonPage {
    static info = {
        name: "kestrin-button-page",
        version: "1.0.0",
        parameters: { html: { type: ParameterType.HTML_STRING, default: "" }, button: { type: ParameterType.STRING, default: "" } },
        data: {},
    };
    constructor(jsPsych) {
        this.jsPsych = jsPsych;
    }
    trial(displayElement, trial) {
        const content = page(`${trial.html}<p><button type="button" id="kestrin-start">${trial.button}</button></p>`);
        displayElement.replaceChildren(content);
        const button = content.querySelector("button");
        button.addEventListener("click", () => this.jsPsych.finishTrial({}));
        button.focus();
    }
}

// The end: the results file downloads at once, and a link gives it again. The page stays.
class ThanksPage {
    static info = { name: "kestrin-thanks", version: "1.0.0", parameters: {}, data: {} };
    constructor(jsPsych) {
        this.jsPsych = jsPsych;
    }
    trial(displayElement) {
        const { text, fileName } = kestrin6ResultsCsv(this.jsPsych.data.get(), { participant });
        const url = URL.createObjectURL(new Blob([text], { type: "text/csv" }));
        const content = page(`<p>${texts.thanks}</p><p id="kestrin-downloaded"></p><p><a id="kestrin-download"></a></p>`);
        content.querySelector("#kestrin-downloaded").textContent = texts.downloaded(fileName);
        const link = content.querySelector("#kestrin-download");
        link.href = url;
        link.download = fileName;
        link.textContent = `${texts.again} (${fileName})`;
        displayElement.replaceChildren(content);
        const once = document.createElement("a");
        once.href = url;
        once.download = fileName;
        once.click();
    }
}

let participant = query.get("participant") ?? undefined;

function showError(error) {
    document.body.replaceChildren(page(`<p class="kestrin-error"></p>`));
    document.querySelector(".kestrin-error").textContent = error.message;
}

try {
    const repeats = wholeNumber("repeats", 1, maxRepeats) ?? (method === "staircase" ? undefined : 2);
    const interval = wholeNumber("interval", 0, maxIntervalMs) ?? 500;
    const seed = seedText();
    const jsPsych = initJsPsych();
    // The session's trials, once the participant's ID is known: kestrin6Timeline checks it
    // with everything else before the first trial.
    const sessionTrials = { timeline: [] };
    const makeTrials = () => {
        sessionTrials.timeline.push(kestrin6Timeline({ participant, repeats, seed, lang, interval, method }));
    };
    const timeline = [];
    const given = participant === undefined ? "" : participantIdMessage(engine.checkParticipant(participant), lang);
    if (participant === undefined || given) {
        timeline.push({
            type: ParticipantIdPage,
            value: participant ?? "",
            message: given,
            on_finish: (data) => {
                participant = data.participant;
                try {
                    makeTrials();
                } catch {
                    jsPsych.abortExperiment(""); // the refusal is on the page already
                }
            },
        });
    } else {
        makeTrials();
    }
    // A staircase session's count is the most trials its staircases may take.
    const trialCount = kestrin6Timeline({ participant: "count", storage: null, repeats, seed: 0, method }).plannedTrials;
    timeline.push(
        { type: ButtonPage, html: texts.instructions(trialCount), button: texts.start },
        sessionTrials,
        { type: ThanksPage },
    );
    // For scripts that drive the page, as the tests do.
    window.kestrin6Session = { jsPsych };
    jsPsych.run(timeline);
} catch (error) {
    showError(error);
}
