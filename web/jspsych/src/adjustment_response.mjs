// The method of adjustment's response part: the comparison bar starts at the trial's start
// length, ←/→ change it by 1 pixel, Shift+←/→ by 10 and the mouse wheel by 1 a notch (up or away
// longer), each change held to the panel by the engine's step rule and redrawn at once on the
// comparison canvas; a step at a bound beeps and changes nothing. Enter ends the trial with the
// final length as the response and the start, the steps and the time as the method's cells.
import { beep } from "../../common/beep.mjs";
import { engine } from "./engine.mjs";

const arrowSteps = { ArrowLeft: -1, ArrowRight: 1 };

// start: the comparison's first length; fields: what draws the comparison (the trial's fields,
// with ComparisonLength set to the length of the moment).
export function adjustmentResponse(texts, { start, fields }) {
    return (shell) => {
        const element = document.createElement("div");
        element.id = "kestrin-adjust";
        element.tabIndex = 0;
        element.setAttribute("aria-label", texts.adjustKeys);
        element.style.cssText = "outline:none;min-height:1em";

        let state = { length: start, steps: "" };
        const image = { width: 400, height: 400, data: new Uint8ClampedArray(400 * 400 * 4) };
        let drawnOnce = false;
        const step = (by) => {
            const next = engine.applyStep(state, by);
            if (!next.applied) {
                beep();
                return;
            }
            state = { length: next.length, steps: next.steps };
            engine.drawComparison({ ...fields, ComparisonLength: state.length }, { into: image.data, unchanged: drawnOnce });
            drawnOnce = true;
            shell.drawComparison(image);
            element.dataset.length = String(state.length);
        };
        element.dataset.length = String(start);

        const onKey = (event) => {
            if (shell.ended || event.isComposing || event.ctrlKey || event.altKey || event.metaKey) return;
            if (event.key === "Enter") {
                event.preventDefault();
                if (!shell.shown) return;
                shell.end((rtMs) => {
                    const response = engine.adjustmentResponse(start, state, rtMs);
                    return {
                        text: response.text,
                        data: {
                            start_length: start,
                            steps: state.steps,
                            final_length: state.length,
                            adjust_ms: rtMs,
                        },
                    };
                });
                return;
            }
            const by = arrowSteps[event.key];
            if (by === undefined) return;
            event.preventDefault();
            if (shell.shown) step(event.shiftKey ? by * 10 : by);
        };
        // One step a notch: a wheel event is one notch's turn, whatever its delta.
        const onWheel = (event) => {
            if (shell.ended || event.deltaY === 0) return;
            event.preventDefault();
            if (shell.shown) step(event.deltaY < 0 ? 1 : -1);
        };
        document.addEventListener("keydown", onKey, true);
        document.addEventListener("wheel", onWheel, { capture: true, passive: false });

        return {
            element,
            focus: () => element.focus({ preventScroll: true }),
            ended() {
                document.removeEventListener("keydown", onKey, true);
                document.removeEventListener("wheel", onWheel, { capture: true });
            },
        };
    };
}
