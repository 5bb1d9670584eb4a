#!/usr/bin/env python3
"""Turns a text pixel map into a .bmp, .ico or .cur resource file.

A pixel map is a text file: lines starting with '#' are comments, an
optional line 'hotspot X Y' gives a cursor's hot spot, and the remaining
lines are the rows of the picture, one character a pixel:

  0-9 a-f   the 16 colours of the VGA palette (0 black ... f white)
  .         transparent (icons and cursors; black in a plain bitmap)
  ~         inverted screen (cursors only)

Cursors use only 0, f, . and ~.
"""
import struct
import sys

PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


def read_map(path):
    rows, hotspot = [], (0, 0)
    with open(path, encoding="ascii") as f:
        for line in f:
            line = line.rstrip("\n\r")
            if not line or line.startswith("#"):
                continue
            if line.startswith("hotspot"):
                _, x, y = line.split()
                hotspot = (int(x), int(y))
                continue
            rows.append(line)
    width = len(rows[0])
    for n, r in enumerate(rows):
        if len(r) != width:
            sys.exit(f"{path}: row {n + 1} has {len(r)} pixels, not {width}")
        for ch in r:
            if ch not in "0123456789abcdef.~":
                sys.exit(f"{path}: row {n + 1}: unknown pixel '{ch}'")
    return rows, hotspot


def index(ch):
    return 0 if ch in ".~" else int(ch, 16)


def pad4(b):
    return b + b"\0" * (-len(b) % 4)


def rows_4bpp(rows):
    out = b""
    for r in reversed(rows):
        line = bytearray()
        for i in range(0, len(r), 2):
            hi = index(r[i])
            lo = index(r[i + 1]) if i + 1 < len(r) else 0
            line.append(hi << 4 | lo)
        out += pad4(bytes(line))
    return out


def rows_1bpp(rows, bit_of):
    out = b""
    for r in reversed(rows):
        line = bytearray((len(r) + 7) // 8)
        for i, ch in enumerate(r):
            if bit_of(ch):
                line[i // 8] |= 0x80 >> (i % 8)
        out += pad4(bytes(line))
    return out


def info_header(w, h, bpp, image_size, colors):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, image_size, 0, 0, colors, 0)


def palette_bytes(colors):
    return b"".join(struct.pack("BBBB", b, g, r, 0) for (r, g, b) in colors)


def make_bmp(rows):
    w, h = len(rows[0]), len(rows)
    pixels = rows_4bpp(rows)
    head = info_header(w, h, 4, len(pixels), 16) + palette_bytes(PALETTE)
    offset = 14 + len(head)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + head + pixels


def make_icon_or_cursor(rows, hotspot, cursor):
    w, h = len(rows[0]), len(rows)
    if cursor:
        xor = rows_1bpp(rows, lambda c: c in "f~")
        bpp, colors = 1, [(0, 0, 0), (255, 255, 255)]
    else:
        xor = rows_4bpp(rows)
        bpp, colors = 4, PALETTE
    and_mask = rows_1bpp(rows, lambda c: c in ".~")
    body = info_header(w, h * 2, bpp, len(xor) + len(and_mask), len(colors))
    body += palette_bytes(colors) + xor + and_mask
    kind = 2 if cursor else 1
    a, b = hotspot if cursor else (1, bpp)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0 if bpp >= 8 else (1 << bpp) % 256,
                        0, a, b, len(body), 6 + 16)
    return struct.pack("<HHH", 0, kind, 1) + entry + body


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: pixmap.py MAP.txt OUT.{bmp,ico,cur}")
    rows, hotspot = read_map(sys.argv[1])
    out = sys.argv[2]
    if out.endswith(".bmp"):
        data = make_bmp(rows)
    elif out.endswith(".ico"):
        data = make_icon_or_cursor(rows, hotspot, cursor=False)
    elif out.endswith(".cur"):
        data = make_icon_or_cursor(rows, hotspot, cursor=True)
    else:
        sys.exit("unknown output kind: " + out)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
