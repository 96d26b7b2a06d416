#!/usr/bin/env python3
"""Draws Quellan's skin bitmaps and program icon.

Writes res/bitmaps/<id>_<name>.bmp (24-bit, bottom-up) for every IDB_ id of
res/resource.h, the same drawn at 125, 150, 175 and 200 % into
res/bitmaps/<percent>/ with res/SkinScales.rc naming them, and res/Quellan.ico (32 x 32 and 16 x 16, 32-bit). Standard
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


# --- scale -------------------------------------------------------------------
# Every piece is drawn for one scale of the 96-DPI layout: lengths through
# Scale.px, rounded as the program rounds them (controls/Dpi.h), lines
# Scale.line thick, gradients over the rows they really have. The 100 %
# drawing keeps its hand-set corner and glyph pixels; the larger ones draw
# the same shapes as geometry, sampled 4 x 4 per pixel.

SCALES = (100, 125, 150, 175, 200)
SAMPLES = 4


class Scale:
    def __init__(self, percent):
        self.percent = percent
        self.s = percent / 100.0
        self.line = self.px(1)

    def px(self, v):
        """v pixels of the 96-DPI layout at this scale, half rounded up."""
        return (v * self.percent + 50) // 100

    def exact(self):
        return self.percent == 100

    def bands(self, colours, n):
        """n pixels across colours laid out one per 96-DPI pixel."""
        return [colours[min(len(colours) - 1, int((i + 0.5) / self.s))]
                for i in range(n)]


def resample(colours, n):
    """A gradient through the colours, spread over n pixels."""
    if n == len(colours):
        return list(colours)
    if n == 1:
        return [colours[0]]
    out = []
    for i in range(n):
        at = i * (len(colours) - 1) / (n - 1)
        j = min(int(at), len(colours) - 2)
        out.append(mix(colours[j], colours[j + 1], at - j))
    return out


def coverage(x, y, inside):
    """Share of pixel (x, y) whose samples satisfy inside(u, v)."""
    hits = 0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            if inside(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def paint_shape(img, x0, y0, w, h, inside, c):
    """Blends c over the box's pixels by how much of each inside() covers."""
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            if 0 <= x < img.w and 0 <= y < img.h:
                share = coverage(x - x0, y - y0, inside)
                if share > 0:
                    img.set(x, y, mix(img.get(x, y), c, share))


def fill(img, x0, y0, x1, y1, c):
    """The box [x0, x1) x [y0, y1)."""
    for y in range(max(0, y0), min(img.h, y1)):
        for x in range(max(0, x0), min(img.w, x1)):
            img.px[y][x] = c


def round_corner_shapes(img, sc, radius, line, outside, corners):
    """Rounds the named corners: outside the arc shows `outside`, a ring of
    the line's width follows it, the rest keeps its colour."""
    r = sc.px(radius)
    t = sc.line
    for name in corners:
        flip_x = name[1] == 'r'
        flip_y = name[0] == 'b'
        for y in range(r):
            for x in range(r):
                px = img.w - 1 - x if flip_x else x
                py = img.h - 1 - y if flip_y else y
                base = img.get(px, py)
                n_out = n_line = 0
                for i in range(SAMPLES):
                    for j in range(SAMPLES):
                        u = x + (i + 0.5) / SAMPLES
                        v = y + (j + 0.5) / SAMPLES
                        d = ((u - r) ** 2 + (v - r) ** 2) ** 0.5
                        if d > r:
                            n_out += 1
                        elif d > r - t:
                            n_line += 1
                total = SAMPLES * SAMPLES
                n_in = total - n_out - n_line
                c = tuple(int((o * n_out + l * n_line + b * n_in) / total + 0.5)
                          for o, l, b in zip(outside, line, base))
                img.set(px, py, c)


# --- header band ------------------------------------------------------------

HEADER_EDGE = (35, 96, 177)
HEADER_BAND = [HEADER_EDGE,
               (248, 252, 255), (230, 245, 255), (214, 237, 255),
               (204, 232, 255), (195, 228, 255), (190, 226, 255),
               (183, 222, 255), (174, 218, 255), (166, 212, 255),
               (176, 226, 251),
               HEADER_EDGE]


