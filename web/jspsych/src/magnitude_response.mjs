// Magnitude estimation's response part: an answer box that takes a magnitude estimate by the
// engine's answer rules on Enter. A refused answer beeps and shows a message, recording nothing;
// a taken one ends the trial with the answer's normalised text as the response.
import { beep } from "../../common/beep.mjs";
import { engine } from "./engine.mjs";

export function magnitudeResponse(texts) {
    return (shell) => {
        const answerRow = document.createElement("div");
        answerRow.style.cssText = "display:flex;align-items:center;gap:8px;position:relative";
        const answerBox = document.createElement("input");
        answerBox.id = "kestrin-answer";
        answerBox.type = "text";
        answerBox.autocomplete = "off";
        answerBox.inputMode = "decimal";
        answerBox.style.cssText = "width:120px;text-align:right;font-size:inherit";
        const message = document.createElement("span");
        message.id = "kestrin-message";
        message.setAttribute("aria-live", "polite");
        // Beside the box without moving it, as the session's window has it.
        message.style.cssText = "position:absolute;left:100%;margin-left:8px;white-space:nowrap";
        answerRow.append(answerBox, message);

        answerBox.addEventListener("input", () => {
            message.textContent = "";
        });
        answerBox.addEventListener("keydown", (event) => {
            // An input method's Enter that commits a conversion is not the answer's Enter.
            if (event.key !== "Enter" || event.isComposing || event.keyCode === 229 || shell.ended) return;
            event.preventDefault();
            if (!shell.shown) return;
            const answer = engine.parseAnswer(answerBox.value);
            if (answer === null) {
                beep();
                message.textContent = texts.refused;
                answerBox.select();
                return;
            }
            shell.end(() => ({ text: answer.text, data: {} }));
        });

        return {
            element: answerRow,
            focus: () => answerBox.focus(),
            ended() {
                message.textContent = "";
                answerBox.value = "";
                answerBox.readOnly = true;
            },
        };
    };
}
