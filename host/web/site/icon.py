"""The site's icon, drawn at build time: a light grey spade on the blue of
the program's screen, as a PNG of any size, written with zlib alone."""

import struct
import zlib

BLUE = (0, 0, 170)  # the screen's background, colour 1
GREY = (170, 170, 170)  # its text, colour 7
SAMPLES = 4  # per side of a pixel: the edges are smoothed


def inside_spade(x, y):
    """Whether the point (x, y) of the unit square, y downwards, is in the
    spade: a heart upside down, (u² + v² - 1)³ ≤ u²v³ with its point up, on
    a stem that widens to its foot."""
    u = (x - 0.5) / 0.26
    v = (y - 0.47) / 0.26  # the heart's v is upwards: here its point is up
    if (u * u + v * v - 1) ** 3 <= u * u * v ** 3:
        return True
    if 0.6 <= y <= 0.86:
        return abs(x - 0.5) <= 0.025 + (y - 0.6) / 0.26 * 0.11
    return False


def pixels(size):
    """The rows of the icon, each `size` RGB triples."""
    rows = []
    step = 1.0 / (size * SAMPLES)
    for py in range(size):
        row = bytearray()
        for px in range(size):
            hits = 0
            for sy in range(SAMPLES):
                y = (py * SAMPLES + sy + 0.5) * step
                for sx in range(SAMPLES):
                    hits += inside_spade((px * SAMPLES + sx + 0.5) * step, y)
            share = hits / (SAMPLES * SAMPLES)
            row += bytes(round(b + (g - b) * share) for b, g in zip(BLUE, GREY))
        rows.append(bytes(row))
    return rows


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size):
    """The icon as the bytes of a PNG file, `size` pixels square: 8-bit
    RGB, each row with filter type 0 (none)."""
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in pixels(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

