#!/usr/bin/env python3
"""Writes WAV files whose headers tell one story to one reader and another
to the next: small, but costly once decoded and converted by a reader that
believes the wrong story.

  two_fmt_6k.wav, two_fmt_3k.wav  two "fmt " chunks: the first 8-bit mono
                                   at 1 Hz, the second 16-bit stereo at
                                   44.1 kHz; then 6 KB (3 KB) of data.
  pcm24_block1.wav                 24-bit mono whose block size is 1 byte,
                                   not 3: one frame starts at every byte.

With --large DIR it also writes into DIR the files too big to keep here,
for the benchmark:

  junk_chunks_million.wav  a million two-byte chunks before "fmt " (10 MB)
  pcm24_block1_40mb.wav    pcm24_block1.wav at 44.1 kHz with 40 MB of data
                           (sparse), five minutes when counted by its bits

Run from this folder.
"""
import argparse
import os
import struct


def chunk(fourcc, body):
    return fourcc + struct.pack("<I", len(body)) + body + (b"\0" if len(body) & 1 else b"")


def fmt(channels, rate, bits, block=None):
    block = block if block is not None else channels * bits // 8
    return chunk(b"fmt ", struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits))


def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def ramp(n):
    return bytes(i * 7 & 0xFF for i in range(n))


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def small():
    for kib in (6, 3):
        write("two_fmt_%dk.wav" % kib, riff(fmt(1, 1, 8), fmt(2, 44100, 16), chunk(b"data", ramp(kib * 1024))))
    write("pcm24_block1.wav", riff(fmt(1, 44100, 24, block=1), chunk(b"data", ramp(3 * 1024))))


def large(folder):
    junk = chunk(b"junk", b"\0\0") * 1000000
    write(os.path.join(folder, "junk_chunks_million.wav"),
          riff(junk, fmt(1, 22050, 16), chunk(b"data", ramp(44100))))
    data_bytes = 3 * 44100 * 300
    head = riff(fmt(1, 44100, 24, block=1)) + b"data" + struct.pack("<I", data_bytes)
    head = head[:4] + struct.pack("<I", len(head) - 8 + data_bytes) + head[8:]
    path = os.path.join(folder, "pcm24_block1_40mb.wav")
    write(path, head)
    os.truncate(path, len(head) + data_bytes)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--large", metavar="DIR", help="also write the large files into DIR")
    args = parser.parse_args()
    small()
    if args.large:
        os.makedirs(args.large, exist_ok=True)
        large(args.large)
