// The window's layout as data: every control's layout name, place in CSS pixels of the 1008 x 698
// client area, size, caption or default text and text colour. The controls are listed in the tab
// sequence (BitBtn1 first, Edit3 last), which is also their order in the page, so that Tab and
// Shift+Tab follow it without tabindex values; labels take no focus and follow them.

export const CLIENT_WIDTH = 1008;
export const CLIENT_HEIGHT = 698;
export const WINDOW_CAPTION = "基礎実験・Kestrin錯視の測定（マグニチュード推定法（量的見積り））";

const RED = "rgb(255, 0, 0)";
const BLUE = "rgb(0, 0, 255)";
const TEAL = "rgb(0, 128, 128)";
const BLACK = "rgb(0, 0, 0)";

// The text fields in the tab sequence, each with the engine's name of the field it feeds.
export const TEXT_FIELDS = [
    { id: "Edit1", field: "ShaftLength", left: 280, top: 572, text: "150", colour: BLUE },
    { id: "Edit2", field: "ShaftWidth", left: 280, top: 544, text: "1", colour: BLACK },
    { id: "Edit5", field: "FrameGrey", left: 280, top: 636, text: "0" },
    { id: "Edit6", field: "InnerGrey", left: 280, top: 664, text: "255" },
    { id: "Edit7", field: "FrameThickness", left: 280, top: 604, text: "1" },
    { id: "Edit8", field: "FinThickness", left: 280, top: 452, text: "1" },
    { id: "Edit9", field: "FinGrey", left: 280, top: 420, text: "0" },
    { id: "Edit10", field: "FinLength", left: 280, top: 480, text: "50" },
    { id: "Edit11", field: "FinAngle", left: 280, top: 512, text: "30" },
];

// Edit12 comes after the radio group in the tab sequence.
export const GAP_FIELD = { id: "Edit12", field: "PairGap", left: 4, top: 468, text: "150" };

export const SPIN_EDITS = [
    { id: "SpinEdit1", field: "ComparisonLength", left: 656, top: 460, value: 150, colour: RED },
    { id: "SpinEdit2", field: "ComparisonHeight", left: 656, top: 420, value: 1, colour: BLACK },
];

export const RADIO_GROUP = {
    id: "RadioGroup1",
    left: 468,
    top: 572,
    width: 161,
    height: 125,
    title: "テスト図形の種類",
    items: ["内向図形のみ", "外向図形のみ", "2つ上下に", "ブレンターノ型"],
};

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

export const LABELS = [
    { id: "Label26", left: 0, top: 20, caption: "テスト刺激" },
    { id: "Label27", left: 916, top: 20, caption: "比較刺激" },
    { id: "Label16", left: 168, top: 424, caption: "矢羽の明るさ" },
    { id: "Label17", left: 344, top: 424, caption: "（0黒～255白）" },
    { id: "Label14", left: 180, top: 456, caption: "矢羽の太さ" },
    { id: "Label15", left: 344, top: 456, caption: "pixels" },
    { id: "Label18", left: 180, top: 484, caption: "矢羽の長さ" },
    { id: "Label19", left: 344, top: 484, caption: "pixels" },
    { id: "Label20", left: 180, top: 516, caption: "矢羽の角度" },
    { id: "Label21", left: 344, top: 516, caption: "度" },
    { id: "Label3", left: 12, top: 548, caption: "被誘導領域（主線）の幅（縦）" },
    { id: "Label2", left: 344, top: 548, caption: "pixels" },
    { id: "Label1", left: 12, top: 576, caption: "被誘導領域（主線）の長さ（横）" },
    { id: "Label4", left: 344, top: 576, caption: "pixels" },
    { id: "Label12", left: 12, top: 608, caption: "被誘導領域（主線）の枠の太さ" },
    { id: "Label13", left: 344, top: 608, caption: "pixels" },
    { id: "Label8", left: 12, top: 640, caption: "被誘導領域（主線）の枠の明るさ" },
    { id: "Label10", left: 344, top: 640, caption: "（0黒～255白）" },
    { id: "Label9", left: 12, top: 668, caption: "被誘導領域（主線）の中の明るさ" },
    { id: "Label11", left: 344, top: 668, caption: "（0黒～255白）" },
    { id: "Label22", left: 0, top: 444, caption: "2つ上下の場合のgap" },
    { id: "Label23", left: 64, top: 472, caption: "pixels" },
    { id: "Label6", left: 484, top: 428, caption: "比較刺激の縦の長さ" },
    { id: "Label24", left: 736, top: 428, caption: "pixels" },
    { id: "Label5", left: 484, top: 464, caption: "比較刺激の横の長さ" },
    { id: "Label25", left: 736, top: 464, caption: "pixels" },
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
