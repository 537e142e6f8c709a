// Small picture files for generated test books: PNG pages with their number drawn large, and a grey JPEG.
import { deflateSync } from 'node:zlib';

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
});

function crc32(bytes) {
    let c = 0xffffffff;
    for (const b of bytes) c = CRC_TABLE[(c ^ b) & 255] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, 'latin1');
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
}

// 3x5 digit shapes, one string of 15 cells per digit.
const DIGITS = [
    '111101101101111',
    '010110010010111',
    '111001111100111',
    '111001111001111',
    '101101111001001',
    '111100111001111',
    '111100111101111',
    '111001001001001',
    '111101111101111',
    '111101111001111',
];

// A page picture: a coloured field with the number in dark blocks; width x height pixels.
export function pagePng(number, width, height, [r, g, b]) {
    const pixels = Buffer.alloc(width * height * 3);
    for (let i = 0; i < width * height; i++) pixels.set([r, g, b], i * 3);
    const text = String(number);
    const cell = Math.max(2, Math.floor(Math.min(width / (text.length * 4 + 1), height / 7)));
    const left = Math.floor((width - cell * (text.length * 4 - 1)) / 2);
    const top = Math.floor((height - cell * 5) / 2);
    [...text].forEach((digit, d) => {
        [...DIGITS[Number(digit)]].forEach((on, k) => {
            if (on !== '1') return;
            const x0 = left + (d * 4 + (k % 3)) * cell;
            const y0 = top + Math.floor(k / 3) * cell;
            for (let y = y0; y < y0 + cell; y++)
                for (let x = x0; x < x0 + cell; x++) pixels.set([30, 30, 60], (y * width + x) * 3);
        });
    });
    const raw = Buffer.alloc((width * 3 + 1) * height);
    for (let y = 0; y < height; y++) pixels.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header.set([8, 2, 0, 0, 0], 8);
    return Buffer.concat([
        Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
        chunk('IHDR', header),
        chunk('IDAT', deflateSync(raw)),
        chunk('IEND', Buffer.alloc(0)),
    ]);
}

// A baseline JPEG of one 8x8 mid-grey block: every coefficient zero, so each Huffman table needs
// one symbol (DC category 0, AC end-of-block), both coded "0".
export function greyJpeg() {
    const segment = (marker, body) =>
        Buffer.concat([Buffer.from([0xff, marker, 0, body.length + 2]), Buffer.from(body)]);
    const huffman = (tableClass) => [tableClass, 1, ...new Array(15).fill(0), 0];
    return Buffer.concat([
        Buffer.from([0xff, 0xd8]),
        segment(0xdb, [0, ...new Array(64).fill(1)]),
        segment(0xc0, [8, 0, 8, 0, 8, 1, 1, 0x11, 0]),
        segment(0xc4, huffman(0x00)),
        segment(0xc4, huffman(0x10)),
        segment(0xda, [1, 1, 0x00, 0, 63, 0]),
        Buffer.from([0x3f, 0xff, 0xd9]),
    ]);
}
