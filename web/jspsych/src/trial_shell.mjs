// What every Kestrin6 trial does, whatever its method: the test figure and the comparison bar on
// two canvases exact to the device pixel, the warning while either is not, the red instruction,
// the method's response part, and the count; the figure drawn when the page is visible, the
// clock, the time hidden, the session's keep of each answer, and the blank after it.
//
// Timing follows the frames: the figure is drawn in a requestAnimationFrame callback and the
// trial's clock starts there, in the frame that paints it, so a hidden page (which runs no
// frames) shows nothing until it is seen again; the blank is timed from the frame on which it was
// painted and lasts until a frame at least `interval` ms later. Time the page spent hidden
// during the trial is recorded as hidden_ms.
import { createExactCanvas } from "../../common/exact_canvas.mjs";
import { frameAfter, hiddenTime, onNextFrame, whenVisible } from "./frames.mjs";
import { localIsoTime } from "./local_time.mjs";
import { resultsRow } from "./results_row.mjs";

const panelGap = 24; // CSS pixels between the two panels, at every ratio

export const blankPanel = {
    width: 400,
    height: 400,
    data: new Uint8ClampedArray(400 * 400 * 4).fill(255),
};

// The data of a response; a trial of kestrin6Timeline keeps it in its session at once.
// response: { text, data }, the response cell and what the method adds to the data (its
// results columns among them, by name).
export function responseData(trial, drawn, response, rtMs, hiddenMs, exact) {
    const data = {
        ...drawn,
        response: response.text,
        rt_ms: rtMs,
        rt: rtMs,
        time: localIsoTime(new Date()),
        exact,
        hidden_ms: hiddenMs,
        dpr: globalThis.devicePixelRatio || 1,
        screen_width: globalThis.screen?.width ?? 0,
        screen_height: globalThis.screen?.height ?? 0,
        method: trial.method ?? "magnitude",
        ...response.data,
    };
    const session = trial.session;
    if (session) {
        Object.assign(data, session.rowData(trial.condition, trial.count));
        session.answered(resultsRow(data));
    }
    return data;
}

// Runs one trial in displayElement. prepared: { interval, testImage, comparisonImage, drawn };
// part(shell) builds the method's response part, { element, focus(), ended() }, and calls
// shell.end(respond) when the observer confirms, respond(rtMs) giving the response ({ text, data });
// onFinish(data) ends the trial. Resolves, as the returned `shown`, once the figure is painted.
export function runTrial({ displayElement, trial, prepared, texts, prompt, part, onFinish }) {
    const { interval, testImage, comparisonImage, drawn } = prepared;
    const hidden = hiddenTime();
    hidden.start();
    trial.session?.begin();

    displayElement.innerHTML = "";
    const page = document.createElement("div");
    page.className = "kestrin-trial";
    page.style.cssText = "display:flex;flex-direction:column;align-items:center;gap:12px";
    const panels = document.createElement("div");
    panels.style.cssText = `display:flex;gap:${panelGap}px;align-items:flex-start`;
    const warning = document.createElement("p");
    warning.id = "kestrin-warning";
    warning.setAttribute("role", "alert");
    warning.style.cssText = "color:#b00000;font-weight:bold;margin:0;max-width:40em";
    warning.hidden = true;
    warning.textContent = texts.notExact;

    // Once a panel is found off whole device pixels (a zoom, a move to another screen, a
    // window too small) the trial stays inexact, even if it is exact again by the answer.
    let wasInexact = false;
    const exactness = new Map();
    const onExactChange = (which) => ({ exact }) => {
        if (!exact) wasInexact = true;
        exactness.set(which, exact);
        warning.hidden = [...exactness.values()].every(Boolean);
    };
    const test = createExactCanvas({ id: "kestrin-test", onExactChange: onExactChange("test") });
    const comparison = createExactCanvas({ id: "kestrin-comparison", onExactChange: onExactChange("comparison") });
    panels.append(test.canvas, comparison.canvas);

    const instruction = document.createElement("p");
    instruction.id = "kestrin-prompt";
    instruction.style.cssText = "color:#ff0000;margin:0";
    instruction.innerHTML = trial.prompt ?? prompt;

    // When the figure was drawn, in the callback of the frame that paints it; null until then,
    // and no response is taken before it. The clock is read in the callback rather than taken
    // from the frame's timestamp, which for the first frame after the page is seen again can lie
    // before the page was visible.
    let shownAt = null;
    let ended = false;
    const shell = {
        get shown() {
            return shownAt !== null;
        },
        get ended() {
            return ended;
        },
        // Milliseconds since the figure was painted.
        elapsedMs: () => Math.max(0, Math.floor(performance.now() - shownAt)),
        drawComparison: (image) => comparison.draw(image),
        end(respond) {
            ended = true;
            const rtMs = shell.elapsedMs();
            const exact = !wasInexact && test.isExact() && comparison.isExact();
            const data = responseData(trial, drawn, respond(rtMs), rtMs, hidden.stop(), exact);
            responsePart.ended();
            const finish = () => {
                test.dispose();
                comparison.dispose();
                onFinish(data);
            };
            const blank = () => {
                test.draw(blankPanel);
                comparison.draw(blankPanel);
                page.dataset.blank = "true";
            };
            if (interval === 0) {
                blank();
                finish();
                return;
            }
            onNextFrame(blank)
                .then((blankAt) => frameAfter(blankAt, interval))
                .then(finish);
        },
    };
    const responsePart = part(shell);

    const countLine = document.createElement("div");
    countLine.id = "kestrin-count";
    if (trial.count !== null && trial.total !== null) countLine.textContent = `${trial.count} / ${trial.total}`;

    page.append(warning, panels, instruction, responsePart.element, countLine);
    displayElement.append(page);

    test.realign();
    comparison.realign();
    test.draw(blankPanel);
    comparison.draw(blankPanel);
    responsePart.focus();

    return whenVisible()
        .then(() =>
            onNextFrame(() => {
                test.draw(testImage);
                comparison.draw(comparisonImage);
                shownAt = performance.now();
            }),
        )
        .then(() => {
            page.dataset.shown = "true";
        });
}