def header_rows(sc):
    """The band's rows: an edge line, the gradient, an edge line."""
    h, t = sc.px(12), sc.line
    return [HEADER_EDGE] * t + resample(HEADER_BAND[1:-1], h - 2 * t) + [HEADER_EDGE] * t


def header_band(sc):
    img = Image(1, sc.px(12))
    img.rows(header_rows(sc))
    return img


def header_left(sc):
    rows = header_rows(sc)
    h, t, w = sc.px(12), sc.line, sc.px(2)
    img = Image(w, h)
    for y in range(h):
        last = y >= h - t
        for x in range(w):
            if x < t:
                img.set(x, y, (36, 96, 176) if last else HEADER_EDGE)
            else:
                img.set(x, y, (37, 96, 174) if last else rows[y])
    return img


def header_right(sc):
    rows = header_rows(sc)
    h, w = sc.px(12), sc.px(2)
    img = Image(w, h)
    for y in range(h):
        for x in range(w):
            img.set(x, y, HEADER_EDGE if x >= w - sc.line else rows[y])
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
BAR_BACK = (74, 82, 107)


def bar_columns(sc, light, deep):
    """Outline, a left-to-right gradient, outline: one row of a bar piece."""
    w, t = sc.px(12), sc.line
    return [BAR_LINE] * t + ramp(light, deep, w - 2 * t) + [BAR_LINE] * t


def round_corners(img, sc, inside, corners):
    """Softens the outline corners named in corners ('tl', 'tr', 'bl', 'br')."""
    if not sc.exact():
        round_corner_shapes(img, sc, 2, BAR_LINE, inside, corners)
        return
    spots = {'tl': (0, 0, 1, 1), 'tr': (img.w - 1, 0, img.w - 2, 1),
             'bl': (0, img.h - 1, 1, img.h - 2),
             'br': (img.w - 1, img.h - 1, img.w - 2, img.h - 2)}
    for name in corners:
        x, y, ix, iy = spots[name]
        img.set(x, y, mix(BAR_LINE, inside, 0.6))
        img.set(ix, iy, mix(BAR_LINE, img.get(ix, iy), 0.35))


def bar_piece(sc, h, light, deep):
    """A piece of the bar's width: the gradient, outlined at both ends."""
    img = Image(sc.px(12), h)
    img.columns(bar_columns(sc, light, deep))
    fill(img, 0, 0, img.w, sc.line, BAR_LINE)
    fill(img, 0, h - sc.line, img.w, h, BAR_LINE)
    round_corners(img, sc, TRACK_LIGHT, ('tl', 'tr', 'bl', 'br'))
    return img


def vscroll_up(sc):
    img = bar_piece(sc, sc.px(26), BAR_LIGHT, BAR_DEEP)
    # Triangle, apex up, centred on the part the thumb never covers: each
    # row half a pixel wider on each side, measured at the row's middle.
    cx, y0 = img.w / 2.0, sc.px(11)
    for j in range(sc.px(3)):
        half = ((j + 0.5) / sc.s + 0.5) * sc.s
        for x in range(img.w):
            if cx - half <= x + 0.5 <= cx + half:
                img.set(x, y0 + j, BAR_LINE)
    return img


def vscroll_down(sc):
    return vscroll_up(sc).flipped_rows()


def vscroll_track(sc):
    img = Image(sc.px(12), 1)
    img.columns(bar_columns(sc, TRACK_DEEP, TRACK_LIGHT))
    return img


def vscroll_thumb(sc):
    img = bar_piece(sc, sc.px(26), THUMB_LIGHT, THUMB_DEEP)
    # Grip: two columns of raised dots across the middle.
    d = sc.line
    for y in (9, 11, 13, 15):
        for x in (4, 6):
            fill(img, sc.px(x + 1), sc.px(y + 1), sc.px(x + 1) + d, sc.px(y + 1) + d, (255, 255, 255))
        for x in (4, 6):
            fill(img, sc.px(x), sc.px(y), sc.px(x) + d, sc.px(y) + d, BAR_LINE)
    return img


