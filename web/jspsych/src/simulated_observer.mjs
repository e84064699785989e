// A simulated observer of a forced-choice trial: it answers "comparison longer" with the
// probability of a cumulative normal of the comparison length, Phi((length - pse) / sd), drawn
// from a generator of its own seed, so that a simulated session is the same for the same seed
// and can be fitted. observer: { pse, sd, seed }, pse in px or a function of the trial's drawn
// fields giving it (a PSE per condition).

// The upper tail of the standard normal (erfc by Chebyshev fitting, relative error below 1.2e-7).
function erfc(x) {
    const z = Math.abs(x);
    const t = 1 / (1 + 0.5 * z);
    const r =
        t *
        Math.exp(
            -z * z -
                1.26551223 +
                t *
                    (1.00002368 +
                        t *
                            (0.37409196 +
                                t *
                                    (0.09678418 +
                                        t * (-0.18628806 + t * (0.27886807 + t * (-1.13520398 + t * (1.48851587 + t * (-0.82215223 + t * 0.17087277)))))))),
        );
    return x >= 0 ? r : 2 - r;
}

export function normalCdf(z) {
    return 0.5 * erfc(-z / Math.SQRT2);
}

// mulberry32: a 32-bit state, the same draws on every engine.
function generator(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// One generator per observer on a page, by what it is: jsPsych hands each trial a fresh copy of
// the simulation options, so the object itself is no identity.
const generators = new Map();
const identity = ({ pse, sd, seed = 0 }) => JSON.stringify([typeof pse === "function" ? String(pse) : pse, sd, seed]);

export function checkObserver(observer) {
    if (observer === null || typeof observer !== "object") throw new TypeError("Kestrin6: the simulated observer must be { pse, sd, seed }");
    const { pse, sd, seed = 0 } = observer;
    if (typeof pse !== "function" && !Number.isFinite(pse)) throw new TypeError("Kestrin6: the simulated observer's pse must be a number of px or a function of the fields");
    if (!(sd > 0)) throw new RangeError("Kestrin6: the simulated observer's sd must be a number of px above 0");
    if (!Number.isInteger(seed)) throw new RangeError("Kestrin6: the simulated observer's seed must be an integer");
    return observer;
}

// Whether the observer judges the comparison longer on this trial.
export function observerAnswer(observer, fields, length) {
    checkObserver(observer);
    const key = identity(observer);
    if (!generators.has(key)) generators.set(key, generator(observer.seed ?? 0));
    const pse = typeof observer.pse === "function" ? observer.pse(fields) : observer.pse;
    return generators.get(key)() < normalCdf((length - pse) / observer.sd);
}
