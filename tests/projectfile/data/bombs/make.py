#!/usr/bin/env python3
# Writes the crafted packages beside this script: archives written entry by entry, so that their declared
# sizes can say what a crafted file says.
#   bzip2-declared.pw  project.xml and a bzip2 entry of 512 MiB of zeros, its size declared as it is
#   bzip2-lying.pw     the same entry declaring 1,000 bytes in both headers
import bz2, os, struct, zlib

here = os.path.dirname(os.path.abspath(__file__))
PROJECT = b'<?xml version="1.0" encoding="UTF-8"?>\n<leafwright/>\n'


def zeros(size):
    """size bytes of zeros, bzip2-compressed, and their CRC"""
    packer, crc, chunk = bz2.BZ2Compressor(9), 0, bytes(1 << 20)
    out = []
    for _ in range(size >> 20):
        out.append(packer.compress(chunk))
        crc = zlib.crc32(chunk, crc)
    return b"".join(out) + packer.flush(), crc


def archive(entries):
    """entries: (name, method, packed bytes, crc, declared size)"""
    body, central = b"", b""
    for name, method, packed, crc, size in entries:
        offset = len(body)
        need = 46 if method == 12 else 20
        fields = struct.pack("<HHHHHIIIHH", need, 0, method, 0, 0x5021, crc, len(packed), size, len(name), 0)
        body += b"PK\x03\x04" + fields + name + packed
        central += (b"PK\x01\x02" + struct.pack("<H", (3 << 8) | need) + fields
                    + struct.pack("<HHHII", 0, 0, 0, 0o100644 << 16, offset) + name)
    end = b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, len(entries), len(entries), len(central), len(body), 0)
    return body + central + end


def deflated(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


def write(name, data):
    with open(os.path.join(here, name), "wb") as f:
        f.write(data)


size = 512 << 20
packed, crc = zeros(size)
project = (b"files/other/project.xml", 8, deflated(PROJECT), zlib.crc32(PROJECT), len(PROJECT))
write("bzip2-declared.pw", archive([project, (b"files/pages/zeros.bin", 12, packed, crc, size)]))
write("bzip2-lying.pw", archive([project, (b"files/pages/zeros.bin", 12, packed, crc, 1000)]))
