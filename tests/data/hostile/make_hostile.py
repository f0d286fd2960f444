#!/usr/bin/env python3
"""Writes pictures that cost their decoder far more than their size.

Each is a file of a few bytes to a few megabytes that makes a decoding
library take gigabytes, or work for seconds to minutes, unless the reader
refuses it or bounds the work first:

  core_height.bmp       core header, 16385 x 0xFFFE (65534 rows, unsigned)
  pcx_long_lines.pcx    1 x 32767, four 1-bit planes of 32767 bytes a line
  profile_pipeline.bmp  version-5 BMP; its profile's pipeline lists 65000
                        elements that all point at one matrix
  profile_lut16.bmp     version-5 BMP; its profile's lut16 table claims
                        255^3 x 15 entries and holds none
  jpeg_scans_big.bmp    progressive JPEG 4096 x 8192 with 1000 empty scans
  jpeg_scans.bmp        progressive JPEG 2048 x 2048 with 20000 empty scans
  png_long_stream.bmp   1 x 1 PNG whose data inflates to 2.6 GB past its row
  png_text.bmp          1 x 1 PNG after 1000 text chunks of 7.9 MB inflated
  png_cut_short.bmp     1 x 1 PNG that ends inside a chunk (SDL_image lets
                        libpng read on past the end, for ever)
  rle8_cap.bmp          RLE8 32767 x 1024 that only ends the picture
  rle8_runs.bmp         RLE8 1 x 1 holding 32 MiB of 255-pixel runs
  rle8_runs_big.bmp     the same with 64 MiB, over the file size cap

and, beside them, ordinary pictures near the same limits that must still
load: ok_png_interlaced.bmp (7 x 5, Adam7), ok_jpeg_progressive.bmp (from
pnmtojpeg, netpbm), ok_pcx_even_lines.pcx (3 x 2, lines padded to 4 bytes),
ok_rle8_cap.bmp (32767 x 128, 2^22 pixels).

Usage: make_hostile.py FOLDER [--small]
--small writes the fuzzers' seeds: the hostile files with fewer repeats.
"""
import os
import struct
import subprocess
import sys
import zlib


def bmp(info, palette=b"", data=b""):
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + palette + data


def info40(width, height, bits, compression, data_size=0, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, data_size, 2835, 2835, colours, 0)


def core_height():
    # Seven bytes of pixel data: the decoder takes memory before it reads.
    return bmp(struct.pack("<IHHHH", 12, 16385, 0xFFFE, 1, 24), data=bytes(7))


def pcx_long_lines():
    header = bytearray(128)
    header[0:4] = bytes([10, 5, 1, 1])  # maker, version, run-length coding, 1 bit per plane
    struct.pack_into("<hhhh", header, 4, 0, 0, 0, 32766)
    header[65] = 4  # planes
    struct.pack_into("<h", header, 66, 32767)
    # A run count of 0 makes the decoder's counter go negative: it never
    # reads again and fills every line from this one byte.
    return bytes(header) + bytes([0xC0, 0x00])


def icc(tags):
    """An RGB display profile (version 4) holding `tags`: (signature, body)."""
    table_size = 4 + 12 * len(tags)
    at = 128 + table_size
    entries, bodies = b"", b""
    for sig, body in tags:
        body += bytes(-len(body) % 4)
        entries += sig + struct.pack(">II", at + len(bodies), len(body))
        bodies += body
    size = at + len(bodies)
    header = struct.pack(">I4sI4s4s4s", size, b"none", 0x04300000, b"mntr", b"RGB ", b"XYZ ") + bytes(12)
    header += b"acsp" + bytes(128 - len(header) - 4)
    return header + struct.pack(">I", len(tags)) + entries + bodies


