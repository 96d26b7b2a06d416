#!/usr/bin/env python3
"""Draws Quellan's skin bitmaps and program icon.

Writes res/bitmaps/<id>_<name>.bmp (24-bit, bottom-up) for every IDB_ id of
res/resource.h, and res/Quellan.ico (32 x 32 and 16 x 16, 32-bit). Standard
library only; the output is byte-identical on every run, so the generated files
are committed and a Windows build needs nothing but the resource compiler.

    python3 res/gen_skin.py            # draw
    python3 res/gen_skin.py --check    # exit 1 if a committed file is stale
"""

import os
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


# --- pixels -----------------------------------------------------------------

class Image:
    """RGB (or RGBA) pixels, rows from top to bottom."""

    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        self.hline(x0, x1, y0, c)
        self.hline(x0, x1, y1, c)
        self.vline(x0, y0, y1, c)
        self.vline(x1, y0, y1, c)

    def columns(self, colours):
        """Every row gets the colours, one per column."""
        for y in range(self.h):
            self.px[y] = list(colours)

    def rows(self, colours):
        """Every column gets the colours, one per row."""
        for y in range(self.h):
            self.px[y] = [colours[y]] * self.w

    def glyph(self, x0, y0, pattern, c):
        for dy, line in enumerate(pattern):
            for dx, ch in enumerate(line):
                if ch == '#':
                    self.set(x0 + dx, y0 + dy, c)

    def transposed(self):
        t = Image(self.h, self.w)
        t.px = [[self.px[y][x] for y in range(self.h)] for x in range(self.w)]
        return t

    def flipped_rows(self):
        f = Image(self.w, self.h)
        f.px = [list(r) for r in reversed(self.px)]
        return f

    def flipped_columns(self):
        f = Image(self.w, self.h)
        f.px = [list(reversed(r)) for r in self.px]
        return f

    def cropped(self, x0, y0, w, h):
        c = Image(w, h)
        c.px = [list(r[x0:x0 + w]) for r in self.px[y0:y0 + h]]
        return c


def mix(a, b, t):
    """Colour t of the way from a to b, rounded half up."""
    return tuple(int(p + (q - p) * t + 0.5) for p, q in zip(a, b))


def ramp(a, b, n):
    """n colours from a to b inclusive."""
    if n == 1:
        return [a]
    return [mix(a, b, i / (n - 1)) for i in range(n)]


# --- file formats -----------------------------------------------------------

def bmp_bytes(img):
    stride = (img.w * 3 + 3) & ~3
    pad = b'\0' * (stride - img.w * 3)
    body = bytearray()
    for row in reversed(img.px):                       # bottom-up
        for r, g, b in row:
            body += bytes((b, g, r))
        body += pad
    info = struct.pack('<IiiHHIIiiII', 40, img.w, img.h, 1, 24, 0,
                       len(body), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(body), 0, 0,
                       14 + len(info))
    return head + info + bytes(body)