def vscroll_top(sc):
    img = Image(sc.px(12), sc.px(11))
    img.columns(bar_columns(sc, BAR_LIGHT, BAR_DEEP))
    fill(img, 0, 0, img.w, sc.line, BAR_LINE)
    round_corners(img, sc, BAR_BACK, ('tl', 'tr'))
    # A groove halfway down sets the cap off from the arrow below it.
    x0, x1, y, t = sc.px(3), sc.px(9), sc.px(5), sc.line
    fill(img, x0, y, x1, y + t, mix(BAR_DEEP, BAR_LINE, 0.5))
    fill(img, x0, y + t, x1, y + 2 * t, (255, 255, 255))
    return img


def vscroll_bottom(sc):
    # Stamped one line in from the left: the track's own outline is there.
    top = vscroll_top(sc).flipped_rows()
    return top.cropped(sc.line, 0, top.w - sc.line, top.h)


def hscroll_left(sc):
    return vscroll_up(sc).transposed()


def hscroll_right(sc):
    return vscroll_down(sc).transposed()


def hscroll_track(sc):
    return vscroll_track(sc).transposed()


def hscroll_thumb(sc):
    return vscroll_thumb(sc).transposed()


# --- text button faces --------------------------------------------------------

BUTTON_LINE = (35, 96, 177)
DIALOG_BACK = (204, 235, 255)
WHITE = (255, 255, 255)


def text_button(sc, top, bottom):
    w, h, t, e = sc.px(66), sc.px(21), sc.line, sc.px(2)
    img = Image(w, h, DIALOG_BACK)
    inner = ramp(top, bottom, h - 4 * t)          # the inner rows, last two lines flat
    inner += [bottom] * (2 * t)
    for y in range(t, h - t):
        fill(img, t, y, w - t, y + 1, inner[y - t])
    fill(img, e, 0, w - e, t, BUTTON_LINE)
    fill(img, e, h - t, w - e, h, BUTTON_LINE)
    fill(img, 0, e, t, h - e, BUTTON_LINE)
    fill(img, w - t, e, w, h - e, BUTTON_LINE)
    if not sc.exact():
        round_corner_shapes(img, sc, 2, BUTTON_LINE, DIALOG_BACK, ('tl', 'tr', 'bl', 'br'))
        return img
    # Rounded corners: one diagonal pixel, softened against the background.
    for x, y, ox, oy in ((1, 1, 0, 0), (w - 2, 1, w - 1, 0),
                         (1, h - 2, 0, h - 1), (w - 2, h - 2, w - 1, h - 1)):
        img.set(x, y, BUTTON_LINE)
        img.set(ox, oy, DIALOG_BACK)
        img.set(x, oy, mix(BUTTON_LINE, DIALOG_BACK, 0.5))
        img.set(ox, y, mix(BUTTON_LINE, DIALOG_BACK, 0.5))
    return img


def button_normal(sc):
    return text_button(sc, WHITE, (157, 211, 255))


def button_pressed(sc):
    return text_button(sc, (157, 211, 255), WHITE)


def button_hover(sc):
    return text_button(sc, WHITE, (186, 240, 255))


# --- frame and caption ----------------------------------------------------------

FRAME_LINE = (30, 62, 147)
FRAME_LIGHT = (170, 225, 255)
FRAME_SHADE = (136, 199, 242)
CAPTION_HIGHLIGHT = (164, 218, 248)
CAPTION_TOP = (21, 119, 211)
CAPTION_BOTTOM = (116, 194, 249)
CAPTION_LAST = (87, 162, 220)


def caption_rows(sc=None):
    """Every caption column, top to bottom (21 rows at 100 %)."""
    sc = sc or Scale(100)
    t = sc.line
    gradient = ramp(CAPTION_TOP, CAPTION_BOTTOM, sc.px(21) - 4 * t)
    between = mix(CAPTION_HIGHLIGHT, CAPTION_TOP, 0.5)
    return ([FRAME_LINE] * t + [CAPTION_HIGHLIGHT] * t + [between] * t
            + gradient + [CAPTION_LAST] * t)


