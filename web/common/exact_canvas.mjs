// A canvas that shows a raster of the engine one to one on the screen's device pixels.
//
// Exports:
//   createExactCanvas({ width = 400, height = 400, id, onExactChange } = {})
//     returns { canvas, draw(image), isExact(), realign(), dispose() }:
//     - canvas: a <canvas> whose backing store is width x height and whose CSS size is
//       width / devicePixelRatio by height / devicePixelRatio, so that each pixel of the raster
//       covers exactly one device pixel. The caller places it in the page (position, parent).
//       Browsers snap a box's edges to the device pixel grid, so a position that falls on a
//       fraction of a device pixel moves the canvas by less than one pixel but does not resample
//       it; a transform would defeat that snapping, so put none on the canvas or its parents
//       (one that does move or scale it is found, below).
//       image-rendering is pixelated, so a browser that scales it anyway shows blocks rather
//       than blurred pixels.
//     - draw(image): putImageData of { width, height, data } (data: RGBA, as the engine's
//       drawTest and drawComparison return, or an ImageData). The canvas keeps it through
//       every later resize.
//     - isExact(): whether the last check found the canvas on whole device pixels, at its
//       full size and wholly inside the viewport. It is checked at every frame while the canvas
//       is in the page.
//     - realign(): sizes it again and checks; call it after moving the canvas.
//     - dispose(): stops watching the ratio, the size and the visibility.
//     onExactChange({ exact, devicePixelWidth, devicePixelHeight, devicePixelRatio, inView })
//     is called after the first check and whenever exact changes: exact is false when the
//     browser lays the canvas on a box other than width x height device pixels (a zoom or
//     ratio at which that cannot be had), when a transform, zoom or scale of the canvas or a
//     parent shows it at another size, turned, or off whole device pixels (a transform puts
//     it where it says, unsnapped), or when the canvas is partly outside the viewport (a
//     window too small for it). The laid-out size comes from ResizeObserver's
//     devicePixelContentBoxSize where the browser has it, else from the CSS size times the
//     ratio; the size and place shown, from getBoundingClientRect, which applies transforms.
//     transformed tells whether a transform was found on the canvas or a parent.

// Within this much of a device pixel a size or an edge counts as whole: layout places boxes on
// sixty-fourths of a CSS pixel, up to half of one off in device pixels at the ratio.
function pixelSlack(ratio) {
    return Math.max(0.02, ratio / 64);
}

function nearWhole(value, ratio) {
    return Math.abs(value - Math.round(value)) < pixelSlack(ratio);
}

// Whether element or a parent has a transform of its own (transform, translate, rotate, scale
// or an offset path), and whether one of them turns or skews it.
function transformsAbove(element) {
    let transformed = false;
    let turned = false;
    for (let node = element; node instanceof Element; node = node.parentElement ?? node.getRootNode()?.host) {
        const style = getComputedStyle(node);
        const individual = [style.translate, style.rotate, style.scale].some((value) => value && value !== "none");
        const offsetPath = style.offsetPath && style.offsetPath !== "none";
        if (style.transform && style.transform !== "none") {
            transformed = true;
            const matrix = new DOMMatrixReadOnly(style.transform);
            if (!matrix.is2D || matrix.b !== 0 || matrix.c !== 0) turned = true;
        }
        if (individual || offsetPath) transformed = true;
        if ((style.rotate && style.rotate !== "none" && parseFloat(style.rotate) % 360 !== 0) || offsetPath) turned = true;
    }
    return { transformed, turned };
}

