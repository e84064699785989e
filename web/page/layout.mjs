// The window's layout: every control's layout name, place in CSS pixels of the 1008 x 698 client
// area, size and text colour, and the captions of the controls that hold no field. What a field's
// control holds, its label and its unit come from the engine's field table and the radio items
// from its figure kinds (the generated page_tables.mjs, through pageLayout). The controls are
// listed in the tab sequence (BitBtn1 first, Edit3 last), which is also their order in the page,
// so that Tab and Shift+Tab follow it without tabindex values; labels take no focus and follow
// them.

export const CLIENT_WIDTH = 1008;
export const CLIENT_HEIGHT = 698;
export const WINDOW_CAPTION = "基礎実験・Kestrin錯視の測定（マグニチュード推定法（量的見積り））";

const RED = "rgb(255, 0, 0)";
const BLUE = "rgb(0, 0, 255)";
const TEAL = "rgb(0, 128, 128)";
const BLACK = "rgb(0, 0, 0)";

// The place of each field's control, named as the field table names it, in the tab sequence
// between Button1 and Button3.
const FIELD_PLACES = [
    { id: "Edit1", left: 280, top: 572, colour: BLUE },
    { id: "Edit2", left: 280, top: 544, colour: BLACK },
    { id: "Edit5", left: 280, top: 636 },
    { id: "Edit6", left: 280, top: 664 },
    { id: "Edit7", left: 280, top: 604 },
    { id: "Edit8", left: 280, top: 452 },
    { id: "Edit9", left: 280, top: 420 },
    { id: "Edit10", left: 280, top: 480 },
    { id: "Edit11", left: 280, top: 512 },
    { id: "RadioGroup1", left: 468, top: 572, width: 161, height: 125 },
    { id: "Edit12", left: 4, top: 468 },
    { id: "SpinEdit1", left: 656, top: 460, colour: RED },
    { id: "SpinEdit2", left: 656, top: 420, colour: BLACK },
];

export const BUTTONS = {
    BitBtn1: { left: 896, top: 620, width: 109, height: 53 },
    Button1: { left: 488, top: 512, width: 117, height: 45, caption: "図形描画", colour: BLACK },
    Button3: { left: 680, top: 584, width: 157, height: 37, caption: "テスト刺激を保存" },
};

export const PATH_FIELD = { id: "Edit3", left: 680, top: 644, width: 193, text: "c:\\stimulus.bmp" };

export const PANELS = [
    { id: "Image1", left: 88, top: 8 },
    { id: "Image2", left: 512, top: 8 },
];

// The labels; a field's label or unit caption is that of the field held in the control named.
const LABEL_PLACES = [
    { id: "Label26", left: 0, top: 20, caption: "テスト刺激" },
    { id: "Label27", left: 916, top: 20, caption: "比較刺激" },
    { id: "Label16", left: 168, top: 424, labelOf: "Edit9" },
    { id: "Label17", left: 344, top: 424, unitOf: "Edit9" },
    { id: "Label14", left: 180, top: 456, labelOf: "Edit8" },
    { id: "Label15", left: 344, top: 456, unitOf: "Edit8" },
    { id: "Label18", left: 180, top: 484, labelOf: "Edit10" },
    { id: "Label19", left: 344, top: 484, unitOf: "Edit10" },
    { id: "Label20", left: 180, top: 516, labelOf: "Edit11" },
    { id: "Label21", left: 344, top: 516, unitOf: "Edit11" },
    { id: "Label3", left: 12, top: 548, labelOf: "Edit2" },
    { id: "Label2", left: 344, top: 548, unitOf: "Edit2" },
    { id: "Label1", left: 12, top: 576, labelOf: "Edit1" },
    { id: "Label4", left: 344, top: 576, unitOf: "Edit1" },
    { id: "Label12", left: 12, top: 608, labelOf: "Edit7" },
    { id: "Label13", left: 344, top: 608, unitOf: "Edit7" },
    { id: "Label8", left: 12, top: 640, labelOf: "Edit5" },
    { id: "Label10", left: 344, top: 640, unitOf: "Edit5" },
    { id: "Label9", left: 12, top: 668, labelOf: "Edit6" },
    { id: "Label11", left: 344, top: 668, unitOf: "Edit6" },
    { id: "Label22", left: 0, top: 444, labelOf: "Edit12" },
    { id: "Label23", left: 64, top: 472, unitOf: "Edit12" },
    { id: "Label6", left: 484, top: 428, labelOf: "SpinEdit2" },
    { id: "Label24", left: 736, top: 428, unitOf: "SpinEdit2" },
    { id: "Label5", left: 484, top: 464, labelOf: "SpinEdit1" },
    { id: "Label25", left: 736, top: 464, unitOf: "SpinEdit1" },
    { id: "Label7", left: 624, top: 508, caption: "比較刺激の長さを100とした時のテスト刺激の", colour: RED },
    { id: "Label29", left: 624, top: 536, caption: "長さを量的に見積もる。", colour: RED },
    { id: "Label28", left: 680, top: 624, caption: "保存先とファイル名" },
    { id: "Label32", left: 680, top: 676, caption: "データの保存機能はありません", colour: TEAL },
];

// The layout's text height, on which the radio items' places are based.
const TEXT_HEIGHT = 19;

// Items at left 8, as wide as the group less 10, sharing the height below the title.
export function radioItemPlaces({ width, height, items }) {
    const spare = height - TEXT_HEIGHT - 5;
    const itemHeight = Math.floor(spare / items.length);
    const firstTop = TEXT_HEIGHT + 1 + Math.floor((spare % items.length) / 2);
    return items.map((_, index) => ({
        left: 8,
        top: firstTop + index * itemHeight,
        width: width - 10,
        height: itemHeight,
    }));
}

// The layout with the tables' texts: the field controls in the tab sequence, each with its row
// of the field table (fields), the radio group's title and items, and every label's caption. A
// row whose control has no place here, or a place whose control holds no field, is an error:
// the page shows every field of the table and no other.
export function pageLayout({ FIELDS, FIGURE_KINDS }) {
    const byControl = new Map(FIELDS.map((field) => [field.control, field]));
    for (const field of FIELDS) {
        if (!FIELD_PLACES.some(({ id }) => id === field.control)) {
            throw new Error(`layout.mjs has no place for ${field.control}, the control of ${field.name}`);
        }
    }
    const fieldIn = (id) => {
        const field = byControl.get(id);
        if (!field) throw new Error(`layout.mjs places ${id}, which holds no field of the table`);
        return field;
    };
    const fields = FIELD_PLACES.map((place) => ({ ...place, field: fieldIn(place.id) }));
    const labels = LABEL_PLACES.map(({ labelOf, unitOf, ...label }) => {
        if (labelOf) return { ...label, caption: fieldIn(labelOf).label };
        if (unitOf) return { ...label, caption: fieldIn(unitOf).unit };
        return label;
    });
    return { fields, labels, figureKinds: FIGURE_KINDS.map(({ caption }) => caption) };
}