def caption_strip(sc):
    img = Image(sc.px(794), sc.px(21))
    img.rows(caption_rows(sc))
    return img


def caption_left(sc):
    img = Image(sc.px(3), sc.px(21))
    img.rows(caption_rows(sc))
    fill(img, 0, 0, sc.line, img.h, FRAME_LINE)
    return img


def frame_side(sc, h):
    img = Image(sc.px(3), sc.px(h))
    img.columns(sc.bands([FRAME_LINE, FRAME_LIGHT, FRAME_SHADE], img.w))
    return img


def frame_left(sc):
    return frame_side(sc, 401)


def frame_right(sc):
    return frame_side(sc, 412).flipped_columns()


def frame_bottom(sc):
    img = Image(sc.px(811), sc.px(5))
    img.rows(sc.bands([FRAME_SHADE, FRAME_LIGHT, FRAME_LIGHT,
                       mix(FRAME_LIGHT, FRAME_SHADE, 0.5), FRAME_LINE], img.h))
    return img


def frame_corner_colour(x, y):
    """The 5 x 5 corner at 100 %, by layout pixel."""
    if x == 0 or y == 4:
        return FRAME_LINE
    if y == 0 and x >= 2:
        return FRAME_SHADE
    if y == 3:
        return mix(FRAME_LIGHT, FRAME_SHADE, 0.5)
    return FRAME_LIGHT


def frame_bottom_left(sc):
    n = sc.px(5)
    img = Image(n, n)
    at = sc.bands(list(range(5)), n)
    for y in range(n):
        for x in range(n):
            img.set(x, y, frame_corner_colour(at[x], at[y]))
    return img


def frame_bottom_right(sc):
    return frame_bottom_left(sc).flipped_columns()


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


def cross_shape(u, v):
    """The cross on its 9 x 9 box: two bars along the diagonals, as wide as
    the 100 % drawing's three pixels a row."""
    return abs(u - v) <= 1.5 or abs(u + v - 9) <= 1.5


def question_shape(u, v):
    """The question mark on its 6 x 9 box: an arc, a stroke down to the
    middle, the stem and the dot."""
    d = ((u - 3) ** 2 + (v - 2.5) ** 2) ** 0.5
    if v <= 2.5 and 1.0 <= d <= 3.0:
        return True
    if 2.5 < v <= 4 and 4 <= u <= 6 - (v - 2.5) * 0.6 and d <= 3.0:
        return True
    # The stroke from the arc's right end to the stem.
    if 2.5 < v < 4.5 and abs((u - 3) - (4.5 - v) * 1.0) <= 1.0:
        return True
    if 2 <= u <= 4 and (4 <= v <= 6 or 7 <= v <= 9):
        return True
    return False


GLYPHS = {'cross': (CROSS, cross_shape), 'question': (QUESTION, question_shape)}

HOVER_FRAME = (12, 58, 140)
HOVER_FILL = (40, 104, 196)


def caption_button(sc, w, glyph, gx, gy, hover, pressed, outline_right):
    pattern, shape = GLYPHS[glyph]
    gw, gh = len(pattern[0]), len(pattern)
    img = Image(sc.px(w), sc.px(21))
    img.rows(caption_rows(sc))
    t = sc.line
    if hover:
        fx0, fy0 = sc.px(gx - 2), sc.px(gy - 2)
        fx1, fy1 = sc.px(gx + gw + 2), sc.px(gy + gh + 2)   # exclusive
        for y in range(fy0 + t, fy1 - t):
            fill(img, fx0 + t, y, fx1 - t, y + 1, mix(img.get(0, y), HOVER_FILL, 0.3))
        fill(img, fx0, fy0, fx1, fy0 + t, HOVER_FRAME)
        fill(img, fx0, fy1 - t, fx1, fy1, HOVER_FRAME)
        fill(img, fx0, fy0, fx0 + t, fy1, HOVER_FRAME)
        fill(img, fx1 - t, fy0, fx1, fy1, HOVER_FRAME)
    shift = sc.line if pressed else 0
    if sc.exact():
        img.glyph(gx + shift, gy + shift, pattern, WHITE)
    else:
        paint_shape(img, sc.px(gx) + shift, sc.px(gy) + shift, sc.px(gw), sc.px(gh),
                    lambda u, v: shape(u / sc.s, v / sc.s), WHITE)
    if outline_right:
        fill(img, img.w - t, 0, img.w, img.h, FRAME_LINE)
    return img