export function createExactCanvas({ width = 400, height = 400, id, onExactChange } = {}) {
    const canvas = document.createElement("canvas");
    if (id) canvas.id = id;
    canvas.width = width;
    canvas.height = height;
    canvas.style.imageRendering = "pixelated";
    canvas.style.display = "block";
    // With alpha the canvas shows the page behind it until the first draw; the engine's pixels
    // are opaque, so they are shown unchanged.
    const context = canvas.getContext("2d");
    context.imageSmoothingEnabled = false;

    let exact = null;
    let boxSize = null; // device pixels, from devicePixelContentBoxSize where the browser has it
    let inView = true;
    let ratioQuery = null;
    let disposed = false;
    let appliedRatio = null;

    function applySize() {
        const ratio = window.devicePixelRatio || 1;
        appliedRatio = ratio;
        canvas.style.width = `${width / ratio}px`;
        canvas.style.height = `${height / ratio}px`;
    }

    function check() {
        if (disposed || !canvas.isConnected) return;
        const ratio = window.devicePixelRatio || 1;
        let w;
        let h;
        if (boxSize) {
            ({ w, h } = boxSize);
        } else {
            const rect = canvas.getBoundingClientRect();
            w = rect.width * ratio;
            h = rect.height * ratio;
            if (Math.abs(w - Math.round(w)) < 0.02) w = Math.round(w);
            if (Math.abs(h - Math.round(h)) < 0.02) h = Math.round(h);
        }
        // What is shown: a transform or zoom of a parent scales and moves the canvas after
        // layout, where ResizeObserver does not see it.
        const shown = canvas.getBoundingClientRect();
        const shownWidth = shown.width * ratio;
        const shownHeight = shown.height * ratio;
        const { transformed, turned } = transformsAbove(canvas);
        const shownWhole =
            Math.abs(shownWidth - width) < pixelSlack(ratio) &&
            Math.abs(shownHeight - height) < pixelSlack(ratio) &&
            !turned &&
            (!transformed || (nearWhole(shown.left * ratio, ratio) && nearWhole(shown.top * ratio, ratio)));
        const nowExact = w === width && h === height && shownWhole && inView;
        if (nowExact !== exact) {
            exact = nowExact;
            onExactChange?.({
                exact,
                devicePixelWidth: shownWhole ? w : shownWidth,
                devicePixelHeight: shownWhole ? h : shownHeight,
                devicePixelRatio: ratio,
                inView,
                transformed,
            });
        }
    }

    // A transform or a zoom set by a script tells no observer: look again at every frame.
    let frame = null;
    function checkEveryFrame() {
        if (disposed) return;
        check();
        frame = requestAnimationFrame(checkEveryFrame);
    }

    function watchRatio() {
        ratioQuery?.removeEventListener("change", onRatioChange);
        ratioQuery = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
        ratioQuery.addEventListener("change", onRatioChange);
    }

    function onRatioChange() {
        if (disposed) return;
        watchRatio();
        applySize();
        check();
    }

    // Not every change of the ratio reaches the media query (an emulated one does not); a
    // resize or a new device-pixel box tells as well.
    function refresh() {
        if (disposed) return;
        if ((window.devicePixelRatio || 1) !== appliedRatio) {
            onRatioChange();
        } else {
            check();
        }
    }

    let resizeObserver = null;
    if (typeof ResizeObserver !== "undefined") {
        resizeObserver = new ResizeObserver((entries) => {
            for (const entry of entries) {
                const box = entry.devicePixelContentBoxSize?.[0];
                if (box) boxSize = { w: box.inlineSize, h: box.blockSize };
            }
            refresh();
        });
        try {
            resizeObserver.observe(canvas, { box: "device-pixel-content-box" });
        } catch {
            resizeObserver.observe(canvas);
        }
    }

    let intersectionObserver = null;
    if (typeof IntersectionObserver !== "undefined") {
        intersectionObserver = new IntersectionObserver(
            (entries) => {
                for (const entry of entries) inView = entry.intersectionRatio >= 0.999;
                check();
            },
            { threshold: [0, 0.999, 1] },
        );
        intersectionObserver.observe(canvas);
    }

    window.addEventListener("resize", refresh);

    watchRatio();
    applySize();
    // The ResizeObserver reports once the caller has put the canvas in the page; the frames'
    // checks begin with the next frame.
    frame = requestAnimationFrame(checkEveryFrame);

    return {
        canvas,
        draw(next) {
            const image =
                next instanceof ImageData ? next : new ImageData(next.data, next.width, next.height);
            context.putImageData(image, 0, 0);
        },
        isExact() {
            return exact === true;
        },
        realign() {
            applySize();
            check();
        },
        dispose() {
            disposed = true;
            cancelAnimationFrame(frame);
            resizeObserver?.disconnect();
            intersectionObserver?.disconnect();
            ratioQuery?.removeEventListener("change", onRatioChange);
            window.removeEventListener("resize", refresh);
        },
    };
}
