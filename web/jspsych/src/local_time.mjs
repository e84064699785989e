// Local time as kestrin-session writes it: 2026-12-16T09:05:03+09:00, the offset always as
// +HH:MM (+00:00 rather than Z), so that files made online and in the lab read alike.

const two = (n) => String(n).padStart(2, "0");

export function localIsoTime(date) {
    const offset = -date.getTimezoneOffset();
    const size = Math.abs(offset);
    return (
        `${String(date.getFullYear()).padStart(4, "0")}-${two(date.getMonth() + 1)}-${two(date.getDate())}` +
        `T${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}` +
        `${offset < 0 ? "-" : "+"}${two(Math.floor(size / 60))}:${two(size % 60)}`
    );
}

// "YYYYMMDD-HHMMSS" of such a time, for the results file's name.
export function fileStamp(isoTime) {
    const match = /^(\d{4})-(\d{2})-(\d{2})T(\d{2}):(\d{2}):(\d{2})/.exec(isoTime ?? "");
    if (!match) throw new Error(`not a local ISO 8601 time: ${isoTime}`);
    const [, y, mo, d, h, mi, s] = match;
    return `${y}${mo}${d}-${h}${mi}${s}`;
}