def close_face(sc, hover=False, pressed=False):
    return caption_button(sc, 25, 'cross', 8, 6, hover, pressed, True)


def help_face(sc, hover=False, pressed=False):
    return caption_button(sc, 17, 'question', 5, 6, hover, pressed, False)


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
    376: lambda sc: close_face(sc, hover=True), 377: close_face,
    378: lambda sc: close_face(sc, pressed=True),
    472: lambda sc: help_face(sc, hover=True), 473: help_face,
    474: lambda sc: help_face(sc, pressed=True),
    379: frame_bottom_left, 380: frame_bottom, 381: frame_bottom_right,
    382: caption_strip, 383: frame_left, 384: frame_right,
    385: caption_left,
}


# Sizes the controls are laid out for at 100 %; a drawing of another size is
# a mistake. The other scales take each length through Scale.px, except a
# one-pixel slice, which stays one pixel, and the bottom cap, which is the
# top cap less one line.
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


def size_at(rid, sc):
    if rid == 296:
        return (sc.px(12) - sc.line, sc.px(11))
    return tuple(v if v == 1 else sc.px(v) for v in SIZES[rid])


# Resource ids of the larger drawings: 10000 apart, as SkinBitmapId counts.
def scaled_id(rid, percent):
    return rid + 10000 * SCALES.index(percent)


def bitmap_names():
    """id -> file name stem, from the IDB_ names of resource.h."""
    with open(os.path.join(HERE, 'resource.h'), encoding='ascii') as f:
        found = re.findall(r'#define\s+IDB_(\w+)\s+(\d+)', f.read())
    return {int(num): '%s_%s' % (num, name.lower()) for name, num in found}


def bitmap_file(percent, name):
    """Relative to this folder; the 100 % drawings keep their old places."""
    if percent == 100:
        return 'bitmaps/%s.bmp' % name
    return 'bitmaps/%d/%s.bmp' % (percent, name)


def scales_rc(names):
    lines = ['// Drawn by gen_skin.py: the skin at its larger scales, included by',
             '// Quellan.rc. The 100 % drawings are named there; each scale adds',
             '// 10000 to the ids (SkinBitmapId in controls/Dpi.h).', '']
    for percent in SCALES[1:]:
        lines.append('// %d %%' % percent)
        for rid in sorted(BITMAPS):
            lines.append('%-6d BITMAP "%s"' % (scaled_id(rid, percent), bitmap_file(percent, names[rid])))
        lines.append('')
    return '\n'.join(lines).encode('ascii')


def outputs():
    """(path, bytes) of every file this script makes."""
    names = bitmap_names()
    if set(names) != set(BITMAPS):
        raise SystemExit('resource.h and the drawings disagree: %s'
                         % sorted(set(names) ^ set(BITMAPS)))
    for percent in SCALES:
        sc = Scale(percent)
        for rid in sorted(BITMAPS):
            img = BITMAPS[rid](sc)
            want = size_at(rid, sc)
            if (img.w, img.h) != want:
                raise SystemExit('bitmap %d at %d %% is %dx%d, not %dx%d'
                                 % ((rid, percent, img.w, img.h) + want))
            yield os.path.join(HERE, bitmap_file(percent, names[rid])), bmp_bytes(img)
    yield os.path.join(HERE, 'SkinScales.rc'), scales_rc(names)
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
