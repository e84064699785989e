// The texts a trial shows, in Japanese (the default) and English, worded as kestrin-session's.

const texts = {
    ja: {
        prompt: "比較刺激の長さを100とした時のテスト刺激の長さを量的に見積もる。",
        refused: "120 や 95.5 のように数字で入力してください。",
        notExact:
            "この拡大率やウィンドウの大きさでは図形を画面の画素どおりに表示できません。ブラウザの拡大を100%に戻し、ウィンドウを広げてください。",
    },
    en: {
        prompt:
            "Taking the length of the comparison stimulus as 100, estimate the length of the test stimulus as a number.",
        refused: "Please type a number, such as 120 or 95.5.",
        notExact:
            "At this zoom or window size the figures cannot be shown on whole screen pixels. Set the browser's zoom to 100% and make the window larger.",
    },
};

export function textsFor(lang) {
    return texts[lang] ?? texts.ja;
}