def bmp_with_profile(profile):
    """A 2 x 2 24-bit version-5 BMP with `profile` embedded after the pixels."""
    pixels = bytes([0, 0, 255, 0, 255, 0, 0, 0]) * 2
    info_size = 124
    profile_at = info_size + len(pixels)  # from the start of the header
    info = struct.pack("<IiiHHIIiiII", info_size, 2, 2, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    # No masks, an embedded profile ('MBED'), no end points or gammas, then
    # the intent (images), where the profile is and its size.
    info += bytes(16) + struct.pack("<I", 0x4D424544) + bytes(36 + 12)
    info += struct.pack("<IIII", 4, profile_at, len(profile), 0)
    assert len(info) == info_size
    return bmp(info, data=pixels) + profile


def profile_pipeline(count=65000):
    matrix = b"matf" + bytes(4) + struct.pack(">HH", 3, 3) + struct.pack(">12f", 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0)
    table_end = 16 + 8 * count
    positions = struct.pack(">II", table_end, len(matrix)) * count
    mpet = b"mpet" + bytes(4) + struct.pack(">HHI", 3, 3, count) + positions + matrix
    return bmp_with_profile(icc([(b"D2B0", mpet)]))


def profile_lut16():
    # Three inputs, 15 outputs, 255 grid points; no curve entries and no table.
    lut = b"mft2" + bytes(4) + bytes([3, 15, 255, 0]) + struct.pack(">9i", *(65536 * (i % 4 == 0) for i in range(9)))
    lut += struct.pack(">HH", 0, 0)
    return bmp_with_profile(icc([(b"A2B0", lut)]))


def progressive_jpeg(width, height, scans):
    def segment(marker, body):
        return bytes([0xFF, marker]) + struct.pack(">H", len(body) + 2) + body

    out = b"\xff\xd8"
    out += segment(0xDB, bytes([0]) + bytes([1]) * 64)  # all-ones quantization table 0
    out += segment(0xC2, struct.pack(">BHHB", 8, height, width, 1) + bytes([1, 0x11, 0]))
    out += segment(0xC4, bytes([0x00, 1]) + bytes(15) + bytes([0]))  # DC table 0: one code
    # A first DC scan of the one component again and again, with no data.
    out += segment(0xDA, bytes([1, 1, 0x00, 0, 0, 0])) * scans
    return out + b"\xff\xd9"


def bmp_around(payload, compression, width, height):
    return bmp(info40(width, height, 0, compression, len(payload)), data=payload)


class Bits:
    """Deflate's bit order: values from their lowest bit, Huffman codes from their highest."""

    def __init__(self):
        self.out, self.acc, self.n = bytearray(), 0, 0

    def value(self, v, n):
        self.acc |= v << self.n
        self.n += n
        while self.n >= 8:
            self.out.append(self.acc & 255)
            self.acc >>= 8
            self.n -= 8

    def code(self, c, n):
        self.value(int(format(c, "0%db" % n)[::-1], 2), n)

    def flush(self):
        if self.n:
            self.out.append(self.acc & 255)
        self.acc = self.n = 0
        return bytes(self.out)


def png_long_stream(repeats=10_000_000):
    """A 1 x 1 grey PNG: its row, then `repeats` copies of 258 zero bytes."""
    literal_zero, copy_258, distance_1, end = (0x30, 8), (0xC5, 8), (0, 5), (0, 7)
    head = Bits()
    head.value(1, 1)  # last block
    head.value(1, 2)  # fixed Huffman codes
    head.code(*literal_zero)  # filter byte
    head.code(*literal_zero)  # the pixel
    lead = 0
    while head.n:  # copies until the bits line up with a byte again
        head.code(*copy_258)
        head.code(*distance_1)
        lead += 1
    period = Bits()
    for _ in range(8):  # eight copies of 13 bits are 13 whole bytes
        period.code(*copy_258)
        period.code(*distance_1)
    tail = Bits()
    tail.code(*end)
    body = (repeats - lead) // 8 * 8
    copies = lead + body
    length = 2 + 258 * copies
    adler = (length % 65521) << 16 | 1  # every byte is zero
    stream = b"\x78\x01" + head.flush() + period.flush() * (body // 8) + tail.flush() + struct.pack(">I", adler)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0))
    return bmp_around(png + chunk(b"IDAT", stream) + chunk(b"IEND", b""), 5, 1, 1)


def png_file(width, height, colour_type, interlace, lines):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(lines)) +
            chunk(b"IEND", b""))


