#!/usr/bin/env python3
"""Builds platform/bitmap_font_data.cpp: the CP437 glyphs of the graphics modes' text, 8 pixels wide
and 8, 14 and 16 high, from the X11 bitmap fonts of Debian's xfonts-base (see README beside this file).

At 8 x 8 ASCII comes from the Schumacher Clean font and the rest from misc-fixed 5x8; at 8 x 14
everything from misc-fixed 8x13; at 8 x 16 Latin-1 from the Sony 8x16 font and the rest from
misc-fixed 8x13; the line-drawing and block characters are drawn here so that they
join across cells.

Usage: make_fonts.py [FONT_DIR] > platform/bitmap_font_data.cpp
"""
import gzip
import struct
import sys
import unicodedata

FONT_DIR = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/X11/misc"

# CP437 0x00-0x1F and 0x7F as the PC shows them; 0x80-0xFF by Python's codec.
CONTROL_GLYPHS = ("\u0000\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640"
                  "\u266A\u266B\u263C\u25BA\u25C4\u2195\u203C\u00B6\u00A7\u25AC\u21A8\u2191\u2193"
                  "\u2192\u2190\u221F\u2194\u25B2\u25BC")


def cp437_unicode(code):
    if code < 0x20:
        return ord(CONTROL_GLYPHS[code])
    if code == 0x7F:
        return 0x2302
    return ord(bytes([code]).decode("cp437"))


