// The window's two panels and their drawings: each canvas stands centred in its 400 x 400 place
// of the layout on whole device pixels, the warning shows while either does not (or they
// overlap), and each drawing fills its panel from the engine, or leaves it white when a field
// does not convert.
import { createExactCanvas } from "../common/exact_canvas.mjs";
import { PANELS } from "./layout.mjs";
import { place } from "./controls.mjs";

const PANEL_SIZE = 400;

function whitePanel() {
    return new ImageData(
        new Uint8ClampedArray(PANEL_SIZE * PANEL_SIZE * 4).fill(255),
        PANEL_SIZE,
        PANEL_SIZE,
    );
}

// A test drawing that stops on a field leaves its panel cleared to white; the engine's file of
// that panel is the one of a figure in white on white, with no outline and no fins.
const WHITE_PANEL_FIELDS = { InnerGrey: "255", FrameThickness: "0", FinThickness: "0" };

// Each canvas is 400 device pixels wide whatever the ratio; page.exact follows whether both are
// exact and apart.
export function buildPanels(document, form, engine, page) {
    const exactness = new Map();
    const warning = document.getElementById("ExactWarning");
    function showExactness() {
        const [first, second] = panels.map((panel) => panel.canvas.getBoundingClientRect());
        const overlap = first.right > second.left && second.right > first.left &&
            first.bottom > second.top && second.bottom > first.top;
        const exact = [...exactness.values()].every(Boolean) && exactness.size === 2 && !overlap;
        warning.hidden = exact;
        document.body.dataset.exact = String(exact);
        page.exact = exact;
    }
    const panels = PANELS.map(({ id, left, top }) => {
        const slot = document.createElement("div");
        slot.className = "panel-slot";
        place(slot, { left, top, width: PANEL_SIZE, height: PANEL_SIZE });
        const panel = createExactCanvas({
            id,
            width: PANEL_SIZE,
            height: PANEL_SIZE,
            onExactChange: ({ exact }) => {
                exactness.set(id, exact);
                showExactness();
            },
        });
        slot.append(panel.canvas);
        form.append(slot);
        return panel;
    });
    const [testPanel, comparisonPanel] = panels;
    // Each redraw fills its panel's image in place, not a fresh array per key typed in Edit6.
    const testImage = new ImageData(PANEL_SIZE, PANEL_SIZE);
    const comparisonImage = new ImageData(PANEL_SIZE, PANEL_SIZE);
    // Panels may come to overlap at another zoom while each stays on whole device pixels.
    window.addEventListener("resize", () => {
        if (exactness.size === 2) showExactness();
    });

    // What the test panel holds, as the fields that draw it: the save writes the panel, which
    // may be older than the texts now in the fields.
    let testPanelFields = null;

    return {
        warning,
        drawTest(fields) {
            try {
                engine.drawTest(fields, { into: testImage.data });
            } catch (error) {
                testPanel.draw(whitePanel());
                testPanelFields = WHITE_PANEL_FIELDS;
                throw error;
            }
            testPanel.draw(testImage);
            testPanelFields = fields;
        },
        drawComparison(fields) {
            try {
                engine.drawComparison(fields, { into: comparisonImage.data });
            } catch (error) {
                comparisonPanel.draw(whitePanel());
                throw error;
            }
            comparisonPanel.draw(comparisonImage);
        },
        testPanelFields: () => testPanelFields,
    };
}
