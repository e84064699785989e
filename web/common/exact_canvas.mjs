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
//       it; a transform would defeat that snapping, so put none on the canvas or its parents.
//       image-rendering is pixelated, so a browser that scales it anyway shows blocks rather
//       than blurred pixels.
//     - draw(image): putImageData of { width, height, data } (data: RGBA, as the engine's
//       drawTest and drawComparison return, or an ImageData). The canvas keeps it through
//       every later resize.
//     - isExact(): whether the last check found the canvas on whole device pixels, at its
//       full size and wholly inside the viewport.
//     - realign(): sizes it again and checks; call it after moving the canvas.
//     - dispose(): stops watching the ratio, the size and the visibility.
//     onExactChange({ exact, devicePixelWidth, devicePixelHeight, devicePixelRatio, inView })
//     is called after the first check and whenever exact changes: exact is false when the
//     browser lays the canvas on a box other than width x height device pixels (a zoom or
//     ratio at which that cannot be had), or when the canvas is partly outside the viewport
//     (a window too small for it). The size comes from ResizeObserver's
//     devicePixelContentBoxSize where the browser has it, else from the CSS size times the
//     ratio.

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

    function applySize() {
        const ratio = window.devicePixelRatio || 1;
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
        const nowExact = w === width && h === height && inView;
        if (nowExact !== exact) {
            exact = nowExact;
            onExactChange?.({
                exact,
                devicePixelWidth: w,
                devicePixelHeight: h,
                devicePixelRatio: ratio,
                inView,
            });
        }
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

    let resizeObserver = null;
    if (typeof ResizeObserver !== "undefined") {
        resizeObserver = new ResizeObserver((entries) => {
            for (const entry of entries) {
                const box = entry.devicePixelContentBoxSize?.[0];
                if (box) boxSize = { w: box.inlineSize, h: box.blockSize };
            }
            check();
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

    const onLayoutChange = () => {
        if (disposed) return;
        check();
    };
    window.addEventListener("resize", onLayoutChange);

    watchRatio();
    applySize();
    // The ResizeObserver reports once the caller has put the canvas in the page; without one,
    // look at the next frame.
    if (!resizeObserver) requestAnimationFrame(check);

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
            resizeObserver?.disconnect();
            intersectionObserver?.disconnect();
            ratioQuery?.removeEventListener("change", onRatioChange);
            window.removeEventListener("resize", onLayoutChange);
        },
    };
}
