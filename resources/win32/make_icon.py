#!/usr/bin/env python3
"""Writes Quenrick.ico, the application icon; run it again after changing the picture.

    python3 resources/win32/make_icon.py [output.ico]

The icon holds two 16 x 16 images of one picture: a 256-colour image (8 bits per pixel, with
a palette) for displays with few colours, and a true-colour image (24 bits per pixel). Both
carry an AND mask, so the ground around the picture stays transparent. The picture is a blue
cable joined in the middle by a lighter connector block, under a row of three linked diamond
outlines: white in the 256-colour image, violet in the true-colour one.
Standard library only, so that any Python 3 can regenerate the icon.
"""

import pathlib
import struct
import sys

SIZE = 16

# The picture, one character per pixel, top row first. '.' is transparent ground.
#   d  diamond outline       c/C/k  cable: highlight, body, shadow
#   L  connector face        E  connector edge
PICTURE = (
    "................",
    "...d....d....d..",
    "..d.d..d.d..d.d.",
    ".d...dd...dd...d",
    "..d.d..d.d..d.d.",
    "...d....d....d..",
    "................",
    "................",
    ".....EEEEEE.....",
    ".....ELLLLE.....",
    "cccccELLLLEccccc",
    "CCCCCELLLLECCCCC",
    "kkkkkELLLLEkkkkk",
    ".....ELLLLE.....",
    ".....EEEEEE.....",
    "................",
)

CABLE_AND_CONNECTOR = {
    "c": (0x3C, 0x7C, 0xE0),
    "C": (0x1E, 0x5A, 0xC8),
    "k": (0x12, 0x3A, 0x8C),
    "L": (0x9C, 0xCC, 0xFF),
    "E": (0x4A, 0x8C, 0xE6),
}
WHITE = (0xFF, 0xFF, 0xFF)
VIOLET = (0x8A, 0x3C, 0xE0)

PALETTED_COLOURS = {**CABLE_AND_CONNECTOR, "d": WHITE}
TRUE_COLOURS = {**CABLE_AND_CONNECTOR, "d": VIOLET}

TRANSPARENT = "."
PALETTE_ENTRIES = 256
BITMAPINFOHEADER_SIZE = 40
ICONDIR_SIZE = 6
ICONDIRENTRY_SIZE = 16
ICON_RESOURCE_TYPE = 1


def row_stride(bits_per_pixel):
    """Bytes per bitmap row: rows are padded to whole 32-bit words."""
    return (SIZE * bits_per_pixel + 31) // 32 * 4


def bottom_up_rows():
    """Bitmaps in an icon store the bottom row first."""
    return reversed(PICTURE)


def and_mask():
    """One bit per pixel, 1 where the ground shows through."""
    rows = []
    for row in bottom_up_rows():
        bits = 0
        for ch in row:
            bits = (bits << 1) | (ch == TRANSPARENT)
        rows.append(bits.to_bytes(SIZE // 8, "big").ljust(row_stride(1), b"\0"))
    return b"".join(rows)


def bitmap_header(bits_per_pixel, image_bytes):
    # The height covers the colour image and the mask stacked on top of each other.
    return struct.pack("<IiiHHIIiiII", BITMAPINFOHEADER_SIZE, SIZE, 2 * SIZE, 1, bits_per_pixel,
                       0, image_bytes, 0, 0, 0, 0)


def paletted_image(colours):
    """An 8-bit image; palette entry 0 is black, the colour under transparent pixels."""
    palette = [(0, 0, 0)] + sorted(set(colours.values()))
    index = {key: palette.index(rgb) for key, rgb in colours.items()}
    index[TRANSPARENT] = 0
    palette += [(0, 0, 0)] * (PALETTE_ENTRIES - len(palette))
    palette_bytes = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    pixels = b"".join(bytes(index[ch] for ch in row).ljust(row_stride(8), b"\0")
                      for row in bottom_up_rows())
    mask = and_mask()
    return bitmap_header(8, len(pixels) + len(mask)) + palette_bytes + pixels + mask


def true_colour_image(colours):
    """A 24-bit image, pixels stored blue-green-red; black under transparent pixels."""
    colours = {**colours, TRANSPARENT: (0, 0, 0)}
    pixels = b"".join(
        b"".join(bytes((b, g, r)) for r, g, b in (colours[ch] for ch in row)).ljust(row_stride(24), b"\0")
        for row in bottom_up_rows())
    mask = and_mask()
    return bitmap_header(24, len(pixels) + len(mask)) + pixels + mask


def icon_file(images):
    """images: (bits per pixel, image bytes) pairs, in the order the icon lists them."""
    directory = struct.pack("<HHH", 0, ICON_RESOURCE_TYPE, len(images))
    offset = ICONDIR_SIZE + ICONDIRENTRY_SIZE * len(images)
    for bits_per_pixel, image in images:
        # A colour count of 0 means "256 or more"; width and height fit in one byte each.
        directory += struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, bits_per_pixel, len(image), offset)
        offset += len(image)
    return directory + b"".join(image for _, image in images)


def main():
    default_output = pathlib.Path(__file__).with_name("Quenrick.ico")
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default_output
    output.write_bytes(icon_file([(8, paletted_image(PALETTED_COLOURS)),
                                  (24, true_colour_image(TRUE_COLOURS))]))


if __name__ == "__main__":
    main()
