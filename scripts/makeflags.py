#!/usr/bin/env python3
"""Writes the viewer's language flags (data/flags/<code>.png, 24 x 16, simplified designs) for every code of
data/langs/langcode.xml, and none.png for a code without one. Run from the repository root."""
import re
import struct
import zlib
from pathlib import Path

W, H = 24, 16
RED, WHITE, BLUE, GREEN = (206, 17, 38), (255, 255, 255), (0, 56, 147), (0, 122, 61)
YELLOW, BLACK, GOLD, NAVY = (252, 209, 22), (0, 0, 0), (255, 206, 0), (1, 33, 105)


def bands(colours, weights=None, vertical=False):
    weights = weights or [1] * len(colours)
    total, span = sum(weights), (W if vertical else H)
    edges, acc = [], 0
    for w in weights:
        acc += w
        edges.append(acc * span / total)

    def paint(x, y):
        at = (x if vertical else y) + 0.5
        return colours[next(i for i, e in enumerate(edges) if at <= e)]

    return paint


def nordic(ground, cross, inner=None):
    def paint(x, y):
        if inner and 8 <= x <= 9 or inner and 7 <= y <= 8:
            return inner
        if 7 <= x <= 10 or 6 <= y <= 9:
            return cross
        return ground

    return paint


def disc(ground, colour, radius=4.5, under=None):
    def paint(x, y):
        d = ((x + 0.5 - W / 2) ** 2 + (y + 0.5 - H / 2) ** 2) ** 0.5
        if d <= radius:
            return under if under and y >= H / 2 else colour
        return ground

    return paint


def union(x, y):
    if 10 <= x <= 13 or 6 <= y <= 9:
        return RED if (11 <= x <= 12 or 7 <= y <= 8) else WHITE
    if abs(x * H / W - y) < 1.2 or abs((W - 1 - x) * H / W - y) < 1.2:
        return WHITE
    return NAVY


def canton(ground, colour):
    return lambda x, y: colour if x < 9 and y < 7 and (x, y) not in ((0, 0),) else ground(x, y)


FLAGS = {
    'en': union,
    'de': bands([BLACK, RED, GOLD]),
    'fr': bands([BLUE, WHITE, RED], vertical=True),
    'es': bands([RED, YELLOW, RED], [1, 2, 1]),
    'it': bands([GREEN, WHITE, RED], vertical=True),
    'pt': bands([GREEN, RED], [2, 3], vertical=True),
    'nl': bands([RED, WHITE, BLUE]),
    'da': nordic(RED, WHITE),
    'sv': nordic(BLUE, YELLOW),
    'no': nordic(RED, WHITE, NAVY),
    'fi': nordic(WHITE, BLUE),
    'pl': bands([WHITE, RED]),
    'cs': lambda x, y: BLUE if x < (y if y < 8 else 15 - y) + 1 else bands([WHITE, RED])(x, y),
    'hu': bands([RED, WHITE, GREEN]),
    'el': lambda x, y: WHITE if (x < 9 and y < 7 and (x == 4 or y == 3)) else (BLUE if x < 9 and y < 7 else bands([BLUE, WHITE] * 4 + [BLUE])(x, y)),
    'ru': bands([WHITE, BLUE, RED]),
    'tr': disc(RED, WHITE, 4),
    'ar': lambda x, y: WHITE if 7 <= y <= 8 and 5 <= x <= 18 else GREEN,
    'he': bands([WHITE, BLUE, WHITE, BLUE, WHITE], [2, 1, 4, 1, 2]),
    'zh': canton(bands([RED]), YELLOW),
    'jp': disc(WHITE, (188, 0, 45)),
    'ko': disc(WHITE, RED, 4.5, BLUE),
    'none': lambda x, y: (200, 200, 200) if 0 < x < W - 1 and 0 < y < H - 1 else (120, 120, 120),
}


def png(paint):
    rows = b''.join(b'\0' + bytes(c for x in range(W) for c in paint(x, y)) for y in range(H))
    chunk = lambda kind, data: (
        struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    )
    header = struct.pack('>IIBBBBB', W, H, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')


def main():
    codes = re.findall(r'>([a-z]{2,3})</lang>', Path('data/langs/langcode.xml').read_text(encoding='utf-8'))
    out = Path('data/flags')
    out.mkdir(exist_ok=True)
    for code in codes + ['none']:
        (out / f'{code}.png').write_bytes(png(FLAGS.get(code, FLAGS['none'])))


if __name__ == '__main__':
    main()
