// Draws the mobile viewer's menu bar background at build time: a 4 x 40 strip, dark grey shading to
// near black, as an RGB PNG. Usage: node menubackground.mjs <file.png>
import { writeFileSync } from 'node:fs';
import { deflateSync, crc32 } from 'node:zlib';

const WIDTH = 4;
const HEIGHT = 40;

function chunk(type, data) {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
}

const raw = Buffer.alloc((WIDTH * 3 + 1) * HEIGHT);
for (let y = 0; y < HEIGHT; y++) {
    const shade = Math.round(72 - (y * 52) / (HEIGHT - 1));
    for (let x = 0; x < WIDTH; x++) raw.fill(shade, y * (WIDTH * 3 + 1) + 1 + x * 3, y * (WIDTH * 3 + 1) + 4 + x * 3);
}
const header = Buffer.alloc(13);
header.writeUInt32BE(WIDTH, 0);
header.writeUInt32BE(HEIGHT, 4);
header.set([8, 2, 0, 0, 0], 8);
writeFileSync(
    process.argv[2],
    Buffer.concat([
        Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
        chunk('IHDR', header),
        chunk('IDAT', deflateSync(raw)),
        chunk('IEND', Buffer.alloc(0)),
    ]),
);
