// The forced-choice response part of constant stimuli and staircases: ← answers "comparison
// shorter", → "comparison longer", one key ends the trial (no Enter). The response cell is "1"
// for longer and "0" for shorter, as kestrin-session writes it; a staircase trial's cells
// (staircase, reversal, step) are the marks the engine's staircases give the answer, taken from
// the session, which holds them.
import { engine } from "./engine.mjs";

export const answerKeys = Object.freeze({ ArrowLeft: false, ArrowRight: true });

// The method table's line of instruction in the page's language.
export function forcedChoiceInstruction(method, lang) {
    const row = engine.methods.find((spec) => spec.name === method);
    return lang === "en" ? row.englishInstruction : row.japaneseInstruction;
}

// The response of an answer: { text, data } with the data jsPsych keeps (longer, and for a
// staircase its cells by column name).
export function forcedChoiceAnswer(prepared, longer) {
    const data = { longer };
    if (prepared.staircase) Object.assign(data, prepared.staircase.answer(longer));
    return { text: longer ? "1" : "0", data };
}

// prepared: { staircase } for a staircase trial (what takes the answer: the session's
// staircases at this trial), else {}.
export function forcedChoiceResponse(texts, prepared, instruction) {
    return (shell) => {
        const element = document.createElement("div");
        element.id = "kestrin-choice";
        element.tabIndex = 0;
        element.setAttribute("aria-label", instruction);
        element.style.cssText = "outline:none;min-height:1em";

        const onKey = (event) => {
            if (shell.ended || event.isComposing || event.ctrlKey || event.altKey || event.metaKey) return;
            const longer = answerKeys[event.key];
            if (longer === undefined) return;
            event.preventDefault();
            if (!shell.shown || event.repeat) return;
            element.dataset.answer = longer ? "longer" : "shorter";
            shell.end(() => forcedChoiceAnswer(prepared, longer));
        };
        document.addEventListener("keydown", onKey, true);

        return {
            element,
            focus: () => element.focus({ preventScroll: true }),
            ended() {
                document.removeEventListener("keydown", onKey, true);
            },
        };
    };
}
