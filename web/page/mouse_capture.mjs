// The one held spin arrow of the page, so that the error box can end its press before it opens:
// a held arrow whose step fails must not go on stepping and open one box after another.
let holder = null;

// holder: an object with captureLost(), called when the capture is taken from it.
export function takeMouseCapture(next) {
    if (holder !== next) cancelMouseCapture();
    holder = next;
}

export function releaseMouseCapture(released) {
    if (holder === released) holder = null;
}

export function cancelMouseCapture() {
    const lost = holder;
    holder = null;
    lost?.captureLost();
}
