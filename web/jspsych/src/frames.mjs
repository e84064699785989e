// The page's frames and visibility, as a trial needs them: what is drawn in a requestAnimationFrame
// callback is painted on that frame, whose time is the callback's timestamp; a hidden page runs
// no frames, so nothing is shown there until the page is seen again.

// Calls draw() on the next frame and resolves to that frame's time (performance.now()'s clock).
export function onNextFrame(draw) {
    return new Promise((resolve) => {
        requestAnimationFrame((frameTime) => {
            draw();
            resolve(frameTime);
        });
    });
}

// Resolves once the page is visible (at once when it is).
export function whenVisible() {
    if (!document.hidden) return Promise.resolve();
    return new Promise((resolve) => {
        const seen = () => {
            if (document.hidden) return;
            document.removeEventListener("visibilitychange", seen);
            resolve();
        };
        document.addEventListener("visibilitychange", seen);
    });
}

// How long the page was hidden from start() until stop(), in whole milliseconds (rounded up, so
// that any hidden moment counts).
export function hiddenTime() {
    let total = 0;
    let hiddenSince = null;
    const changed = () => {
        const now = performance.now();
        if (document.hidden && hiddenSince === null) hiddenSince = now;
        else if (!document.hidden && hiddenSince !== null) {
            total += now - hiddenSince;
            hiddenSince = null;
        }
    };
    return {
        start() {
            if (document.hidden) hiddenSince = performance.now();
            document.addEventListener("visibilitychange", changed);
        },
        stop() {
            document.removeEventListener("visibilitychange", changed);
            if (hiddenSince !== null) total += performance.now() - hiddenSince;
            hiddenSince = null;
            return Math.ceil(total);
        },
    };
}

// Resolves on the first frame at least `ms` after `since` (a frame time).
export function frameAfter(since, ms) {
    return new Promise((resolve) => {
        const check = (frameTime) => {
            if (frameTime - since >= ms) resolve(frameTime);
            else requestAnimationFrame(check);
        };
        requestAnimationFrame(check);
    });
}
