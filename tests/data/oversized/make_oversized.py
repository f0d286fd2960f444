#!/usr/bin/env python3
"""Writes the pictures that claim more pixels than the program takes.

Each one is small on disk but names a huge size in the header that the
decoding library trusts: a BMP holding a JPEG whose frame header says
20000 x 20000, a BMP holding a PNG whose IHDR says 20000 x 20000, and a
PCX whose window is 30000 x 30000. The pixel data inside is a real picture
(64 x 64, or two lines of the PCX), so a decoder that believes the header
starts on it.

Needs pnmtojpeg (netpbm) for the JPEG.  Run from this folder.
"""
import struct
import subprocess
import zlib

SIDE = 64


def ppm():
    rows = bytes((x // 16 * 64, y // 16 * 64, 128)[c] for y in range(SIDE) for x in range(SIDE) for c in range(3))
    return b"P6 %d %d 255\n" % (SIDE, SIDE) + rows


def jpeg(width, height):
    data = bytearray(subprocess.run(["pnmtojpeg", "--quality=50"], input=ppm(), capture_output=True,
                                    check=True).stdout)
    sof = data.index(b"\xff\xc0")
    struct.pack_into(">HH", data, sof + 5, height, width)
    return bytes(data)


def png_chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height):
    raw = ppm()[len(b"P6 64 64 255\n"):]
    lines = b"".join(b"\0" + raw[y * SIDE * 3:(y + 1) * SIDE * 3] for y in range(SIDE))
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            png_chunk(b"IDAT", zlib.compress(lines, 9)) + png_chunk(b"IEND", b""))


def bmp_around(payload, compression):
    """A 40-byte-header BMP of 64 x 64 whose pixel data is a whole JPEG or PNG file."""
    offset = 14 + 40
    info = struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 0, compression, len(payload), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", offset + len(payload), 0, 0, offset) + info + payload


def pcx(width, height):
    header = bytearray(128)
    header[0:4] = bytes([10, 5, 1, 8])  # maker, version, run-length coding, 8 bits per plane
    struct.pack_into("<hhhh", header, 4, 0, 0, width - 1, height - 1)
    header[65] = 1  # one plane
    struct.pack_into("<HH", header, 66, width + (width & 1), 1)
    # Two whole lines in runs of 63 pixels of colour 7, then the file ends.
    line = bytes([0xC0 | 63, 7]) * (width // 63) + bytes([0xC0 | width % 63, 7])
    return bytes(header) + line * 2


def main():
    with open("jpeg_in_bmp.bmp", "wb") as f:
        f.write(bmp_around(jpeg(20000, 20000), 4))
    with open("png_in_bmp.bmp", "wb") as f:
        f.write(bmp_around(png(20000, 20000), 5))
    with open("huge.pcx", "wb") as f:
        f.write(pcx(30000, 30000))


if __name__ == "__main__":
    main()