def ico_image_bytes(img):
    """One icon image: a 32-bit DIB of double height, then its AND mask."""
    xor = bytearray()
    for row in reversed(img.px):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((img.w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(img.px):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack('<IiiHHIIiiII', 40, img.w, img.h * 2, 1, 32, 0,
                       len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + bytes(mask)


def ico_bytes(images):
    head = struct.pack('<HHH', 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, blobs = b'', b''
    for img in images:
        blob = ico_image_bytes(img)
        entries += struct.pack('<BBBBHHII', img.w % 256, img.h % 256, 0, 0,
                               1, 32, len(blob), offset)
        blobs += blob
        offset += len(blob)
    return head + entries + blobs


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def is_current(path, data):
    try:
        with open(path, 'rb') as f:
            return f.read() == data
    except OSError:
        return False


# --- header band ------------------------------------------------------------

HEADER_EDGE = (35, 96, 177)
HEADER_BAND = [HEADER_EDGE,
               (248, 252, 255), (230, 245, 255), (214, 237, 255),
               (204, 232, 255), (195, 228, 255), (190, 226, 255),
               (183, 222, 255), (174, 218, 255), (166, 212, 255),
               (176, 226, 251),
               HEADER_EDGE]


def header_band():
    img = Image(1, 12)
    img.rows(HEADER_BAND)
    return img


def header_left():
    img = Image(2, 12)
    for y in range(12):
        img.set(0, y, HEADER_EDGE if y < 11 else (36, 96, 176))
        img.set(1, y, HEADER_BAND[y] if y < 11 else (37, 96, 174))
    return img


def header_right():
    img = Image(2, 12)
    for y in range(12):
        img.set(0, y, HEADER_BAND[y])
        img.set(1, y, HEADER_EDGE)
    return img


# --- scroll bars --------------------------------------------------------------
# Drawn upright for the vertical bar; the horizontal pieces are the same
# pictures turned on their diagonal, so both bars look alike.

BAR_LINE = (36, 96, 176)
BAR_LIGHT = (236, 247, 255)
BAR_DEEP = (160, 208, 252)
TRACK_DEEP = (196, 224, 248)
TRACK_LIGHT = (226, 241, 255)
THUMB_LIGHT = (214, 237, 255)
THUMB_DEEP = (112, 178, 238)
BAR_W = 12


def bar_columns(light, deep):
    """Outline, a left-to-right gradient, outline: one row of a 12-wide piece."""
    return [BAR_LINE] + ramp(light, deep, BAR_W - 2) + [BAR_LINE]


def round_corners(img, inside, corners):
    """Softens the outline corners named in corners ('tl', 'tr', 'bl', 'br')."""
    spots = {'tl': (0, 0, 1, 1), 'tr': (img.w - 1, 0, img.w - 2, 1),
             'bl': (0, img.h - 1, 1, img.h - 2),
             'br': (img.w - 1, img.h - 1, img.w - 2, img.h - 2)}
    for name in corners:
        x, y, ix, iy = spots[name]
        img.set(x, y, mix(BAR_LINE, inside, 0.6))
        img.set(ix, iy, mix(BAR_LINE, img.get(ix, iy), 0.35))


def bar_button(h):
    img = Image(BAR_W, h)
    img.columns(bar_columns(BAR_LIGHT, BAR_DEEP))
    img.hline(0, BAR_W - 1, 0, BAR_LINE)
    img.hline(0, BAR_W - 1, h - 1, BAR_LINE)
    round_corners(img, TRACK_LIGHT, ('tl', 'tr', 'bl', 'br'))
    return img


def vscroll_up():
    img = bar_button(26)
    # Triangle, apex up, centred on the part the thumb never covers.
    for k in range(3):
        img.hline(5 - k, 6 + k, 11 + k, BAR_LINE)
    return img


def vscroll_down():
    return vscroll_up().flipped_rows()


def vscroll_track():
    img = Image(BAR_W, 1)
    img.columns(bar_columns(TRACK_DEEP, TRACK_LIGHT))
    return img


def vscroll_thumb():
    img = Image(BAR_W, 26)
    img.columns(bar_columns(THUMB_LIGHT, THUMB_DEEP))
    img.hline(0, BAR_W - 1, 0, BAR_LINE)
    img.hline(0, BAR_W - 1, 25, BAR_LINE)
    round_corners(img, TRACK_LIGHT, ('tl', 'tr', 'bl', 'br'))
    # Grip: two columns of raised dots across the middle.
    for y in (9, 11, 13, 15):
        for x in (4, 6):
            img.set(x + 1, y + 1, (255, 255, 255))
        for x in (4, 6):
            img.set(x, y, BAR_LINE)
    return img


def vscroll_top():
    img = Image(BAR_W, 11)
    img.columns(bar_columns(BAR_LIGHT, BAR_DEEP))
    img.hline(0, BAR_W - 1, 0, BAR_LINE)
    round_corners(img, (74, 82, 107), ('tl', 'tr'))
    # A groove halfway down sets the cap off from the arrow below it.
    img.hline(3, 8, 5, mix(BAR_DEEP, BAR_LINE, 0.5))
    img.hline(3, 8, 6, (255, 255, 255))
    return img


def vscroll_bottom():
    # Stamped one pixel in from the left: the track's own outline is column 0.
    return vscroll_top().flipped_rows().cropped(1, 0, BAR_W - 1, 11)


def hscroll_left():
    return vscroll_up().transposed()


def hscroll_right():
    return vscroll_down().transposed()


def hscroll_track():
    return vscroll_track().transposed()


def hscroll_thumb():
    return vscroll_thumb().transposed()


# --- text button faces --------------------------------------------------------

BUTTON_LINE = (35, 96, 177)
DIALOG_BACK = (204, 235, 255)
WHITE = (255, 255, 255)


def text_button(top, bottom):
    w, h = 66, 21
    img = Image(w, h, DIALOG_BACK)
    inner = ramp(top, bottom, h - 4)              # rows 1 .. h-2, last two flat
    inner += [bottom, bottom]
    for y in range(1, h - 1):
        img.hline(1, w - 2, y, inner[y - 1])
    img.hline(2, w - 3, 0, BUTTON_LINE)
    img.hline(2, w - 3, h - 1, BUTTON_LINE)
    img.vline(0, 2, h - 3, BUTTON_LINE)
    img.vline(w - 1, 2, h - 3, BUTTON_LINE)
    # Rounded corners: one diagonal pixel, softened against the background.
    for x, y, ox, oy in ((1, 1, 0, 0), (w - 2, 1, w - 1, 0),
                         (1, h - 2, 0, h - 1), (w - 2, h - 2, w - 1, h - 1)):
        img.set(x, y, BUTTON_LINE)
        img.set(ox, oy, DIALOG_BACK)
        img.set(x, oy, mix(BUTTON_LINE, DIALOG_BACK, 0.5))
        img.set(ox, y, mix(BUTTON_LINE, DIALOG_BACK, 0.5))
    return img


def button_normal():
    return text_button(WHITE, (157, 211, 255))


def button_pressed():
    return text_button((157, 211, 255), WHITE)


def button_hover():
    return text_button(WHITE, (186, 240, 255))


# --- frame and caption ----------------------------------------------------------

FRAME_LINE = (30, 62, 147)
FRAME_LIGHT = (170, 225, 255)
FRAME_SHADE = (136, 199, 242)
CAPTION_HIGHLIGHT = (164, 218, 248)
CAPTION_TOP = (21, 119, 211)
CAPTION_BOTTOM = (116, 194, 249)
CAPTION_LAST = (87, 162, 220)


def caption_rows():
    """The 21 rows of every caption column, top to bottom."""
    gradient = ramp(CAPTION_TOP, CAPTION_BOTTOM, 17)        # rows 3 .. 19
    between = mix(CAPTION_HIGHLIGHT, CAPTION_TOP, 0.5)      # row 2
    return [FRAME_LINE, CAPTION_HIGHLIGHT, between] + gradient + [CAPTION_LAST]


def caption_strip():
    img = Image(794, 21)
    img.rows(caption_rows())
    return img


def caption_left():
    img = Image(3, 21)
    img.rows(caption_rows())
    img.vline(0, 0, 20, FRAME_LINE)
    return img


def frame_side(h):
    img = Image(3, h)
    img.columns([FRAME_LINE, FRAME_LIGHT, FRAME_SHADE])
    return img


def frame_left():
    return frame_side(401)


def frame_right():
    return frame_side(412).flipped_columns()


def frame_bottom():
    img = Image(811, 5)
    img.rows([FRAME_SHADE, FRAME_LIGHT, FRAME_LIGHT,
              mix(FRAME_LIGHT, FRAME_SHADE, 0.5), FRAME_LINE])
    return img


def frame_bottom_left():
    img = Image(5, 5)
    for y in range(5):
        for x in range(5):
            if x == 0 or y == 4:
                c = FRAME_LINE
            elif y == 0 and x >= 2:
                c = FRAME_SHADE
            elif y == 3:
                c = mix(FRAME_LIGHT, FRAME_SHADE, 0.5)
            else:
                c = FRAME_LIGHT
            img.set(x, y, c)
    return img


def frame_bottom_right():
    return frame_bottom_left().flipped_columns()


# --- caption buttons -------------------------------------------------------------

CROSS = ['##.....##',
         '###...###',
         '.###.###.',
         '..#####..',
         '...###...',
         '..#####..',
         '.###.###.',
         '###...###',
         '##.....##']

QUESTION = ['.####.',
            '##..##',
            '....##',
            '...##.',
            '..##..',
            '..##..',
            '......',
            '..##..',
            '..##..']

HOVER_FRAME = (12, 58, 140)
HOVER_FILL = (40, 104, 196)


def caption_button(w, glyph, gx, gy, hover, pressed, outline_right):
    img = Image(w, 21)
    img.rows(caption_rows())
    if hover:
        fx0, fy0 = gx - 2, gy - 2
        fx1, fy1 = gx + len(glyph[0]) + 1, gy + len(glyph) + 1
        for y in range(fy0 + 1, fy1):
            img.hline(fx0 + 1, fx1 - 1, y, mix(img.get(0, y), HOVER_FILL, 0.3))
        img.frame(fx0, fy0, fx1, fy1, HOVER_FRAME)
    shift = 1 if pressed else 0
    img.glyph(gx + shift, gy + shift, glyph, WHITE)
    if outline_right:
        img.vline(w - 1, 0, 20, FRAME_LINE)
    return img


def close_face(hover=False, pressed=False):
    return caption_button(25, CROSS, 8, 6, hover, pressed, True)


def help_face(hover=False, pressed=False):
    return caption_button(17, QUESTION, 5, 6, hover, pressed, False)


# --- icon -------------------------------------------------------------------------

def icon(size):
    """Two windows, the one behind dashed out: a window put out of sight."""
    s = size / 32.0

    def p(v):
        return int(v * s + 0.5)

    img = Image(size, size, (0, 0, 0, 0))
    # The hidden window: a dashed outline on a faint fill.
    x0, y0, x1, y1 = p(1), p(2), p(20), p(18)
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                if (x + y) % 3 != 2:
                    img.set(x, y, FRAME_LINE + (255,))
            else:
                img.set(x, y, (164, 218, 248, 110))
    # The window in front, with the skin's caption and a list.
    x0, y0, x1, y1 = p(9), p(11), p(31) - 1, p(31) - 1
    cap = max(3, p(6))
    rows = caption_rows()
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if y - y0 < cap:
                c = rows[min(20, 1 + (y - y0) * 19 // cap)]
            else:
                c = DIALOG_BACK
            img.set(x, y, c + (255,))
    img.frame(x0, y0, x1, y1, FRAME_LINE + (255,))
    step = 2 if size >= 32 else 2
    for i, y in enumerate(range(y0 + cap + 2, y1 - 1, step + 1)):
        length = (x1 - x0 - 4) if i % 2 == 0 else (x1 - x0 - 4) * 2 // 3
        img.hline(x0 + 2, x0 + 1 + length, y, BAR_LINE + (255,))
    img.set(x1 - 2, y0 + cap // 2, WHITE + (255,))
    return img


# --- output -------------------------------------------------------------------------

BITMAPS = {
    288: header_band, 289: header_left, 290: header_right,
    291: vscroll_up, 292: hscroll_left, 293: hscroll_right,
    294: hscroll_track, 295: hscroll_thumb, 296: vscroll_bottom,
    297: vscroll_down, 298: vscroll_track, 301: vscroll_thumb,
    302: vscroll_top,
    373: button_hover, 374: button_normal, 375: button_pressed,
    376: lambda: close_face(hover=True), 377: close_face,
    378: lambda: close_face(pressed=True),
    472: lambda: help_face(hover=True), 473: help_face,
    474: lambda: help_face(pressed=True),
    379: frame_bottom_left, 380: frame_bottom, 381: frame_bottom_right,
    382: caption_strip, 383: frame_left, 384: frame_right,
    385: caption_left,
}


# Sizes the controls are laid out for; a drawing of another size is a mistake.
SIZES = {
    288: (1, 12), 289: (2, 12), 290: (2, 12),
    291: (12, 26), 292: (26, 12), 293: (26, 12), 294: (1, 12),
    295: (26, 12), 296: (11, 11), 297: (12, 26), 298: (12, 1),
    301: (12, 26), 302: (12, 11),
    373: (66, 21), 374: (66, 21), 375: (66, 21),
    376: (25, 21), 377: (25, 21), 378: (25, 21),
    472: (17, 21), 473: (17, 21), 474: (17, 21),
    379: (5, 5), 380: (811, 5), 381: (5, 5), 382: (794, 21),
    383: (3, 401), 384: (3, 412), 385: (3, 21),
}


def bitmap_names():
    """id -> file name stem, from the IDB_ names of resource.h."""
    with open(os.path.join(HERE, 'resource.h'), encoding='ascii') as f:
        found = re.findall(r'#define\s+IDB_(\w+)\s+(\d+)', f.read())
    return {int(num): '%s_%s' % (num, name.lower()) for name, num in found}


def outputs():
    """(path, bytes) of every file this script makes."""
    names = bitmap_names()
    if set(names) != set(BITMAPS):
        raise SystemExit('resource.h and the drawings disagree: %s'
                         % sorted(set(names) ^ set(BITMAPS)))
    for rid in sorted(BITMAPS):
        img = BITMAPS[rid]()
        if (img.w, img.h) != SIZES[rid]:
            raise SystemExit('bitmap %d is %dx%d, not %dx%d'
                             % ((rid, img.w, img.h) + SIZES[rid]))
        yield os.path.join(HERE, 'bitmaps', names[rid] + '.bmp'), bmp_bytes(img)
    yield os.path.join(HERE, 'Quellan.ico'), ico_bytes([icon(32), icon(16)])


def main(argv):
    if argv[1:] == ['--check']:
        files = list(outputs())
        stale = [p for p, data in files if not is_current(p, data)]
        for p in stale:
            print('stale: %s (run gen_skin.py)' % os.path.relpath(p, HERE))
        print('%d of %d generated files current' % (len(files) - len(stale), len(files)))
        return 1 if stale else 0
    if argv[1:]:
        raise SystemExit(__doc__)
    for path, data in outputs():
        write(path, data)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
