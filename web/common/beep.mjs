// A short beep through Web Audio: the page's stand-in for the system's default beep, which a
// page cannot sound.
//
// Exports:
//   beep({ frequency = 880, duration = 0.12, volume = 0.2 } = {})
//     sounds a sine tone of frequency hertz for duration seconds at volume (0..1), with short
//     fades so it does not click. Returns nothing and never throws: where the browser has no
//     Web Audio, or keeps audio suspended until the user has interacted with the page, the beep
//     is silent. Each call also dispatches a "kestrin-beep" event on window, so a page or a test
//     can see that a beep was asked for even where nothing can be heard.

let audio = null;

function audioContext() {
    if (audio) return audio;
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return null;
    try {
        audio = new Context();
    } catch {
        return null;
    }
    return audio;
}

export function beep({ frequency = 880, duration = 0.12, volume = 0.2 } = {}) {
    globalThis.dispatchEvent?.(new Event("kestrin-beep"));
    const context = audioContext();
    if (!context) return;
    if (context.state === "suspended") context.resume().catch(() => {});
    try {
        const start = context.currentTime;
        const fade = Math.min(0.01, duration / 4);
        const oscillator = context.createOscillator();
        const gain = context.createGain();
        oscillator.type = "sine";
        oscillator.frequency.value = frequency;
        gain.gain.setValueAtTime(0, start);
        gain.gain.linearRampToValueAtTime(volume, start + fade);
        gain.gain.setValueAtTime(volume, start + duration - fade);
        gain.gain.linearRampToValueAtTime(0, start + duration);
        oscillator.connect(gain).connect(context.destination);
        oscillator.start(start);
        oscillator.stop(start + duration);
    } catch {
        // an audio device that fails is no reason to stop the page
    }
}
