#!/usr/bin/env python3
"""Assembles the folder a user installs Mavlen from.

  makedist.py DIST TEXTS MAVLEN QXLIB GLYPHO SETUP_QX

The programs get the names the installer checks for, the texts in TEXTS
get DOS line ends, and MAVLEN.GRP, a Program Manager group of the three
programs, is written here.
"""
import os
import shutil
import struct
import sys

TEXTS = ["QX_READ.ME", "MAVLEN.MAN", "MAVLEN.INT", "CHANGES.TXT", "NOTES.TXT"]
GROUP_NAME = "Mavlen"
ITEMS = [  # name, command line
    ("Mavlen", "MAVLEN.EXE"),
    ("Glypho", "GLYPHO.EXE"),
    ("Mavlen Setup", "SETUP_QX.EXE"),
]


def group_file(name, items):
    """A group file in Program Manager's format ("PMCC"): a 34-byte header,
    the item offset table with an empty last slot, 24-byte item records and the zero-terminated
    strings. The items carry no icon data."""
    # One empty slot (0) ends the table: the shell's import reads entries
    # until it meets a zero and does not consult the count.
    slots = len(items) + 1
    header_size = 34 + 2 * slots
    item_at = [header_size + 24 * i for i in range(len(items))]
    strings = bytearray()
    strings_at = header_size + 24 * len(items)

    def add(text):
        at = strings_at + len(strings)
        strings.extend(text.encode("latin-1") + b"\0")
        return at

    name_at = add(name)
    records = bytearray()
    for i, (item_name, command) in enumerate(items):
        p_name = add(item_name)
        p_command = add(command)
        p_icon = add(command)
        x, y = 40 + 80 * i, 40
        records += struct.pack("<hhHHHHHHHHHH", x, y, 0, 0, 0, 0, 0, 0, 0, p_name, p_command, p_icon)
    size = strings_at + len(strings)

    def pack(checksum):
        head = b"PMCC" + struct.pack("<HHH4hhhHHHHHH", checksum, size, 1, 40, 40, 440, 240, 0, 0,
                                     name_at, 32, 32, 0x0104, 0, slots)
        head += struct.pack("<%dH" % slots, *(item_at + [0]))
        return head + records + strings

    # The checksum makes the 16-bit words of the file add up to zero.
    data = pack(0)
    padded = data + b"\0" * (len(data) % 2)
    total = sum(struct.unpack("<%dH" % (len(padded) // 2), padded)) & 0xFFFF
    return pack((-total) & 0xFFFF)


def main():
    dist, texts, mavlen, qxlib, glypho, setup = sys.argv[1:7]
    os.makedirs(dist, exist_ok=True)
    for src, name in [(mavlen, "MAVLEN.EXE"), (qxlib, "QXLIB.EXE"), (glypho, "GLYPHO.EXE"),
                      (setup, "SETUP_QX.EXE")]:
        shutil.copyfile(src, os.path.join(dist, name))
    for name in TEXTS:
        with open(os.path.join(texts, name), "rb") as f:
            data = f.read().replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
        with open(os.path.join(dist, name), "wb") as f:
            f.write(data)
    with open(os.path.join(dist, "MAVLEN.GRP"), "wb") as f:
        f.write(group_file(GROUP_NAME, ITEMS))


if __name__ == "__main__":
    main()
