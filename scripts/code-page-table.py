#!/usr/bin/env python3
"""Writes code page 932 as C++ tables, read from the build machine's glibc
iconv "CP932" at build time:  code-page-table.py OUT.cpp

Both the native and the browser build compile the same tables, so both
decode and encode alike; the browser's C library has no code page 932."""
import ctypes
import sys

libc = ctypes.CDLL("libc.so.6", use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
PP = ctypes.POINTER(ctypes.c_void_p)
PS = ctypes.POINTER(ctypes.c_size_t)
libc.iconv.argtypes = [ctypes.c_void_p, PP, PS, PP, PS]
FAILED = ctypes.c_size_t(-1).value


class Converter:
    def __init__(self, to, frm):
        self.cd = libc.iconv_open(to.encode(), frm.encode())
        if self.cd in (None, FAILED):
            sys.exit(f"the C library cannot convert from {frm} to {to}")
        self.inbuf = ctypes.create_string_buffer(16)
        self.outbuf = ctypes.create_string_buffer(16)

    def convert(self, data):
        """All of data converted, or None when any of it does not convert."""
        ctypes.memmove(self.inbuf, data, len(data))
        inp = ctypes.c_void_p(ctypes.addressof(self.inbuf))
        outp = ctypes.c_void_p(ctypes.addressof(self.outbuf))
        inleft = ctypes.c_size_t(len(data))
        outleft = ctypes.c_size_t(16)
        libc.iconv(self.cd, None, None, None, None)
        if libc.iconv(self.cd, ctypes.byref(inp), ctypes.byref(inleft), ctypes.byref(outp),
                      ctypes.byref(outleft)) == FAILED or inleft.value != 0:
            return None
        if libc.iconv(self.cd, None, None, ctypes.byref(outp), ctypes.byref(outleft)) == FAILED:
            return None
        return self.outbuf.raw[:16 - outleft.value]


def is_lead(b):
    return 0x81 <= b <= 0x9F or 0xE0 <= b <= 0xFC


def is_trail(b):
    return 0x40 <= b <= 0x7E or 0x80 <= b <= 0xFC


def codepoint(utf32):
    if utf32 is None or len(utf32) != 4:
        return None
    return int.from_bytes(utf32, "little")


def main():
    to_utf32 = Converter("UTF-32LE", "CP932")
    singles = []
    doubles = []
    for lead in range(256):
        if not is_lead(lead):
            singles.append(codepoint(to_utf32.convert(bytes([lead]))))
            continue
        singles.append(None)
        for trail in range(0x40, 0xFD):
            if is_trail(trail):
                cp = codepoint(to_utf32.convert(bytes([lead, trail])))
                if cp is not None:
                    doubles.append((lead << 8 | trail, cp))
    from_utf32 = Converter("CP932", "UTF-32LE")
    encodings = []
    # Code page 932 has nothing beyond the basic plane.
    for cp in range(0x10000):
        out = from_utf32.convert(cp.to_bytes(4, "little"))
        if out is None or len(out) == 0 or len(out) > 2:
            continue
        encodings.append((cp, out[0] if len(out) == 1 else out[0] << 8 | out[1], len(out)))

    lines = ["// Written by scripts/code-page-table.py from glibc's iconv CP932; do not edit.",
             '#include "base/code_page_table.h"', "", "namespace base::cp932 {", ""]
    lines.append("const char32_t kSingles[256] = {")
    lines += ["  " + ", ".join("kNone" if c is None else hex(c) for c in singles[i:i + 8]) + ","
              for i in range(0, 256, 8)]
    lines += ["};", "", f"const Pair kDoubles[{len(doubles)}] = {{"]
    lines += ["  " + " ".join(f"{{{hex(a)}, {hex(b)}}}," for a, b in doubles[i:i + 6])
              for i in range(0, len(doubles), 6)]
    lines += ["};", f"const size_t kDoubleCount = {len(doubles)};", "",
              f"const Encoding kEncodings[{len(encodings)}] = {{"]
    lines += ["  " + " ".join(f"{{{hex(a)}, {hex(b)}, {n}}}," for a, b, n in encodings[i:i + 5])
              for i in range(0, len(encodings), 5)]
    lines += ["};", f"const size_t kEncodingCount = {len(encodings)};", "", "}  // namespace base::cp932", ""]
    text = "\n".join(lines)
    try:
        with open(sys.argv[1], encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write(text)


main()
