"""A small anti-aliased RGBA canvas: shapes given by signed distance
functions, painted with solid colours or gradients, written as PNG with the
standard library only."""
import math
import struct
import zlib


def rgba(hex_text, alpha=1.0):
    """'#RRGGBB' -> (r, g, b, a) in 0..1."""
    h = hex_text.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


def mix(c0, c1, t):
    t = 0.0 if t < 0 else 1.0 if t > 1 else t
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def solid(colour):
    return lambda x, y: colour


def linear(x0, y0, c0, x1, y1, c1):
    """A gradient from c0 at (x0, y0) to c1 at (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy or 1.0
    return lambda x, y: mix(c0, c1, ((x - x0) * dx + (y - y0) * dy) / length2)


# Signed distances: negative inside.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def round_rect(left, top, right, bottom, radius):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    hw, hh = (right - left) / 2 - radius, (bottom - top) / 2 - radius

    def sd(x, y):
        qx, qy = abs(x - cx) - hw, abs(y - cy) - hh
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sd


def segment(ax, ay, bx, by, width):
    """A stroke with round caps from a to b."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1.0

    def sd(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - ax - t * dx, y - ay - t * dy) - width / 2
    return sd


def arc(cx, cy, r, start, end, width):
    """A stroke along a circle from angle start to end (degrees, clockwise on
    screen, 0 pointing right), with round caps."""
    a0, a1 = math.radians(start), math.radians(end)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def sd(x, y):
        a = math.atan2(y - cy, x - cx)
        while a < a0:
            a += 2 * math.pi
        if a <= a1:
            return abs(math.hypot(x - cx, y - cy) - r) - width / 2
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - width / 2
    return sd


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def outline(shape, width):
    return lambda x, y: abs(shape(x, y)) - width / 2


def offset(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


class Canvas:
    """Premultiplied RGBA pixels in 0..1."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [0.0] * (width * height * 4)

    def blend(self, x, y, colour, coverage):
        r, g, b, a = colour
        a *= coverage
        if a <= 0:
            return
        i = (y * self.width + x) * 4
        keep = 1.0 - a
        p = self.px
        p[i] = r * a + p[i] * keep
        p[i + 1] = g * a + p[i + 1] * keep
        p[i + 2] = b * a + p[i + 2] * keep
        p[i + 3] = a + p[i + 3] * keep

    def fill(self, shape, paint, box=None, soften=1.0):
        """Paints where the shape covers; soften > 1 blurs the edge."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(math.ceil(x1))), min(self.height, int(math.ceil(y1)))
        if isinstance(paint, tuple):
            paint = solid(paint)
        for y in range(y0, y1):
            cy = y + 0.5
            for x in range(x0, x1):
                cx = x + 0.5
                coverage = 0.5 - shape(cx, cy) / soften
                if coverage > 0:
                    self.blend(x, y, paint(cx, cy), min(coverage, 1.0))

    def png(self):
        rows = bytearray()
        p = self.px
        for y in range(self.height):
            rows.append(0)
            for x in range(self.width):
                i = (y * self.width + x) * 4
                a = p[i + 3]
                if a <= 0:
                    rows += b"\0\0\0\0"
                    continue
                rows += bytes(min(255, int(p[i + k] / a * 255 + 0.5)) for k in range(3))
                rows.append(min(255, int(a * 255 + 0.5)))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))
