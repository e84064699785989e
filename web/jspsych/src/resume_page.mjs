// The first node of kestrin6Timeline's timeline, which records nothing: it waits for the plan's
// identity and, when this browser keeps an unfinished session of the same participant, plan and
// repeats (and seed, when one is given), asks, as kestrin-session does, whether to go on with it
// from its next unanswered trial or to start a new session (the kept one then stays in the
// browser and is not offered again). `resume: true` goes on without asking.
import { ParameterType } from "jspsych";

import { fileStamp } from "./local_time.mjs";

const texts = {
    ja: {
        question: (participant, file, answered, total) =>
            `${participant} の終わっていないセッションがあります:\n${file}\n${total} 試行のうち ${answered} 試行に回答済みです。\n\nこのセッションを続けますか？`,
        resume: "続ける",
        startNew: "新しく始める",
    },
    en: {
        question: (participant, file, answered, total) =>
            `An unfinished session of ${participant} was found:\n${file}\n${answered} of ${total} trials are answered.\n\nContinue this session?`,
        resume: "Continue it",
        startNew: "Start a new session",
    },
};

export class SessionStartPage {
    static info = {
        name: "kestrin-session-start",
        version: "1.0.0",
        parameters: {
            session: { type: ParameterType.COMPLEX, default: null },
            seedGiven: { type: ParameterType.BOOL, default: false },
            resume: { type: ParameterType.COMPLEX, default: "ask" },
            lang: { type: ParameterType.SELECT, options: ["ja", "en"], default: "ja" },
            onResume: { type: ParameterType.FUNCTION, default: null },
        },
        data: {},
    };

    constructor(jsPsych) {
        this.jsPsych = jsPsych;
    }

    trial(displayElement, trial) {
        this.start(displayElement, trial).catch((error) => {
            displayElement.textContent = error.message;
            this.jsPsych.abortExperiment(displayElement.innerHTML);
        });
    }

    // A simulated run neither asks nor goes on with a kept session.
    simulate(trial) {
        trial.session
            .identify()
            .then(() => this.jsPsych.finishTrial({}))
            .catch((error) => this.jsPsych.abortExperiment(error.message));
    }

    async start(displayElement, trial) {
        const { session } = trial;
        await session.identify();
        const kept = trial.resume === false ? null : session.unfinished(trial.seedGiven);
        if (!kept) {
            this.jsPsych.finishTrial({});
            return;
        }
        const goOn = () => {
            trial.onResume(kept);
            this.jsPsych.finishTrial({});
        };
        if (trial.resume === true) {
            goOn();
            return;
        }
        const words = texts[trial.lang] ?? texts.ja;
        const { entry } = kept;
        const fileName = `${entry.participant}_${fileStamp(entry.sessionStart)}.csv`;
        const box = document.createElement("div");
        box.className = "kestrin-resume";
        box.style.cssText = "max-width:40em;margin:0 auto;text-align:left";
        const question = document.createElement("p");
        question.id = "kestrin-resume-question";
        question.style.whiteSpace = "pre-line";
        question.textContent = words.question(entry.participant, fileName, entry.rows.length, entry.plannedTrials);
        const buttons = document.createElement("p");
        const resume = document.createElement("button");
        resume.type = "button";
        resume.id = "kestrin-resume";
        resume.textContent = words.resume;
        const startNew = document.createElement("button");
        startNew.type = "button";
        startNew.id = "kestrin-start-new";
        startNew.textContent = words.startNew;
        buttons.append(resume, " ", startNew);
        box.append(question, buttons);
        displayElement.replaceChildren(box);
        resume.addEventListener("click", goOn);
        startNew.addEventListener("click", () => {
            session.setAside(kept);
            this.jsPsych.finishTrial({});
        });
        resume.focus();
    }
}
