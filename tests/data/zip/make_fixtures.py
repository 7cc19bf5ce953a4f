#!/usr/bin/env python3
"""Writes the zip archives of the zip-entry tests with standard tools.

Run once from this folder (python3 make_fixtures.py); the outputs are checked
in, so the tests need neither tool.

zip64.zip: written by the zip tool with Zip64 fields forced (zip -fz), so every
entry's 32-bit uncompressed size reads 0xFFFFFFFF and its real size is in the
entry's Zip64 extra field: one deflated text, one stored entry that does not
compress.

methods.zip: written by Python's zipfile, one entry per compression method.
The zip tool stores an entry that bzip2 would make larger; zipfile keeps the
method it is given, so "grown.bin" is a bzip2 entry larger than its data.
"""
import os
import random
import subprocess
import tempfile
import zipfile

TEXT = ("A line of text that deflate shrinks well. " * 40).encode()
NOISE = random.Random(7).randbytes(3000)

with tempfile.TemporaryDirectory() as folder:
    for name, data in (("text.txt", TEXT), ("noise.bin", NOISE)):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    if os.path.exists("zip64.zip"):
        os.remove("zip64.zip")
    subprocess.run(["zip", "-q", "-X", "-fz", os.path.abspath("zip64.zip"), "text.txt", "noise.bin"],
                   cwd=folder, check=True)

with zipfile.ZipFile("methods.zip", "w") as archive:
    archive.writestr("stored.txt", TEXT, zipfile.ZIP_STORED)
    archive.writestr("deflated.txt", TEXT, zipfile.ZIP_DEFLATED)
    archive.writestr("bzip2.txt", TEXT, zipfile.ZIP_BZIP2)
    archive.writestr("grown.bin", NOISE[:16], zipfile.ZIP_BZIP2)
    archive.writestr("lzma.txt", TEXT, zipfile.ZIP_LZMA)