def ok_png_interlaced(width=7, height=5):
    """RGB, each pixel (40x, 40y, 200), in the seven Adam7 passes."""
    passes = [(0, 8, 0, 8), (4, 8, 0, 8), (0, 4, 4, 8), (2, 4, 0, 4), (0, 2, 2, 4), (1, 2, 0, 2), (0, 1, 1, 2)]
    lines = b""
    for x0, dx, y0, dy in passes:
        columns = range(x0, width, dx)
        if not columns:
            continue
        for y in range(y0, height, dy):
            lines += b"\0" + b"".join(bytes([40 * x, 40 * y, 200]) for x in columns)
    return bmp_around(png_file(width, height, 2, 1, lines), 5, width, height)


def ok_jpeg_progressive():
    side = 64
    ppm = b"P6 %d %d 255\n" % (side, side) + bytes(
        (x * 4, y * 4, 128)[c] for y in range(side) for x in range(side) for c in range(3))
    jpeg = subprocess.run(["pnmtojpeg", "--progressive"], input=ppm, capture_output=True, check=True).stdout
    return bmp_around(jpeg, 4, side, side)


def ok_pcx_even_lines():
    header = bytearray(128)
    header[0:4] = bytes([10, 5, 0, 8])  # uncoded, 8 bits per plane
    struct.pack_into("<hhhh", header, 4, 0, 0, 2, 1)
    header[65] = 1
    struct.pack_into("<h", header, 66, 4)
    palette = b"\x0c" + bytes(v for i in range(256) for v in (i, i, i))
    return bytes(header) + bytes([1, 2, 3, 0, 4, 5, 6, 0]) + palette


def png_cut_short():
    """A 1 x 1 PNG that ends inside its first text chunk."""
    return png_text(1)[:54 + 8 + 25 + 1000]


def png_text(chunks):
    """A 1 x 1 grey PNG after `chunks` zTXt chunks of 7.9 MB of text each."""
    text = b"Comment\0\0" + zlib.compress(bytes(7_900_000), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0))
    png += chunk(b"zTXt", text) * chunks
    png += chunk(b"IDAT", zlib.compress(b"\0\0")) + chunk(b"IEND", b"")
    return bmp_around(png, 5, 1, 1)


def rle8(width, height, data):
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    return bmp(info40(width, height, 8, 1, len(data), 2), palette, data)


# Each maker takes `small`: the fuzzers' seeds are the same files with fewer
# repeats, under 16 KiB.
FILES = {
    "core_height.bmp": lambda small: core_height(),
    "pcx_long_lines.pcx": lambda small: pcx_long_lines(),
    "profile_pipeline.bmp": lambda small: profile_pipeline(1500 if small else 65000),
    "profile_lut16.bmp": lambda small: profile_lut16(),
    "jpeg_scans_big.bmp": lambda small: bmp_around(progressive_jpeg(4096, 8192, 1000), 4, 4096, 8192),
    "jpeg_scans.bmp": lambda small: bmp_around(progressive_jpeg(2048, 2048, 1000 if small else 20000), 4, 2048, 2048),
    "png_long_stream.bmp": lambda small: png_long_stream(9000 if small else 10_000_000),
    "png_text.bmp": lambda small: png_text(1 if small else 1000),
    "png_cut_short.bmp": lambda small: png_cut_short(),
    "rle8_cap.bmp": lambda small: rle8(32767, 1024, b"\x00\x01"),
    # No end-of-picture mark: the file just stops.
    "rle8_runs.bmp": lambda small: rle8(1, 1, b"\xff\x01" * (4000 if small else 16 << 20)),
    "rle8_runs_big.bmp": lambda small: None if small else rle8(1, 1, b"\xff\x01" * (32 << 20)),
    "ok_png_interlaced.bmp": lambda small: ok_png_interlaced(),
    "ok_jpeg_progressive.bmp": lambda small: ok_jpeg_progressive(),
    "ok_pcx_even_lines.pcx": lambda small: ok_pcx_even_lines(),
    "ok_rle8_cap.bmp": lambda small: rle8(32767, 128, b"\x7f\x01\x00\x01"),
}


def main():
    folder, small = sys.argv[1], "--small" in sys.argv[2:]
    os.makedirs(folder, exist_ok=True)
    for name, make in FILES.items():
        if small and name.startswith("ok_"):
            continue
        data = make(small)
        if data is None:
            continue
        assert not small or len(data) <= 16384, name
        path = os.path.join(folder, name)
        # Unchanged files keep their time, so builds do not redo their work.
        if os.path.exists(path) and open(path, "rb").read() == data:
            continue
        with open(path, "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
