// Decodes the PNG files Chromium's screenshots are: 8-bit RGB or RGBA, not interlaced. Enough to
// compare a screenshot's pixels with the engine's; anything else is refused with a message.
import { inflateSync } from "node:zlib";

export function decodePng(buffer) {
    const signature = "89504e470d0a1a0a";
    if (buffer.subarray(0, 8).toString("hex") !== signature) throw new Error("not a PNG file");
    let offset = 8;
    let width = 0;
    let height = 0;
    let channels = 0;
    const compressed = [];
    while (offset < buffer.length) {
        const length = buffer.readUInt32BE(offset);
        const type = buffer.toString("latin1", offset + 4, offset + 8);
        const body = buffer.subarray(offset + 8, offset + 8 + length);
        if (type === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colourType, , , interlace] = body.subarray(8, 13);
            if (depth !== 8 || interlace !== 0 || (colourType !== 2 && colourType !== 6)) {
                throw new Error(`PNG kind not handled: depth ${depth}, colour type ${colourType}`);
            }
            channels = colourType === 6 ? 4 : 3;
        } else if (type === "IDAT") {
            compressed.push(body);
        } else if (type === "IEND") {
            break;
        }
        offset += 12 + length;
    }
    const raw = inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    const rgba = new Uint8Array(width * height * 4);
    let previous = new Uint8Array(stride);
    for (let y = 0; y < height; y++) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        const row = new Uint8Array(stride);
        for (let i = 0; i < stride; i++) {
            const left = i >= channels ? row[i - channels] : 0;
            const up = previous[i];
            const upLeft = i >= channels ? previous[i - channels] : 0;
            let predictor = 0;
            if (filter === 1) predictor = left;
            else if (filter === 2) predictor = up;
            else if (filter === 3) predictor = (left + up) >> 1;
            else if (filter === 4) predictor = paeth(left, up, upLeft);
            row[i] = (line[i] + predictor) & 255;
        }
        for (let x = 0; x < width; x++) {
            const at = (y * width + x) * 4;
            rgba[at] = row[x * channels];
            rgba[at + 1] = row[x * channels + 1];
            rgba[at + 2] = row[x * channels + 2];
            rgba[at + 3] = channels === 4 ? row[x * channels + 3] : 255;
        }
        previous = row;
    }
    return { width, height, data: rgba };
}

function paeth(a, b, c) {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}
