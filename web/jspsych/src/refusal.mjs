// A session that cannot run, shown where the researcher trying the page sees it: a red line at
// the top of the page (the error is thrown as well, for the page's own code).
export function showRefusal(message) {
    console.error(`Kestrin6: ${message}`);
    if (typeof document === "undefined" || !document.body) return;
    const line = document.createElement("p");
    line.className = "kestrin-refusal";
    line.setAttribute("role", "alert");
    line.style.cssText = "color:#b00000;font-weight:bold;white-space:pre-line";
    line.textContent = message;
    document.body.prepend(line);
}
