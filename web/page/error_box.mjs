// The error box: a modal <dialog> with the stop icon, the application title as caption, the
// message and one OK button. While it is open the rest of the page is inert, as the desktop
// window takes no input under its message box. Enter (on OK) and Escape close it; the focus then
// goes back to the control that had it; a click outside it keeps the focus on OK. A report that comes while a box is open waits for it.
import { cancelMouseCapture } from "./mouse_capture.mjs";
import { errorReportText } from "./names.mjs";

const STOP_ICON = `<svg width="32" height="32" viewBox="0 0 32 32" aria-hidden="true">
<circle cx="16" cy="16" r="15" fill="rgb(204,0,0)" stroke="rgb(128,0,0)"/>
<path d="M10 10 L22 22 M22 10 L10 22" stroke="white" stroke-width="3.5" stroke-linecap="round"/>
</svg>`;

export function createErrorBox(document, caption, onRefusedClick = () => {}) {
    const dialog = document.createElement("dialog");
    dialog.id = "ErrorBox";
    dialog.setAttribute("role", "alertdialog");
    dialog.setAttribute("aria-labelledby", "ErrorBoxCaption");
    dialog.setAttribute("aria-describedby", "ErrorBoxText");
    dialog.innerHTML = `<div class="error-caption" id="ErrorBoxCaption"></div>
<div class="error-body"><span class="error-icon">${STOP_ICON}</span><p id="ErrorBoxText"></p></div>
<div class="error-buttons"><button type="button" id="ErrorBoxOK">OK</button></div>`;
    dialog.querySelector("#ErrorBoxCaption").textContent = caption;
    const text = dialog.querySelector("#ErrorBoxText");
    const ok = dialog.querySelector("#ErrorBoxOK");
    document.body.append(dialog);

    const waiting = [];
    let focusBefore = null;

    function open(message) {
        focusBefore = document.activeElement;
        // A typed path or field text is shown as typed, never read as markup.
        text.textContent = errorReportText(message);
        dialog.showModal();
        ok.focus();
    }

    // Closing restores the focus at once, in the same event as the key or click that closed the
    // box (as the desktop's message box returns), never later in the dialog's queued close
    // event, where it could take the focus back from a control focused meanwhile.
    function close() {
        const restore = focusBefore;
        focusBefore = null;
        dialog.close();
        if (waiting.length > 0) {
            open(waiting.shift());
            focusBefore = restore;
            return;
        }
        if (restore && restore !== document.body && restore.isConnected) {
            restore.focus({ preventScroll: true });
        }
    }

    ok.addEventListener("click", close);
    // A click elsewhere leaves the focus on OK, so that Enter still closes the box; outside the
    // box it beeps, as a click on a window disabled under a message box does.
    document.addEventListener(
        "pointerdown",
        (event) => {
            if (!dialog.open || event.target === ok) return;
            event.preventDefault();
            if (!dialog.contains(event.target) || event.target === dialog) onRefusedClick();
        },
        true,
    );
    // Enter on OK clicks it; Escape cancels the dialog, which is closed here instead.
    dialog.addEventListener("cancel", (event) => {
        event.preventDefault();
        close();
    });

    return {
        show(message) {
            cancelMouseCapture();
            if (dialog.open) {
                waiting.push(message);
            } else {
                open(message);
            }
        },
        isOpen() {
            return dialog.open;
        },
    };
}