class PcfFont:
    """The glyphs of a PCF font: per code point (left bearing, ascent, rows of bits as ints)."""

    def __init__(self, path):
        data = gzip.open(path).read() if path.endswith(".gz") else open(path, "rb").read()
        assert data[:4] == b"\x01fcp", path
        (count,) = struct.unpack_from("<i", data, 4)
        tables = {}
        for i in range(count):
            ttype, fmt, size, offset = struct.unpack_from("<iiii", data, 8 + 16 * i)
            tables[ttype] = offset
        self.data = data
        self.metrics = self._metrics(tables[4])
        self.bitmaps = self._bitmaps(tables[8])
        self.encoding = self._encodings(tables[32])
        self.ascent, self.descent = self._accelerators(tables.get(256, tables.get(2)))

    def _fmt(self, offset):
        (fmt,) = struct.unpack_from("<i", self.data, offset)
        return fmt, (">" if fmt & 4 else "<")

    def _metrics(self, off):
        fmt, e = self._fmt(off)
        out = []
        if fmt & 0xFFFFFF00 == 0x100:
            (n,) = struct.unpack_from(e + "h", self.data, off + 4)
            for i in range(n):
                m = [b - 0x80 for b in self.data[off + 6 + 5 * i: off + 11 + 5 * i]]
                out.append(tuple(m))
        else:
            (n,) = struct.unpack_from(e + "i", self.data, off + 4)
            for i in range(n):
                out.append(struct.unpack_from(e + "hhhhh", self.data, off + 8 + 12 * i))
        return out  # left, right, width, ascent, descent

    def _bitmaps(self, off):
        fmt, e = self._fmt(off)
        pad = 1 << (fmt & 3)
        msb_bit = bool(fmt & 8)
        (n,) = struct.unpack_from(e + "i", self.data, off + 4)
        offsets = struct.unpack_from(e + "%di" % n, self.data, off + 8)
        base = off + 8 + 4 * n + 16
        glyphs = []
        for i in range(n):
            left, right, _, asc, desc = self.metrics[i]
            w, h = right - left, asc + desc
            stride = ((w + 7) // 8 + pad - 1) // pad * pad
            rows = []
            for r in range(h):
                row = self.data[base + offsets[i] + r * stride: base + offsets[i] + r * stride + stride]
                bits = 0
                for x in range(w):
                    byte = row[x // 8]
                    bit = (byte >> (7 - x % 8)) & 1 if msb_bit else (byte >> (x % 8)) & 1
                    bits |= bit << (w - 1 - x)
                rows.append(bits)
            glyphs.append((left, w, asc, rows))
        return glyphs

    def _encodings(self, off):
        fmt, e = self._fmt(off)
        min2, max2, min1, max1, _ = struct.unpack_from(e + "hhhhh", self.data, off + 4)
        n = (max2 - min2 + 1) * (max1 - min1 + 1)
        idx = struct.unpack_from(e + "%dH" % n, self.data, off + 14)
        enc = {}
        for b1 in range(min1, max1 + 1):
            for b2 in range(min2, max2 + 1):
                g = idx[(b1 - min1) * (max2 - min2 + 1) + (b2 - min2)]
                if g != 0xFFFF:
                    enc[(b1 << 8) | b2] = g
        return enc

    def _accelerators(self, off):
        fmt, e = self._fmt(off)
        return struct.unpack_from(e + "ii", self.data, off + 12)

    def glyph(self, code):
        g = self.encoding.get(code)
        return None if g is None else self.bitmaps[g]


def place(font, code, height, x_shift=0):
    """The glyph of code in a cell 8 wide and height high, its baseline where the font's fits; None if absent."""
    g = font.glyph(code)
    if g is None:
        return None
    left, w, asc, rows = g
    top = max(0, (height - (font.ascent + font.descent)) // 2)
    baseline = top + font.ascent
    cell = [0] * height
    for r, bits in enumerate(rows):
        y = baseline - asc + r
        if not 0 <= y < height:
            continue
        for x in range(w):
            if bits >> (w - 1 - x) & 1:
                cx = left + x + x_shift
                if 0 <= cx < 8:
                    cell[y] |= 0x80 >> cx
    return cell


# Arms (up, down, left, right) of the line-drawing characters: 1 single, 2 double.
BOX = {
    0xB3: (1, 1, 0, 0), 0xB4: (1, 1, 1, 0), 0xB5: (1, 1, 2, 0), 0xB6: (2, 2, 1, 0), 0xB7: (0, 2, 1, 0),
    0xB8: (0, 1, 2, 0), 0xB9: (2, 2, 2, 0), 0xBA: (2, 2, 0, 0), 0xBB: (0, 2, 2, 0), 0xBC: (2, 0, 2, 0),
    0xBD: (2, 0, 1, 0), 0xBE: (1, 0, 2, 0), 0xBF: (0, 1, 1, 0), 0xC0: (1, 0, 0, 1), 0xC1: (1, 0, 1, 1),
    0xC2: (0, 1, 1, 1), 0xC3: (1, 1, 0, 1), 0xC4: (0, 0, 1, 1), 0xC5: (1, 1, 1, 1), 0xC6: (1, 1, 0, 2),
    0xC7: (2, 2, 0, 1), 0xC8: (2, 0, 0, 2), 0xC9: (0, 2, 0, 2), 0xCA: (2, 0, 2, 2), 0xCB: (0, 2, 2, 2),
    0xCC: (2, 2, 0, 2), 0xCD: (0, 0, 2, 2), 0xCE: (2, 2, 2, 2), 0xCF: (1, 0, 2, 2), 0xD0: (2, 0, 1, 1),
    0xD1: (0, 1, 2, 2), 0xD2: (0, 2, 1, 1), 0xD3: (2, 0, 0, 1), 0xD4: (1, 0, 0, 2), 0xD5: (0, 1, 0, 2),
    0xD6: (0, 2, 0, 1), 0xD7: (2, 2, 1, 1), 0xD8: (1, 1, 2, 2), 0xD9: (1, 0, 1, 0), 0xDA: (0, 1, 0, 1),
}


def box_glyph(arms, height):
    up, down, left, right = arms
    cx, cy = 3, height // 2 - 1
    px = set()

    def vline(x, y0, y1):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            px.add((x, y))

    def hline(y, x0, x1):
        for x in range(min(x0, x1), max(x0, x1) + 1):
            px.add((x, y))

    horiz_double = 2 in (left, right)
    vert_double = 2 in (up, down)
    # A double arm is two strokes one pixel either side of the centre; they reach across the centre
    # far enough to meet the other arms' strokes.
    reach_v = 1 if horiz_double else 0
    reach_h = 1 if vert_double else 0
    if up:
        for x in ((cx - 1, cx + 1) if up == 2 else (cx,)):
            vline(x, 0, cy + reach_v)
    if down:
        for x in ((cx - 1, cx + 1) if down == 2 else (cx,)):
            vline(x, height - 1, cy - reach_v)
    if left:
        for y in ((cy - 1, cy + 1) if left == 2 else (cy,)):
            hline(y, 0, cx + reach_h)
    if right:
        for y in ((cy - 1, cy + 1) if right == 2 else (cy,)):
            hline(y, 7, cx - reach_h)
    cell = [0] * height
    for x, y in px:
        cell[y] |= 0x80 >> x
    return cell


def block_glyph(code, height):
    cell = [0] * height
    for y in range(height):
        if code == 0xB0:
            cell[y] = 0x88 if y % 4 == 0 else (0x22 if y % 4 == 2 else 0)
        elif code == 0xB1:
            cell[y] = 0xAA if y % 2 == 0 else 0x55
        elif code == 0xB2:
            cell[y] = 0xFF ^ (0x88 if y % 2 == 0 else 0x22)
        elif code == 0xDB:
            cell[y] = 0xFF
        elif code == 0xDC:
            cell[y] = 0xFF if y >= height // 2 else 0
        elif code == 0xDD:
            cell[y] = 0xF0
        elif code == 0xDE:
            cell[y] = 0x0F
        elif code == 0xDF:
            cell[y] = 0xFF if y < height // 2 else 0
    return cell


SIZES = [
    # height, ASCII font, font for the rest, its horizontal shift
    (8, "clR8x8.pcf.gz", "5x8.pcf.gz", 1),
    (14, "8x13.pcf.gz", "8x13.pcf.gz", 0),
    (16, "8x16.pcf.gz", "8x13.pcf.gz", 0),
]


def build(height, ascii_name, rest_name, shift):
    ascii_font = PcfFont(FONT_DIR + "/" + ascii_name)
    rest_font = PcfFont(FONT_DIR + "/" + rest_name)
    glyphs, missing = [], []
    for code in range(256):
        u = cp437_unicode(code)
        if code in BOX:
            cell = box_glyph(BOX[code], height)
        elif code in (0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF):
            cell = block_glyph(code, height)
        elif code == 0 or code == 0x20:
            cell = [0] * height
        else:
            cell = place(ascii_font, u, height) if 0x20 < u < 0x100 else None
            if cell is None:
                cell = place(rest_font, u, height, shift)
            if cell is None:
                missing.append("%02X %s" % (code, unicodedata.name(chr(u), "?")))
                cell = [0] * height
        glyphs.append(cell)
    return glyphs, missing


def main():
    out = sys.stdout
    out.write("// Generated by platform/fonts/make_fonts.py from Debian's xfonts-base; do not edit.\n")
    out.write("// Fonts and licences: platform/fonts/README.\n")
    out.write('#include "platform/bitmap_font.h"\n\nnamespace platform {\n\nnamespace {\n\n')
    for height, a, r, s in SIZES:
        glyphs, missing = build(height, a, r, s)
        for m in missing:
            sys.stderr.write("%dx%d: no glyph for %s\n" % (8, height, m))
        out.write("const uint8_t kRows8x%d[256 * %d] = {\n" % (height, height))
        for code, cell in enumerate(glyphs):
            out.write("    " + ", ".join("0x%02X" % b for b in cell) + ",  // %02X\n" % code)
        out.write("};\n\n")
    out.write("const BitmapFont kFont8x8{8, 8, kRows8x8};\n")
    out.write("const BitmapFont kFont8x14{8, 14, kRows8x14};\n")
    out.write("const BitmapFont kFont8x16{8, 16, kRows8x16};\n\n")
    out.write("}  // namespace\n\n")
    out.write("const BitmapFont& font_for_cell(int cell_height) {\n")
    out.write("  if (cell_height == 8) return kFont8x8;\n")
    out.write("  if (cell_height == 14) return kFont8x14;\n")
    out.write("  return kFont8x16;\n}\n\n}  // namespace platform\n")


if __name__ == "__main__":
    main()
