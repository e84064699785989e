// The texts a trial shows, in Japanese (the default) and English, worded as kestrin-session's.

const texts = {
    ja: {
        prompt: "比較刺激の長さを100とした時のテスト刺激の長さを量的に見積もる。",
        refused: "120 や 95.5 のように数字で入力してください。",
        adjustmentPrompt:
            "右の線がテスト刺激の主線と同じ長さに見えるまで、←→ キー（Shift で 10 画素）かマウスのホイールで調整し、Enter で決定する。",
        adjustKeys: "←→ で 1 画素、Shift+←→ で 10 画素、ホイールで 1 画素、Enter で決定",
        notExact:
            "この拡大率やウィンドウの大きさでは図形を画面の画素どおりに表示できません。ブラウザの拡大を100%に戻し、ウィンドウを広げてください。",
    },
    en: {
        prompt:
            "Taking the length of the comparison stimulus as 100, estimate the length of the test stimulus as a number.",
        refused: "Please type a number, such as 120 or 95.5.",
        adjustmentPrompt:
            "Adjust the bar on the right with ← and → (Shift for 10 pixels) or the mouse wheel until it looks as long as the test figure's line, then press Enter.",
        adjustKeys: "← → 1 pixel, Shift+← → 10 pixels, the wheel 1 pixel a notch, Enter to confirm",
        notExact:
            "At this zoom or window size the figures cannot be shown on whole screen pixels. Set the browser's zoom to 100% and make the window larger.",
    },
};

export function textsFor(lang) {
    return texts[lang] ?? texts.ja;
}
