#!/usr/bin/env python3
"""Scales 8-bit RGB PNGs up by a whole factor (nearest neighbour) and writes
them compressed, with a palette when they have 256 colours or fewer.

    png_scale.py FACTOR IN_DIR OUT_DIR

Every IN_DIR/*.png becomes OUT_DIR/<same name>. The output holds only the
image chunks, so the same pixels always give the same bytes."""
import pathlib
import struct
import sys
import zlib


def read_rgb(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 2 or interlace != 0:
        raise ValueError(f"{path}: only 8-bit RGB without interlace is read")
    raw = zlib.decompress(idat)
    stride = 3 * width
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        if line[0] != 0:
            raise ValueError(f"{path}: only unfiltered rows are read")
        rows.append([tuple(line[1 + 3 * x:4 + 3 * x]) for x in range(width)])
    return width, height, rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_scaled(path, width, height, rows, factor):
    colours = sorted({p for row in rows for p in row})
    paletted = len(colours) <= 256
    index = {c: i for i, c in enumerate(colours)}
    raw = bytearray()
    for row in rows:
        if paletted:
            line = bytes(index[p] for p in row for _ in range(factor))
        else:
            line = bytes(v for p in row for _ in range(factor) for v in p)
        for _ in range(factor):
            raw += b"\x00" + line
    header = struct.pack(">IIBBBBB", width * factor, height * factor, 8, 3 if paletted else 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if paletted:
        png += chunk(b"PLTE", bytes(v for c in colours for v in c))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    path.write_bytes(png)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    factor = int(sys.argv[1])
    source, target = pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    target.mkdir(parents=True, exist_ok=True)
    for path in sorted(source.glob("*.png")):
        width, height, rows = read_rgb(path)
        write_scaled(target / path.name, width, height, rows, factor)
        print(f"{target / path.name}: {(target / path.name).stat().st_size} bytes")


main()
