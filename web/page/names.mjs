// Names the page derives from texts: the title of its error box, from the page's file name as
// the desktop program forms it from its executable's, and the download's file name, from the
// path typed into the save field.

// What follows the last "/" or "\", cut at the first ".", lower case after the first character.
export function applicationTitle(path, fallback = "Kestrin6") {
    let name = path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
    const dot = name.indexOf(".");
    if (dot >= 0) name = name.slice(0, dot);
    if (name === "") return fallback;
    const first = String.fromCodePoint(name.codePointAt(0));
    return first + name.slice(first.length).toLowerCase();
}

// The last part of a path: a page cannot choose the folder, so only the name reaches the
// browser's download. "" when the path names no file (empty, or ending in a separator, or a
// folder's name such as ".."). The drive's colon counts as a separator ("c:stimulus.bmp").
export function downloadName(path) {
    const name = path.split(/[\\/:]/).pop();
    return name === "." || name === ".." ? "" : name;
}

// An error box's text: one "." appended when the message's last character is coded above ".",
// as every letter, digit and Japanese character is.
export function errorReportText(message) {
    return message !== "" && message.codePointAt(message.length - 1) > 0x2e ? `${message}.` : message;
}
