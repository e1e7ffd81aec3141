"""The images of the installer's and the uninstaller's skins, by file name.
Each image is drawn at the exact size its control has, because the kit
stretches images to the control."""
import math

from canvas import Canvas, arc, circle, linear, offset, outline, rgba, ring, round_rect, segment, union

WHITE = rgba("#FFFFFF")
BORDER = rgba("#D3D9E2")
PRIMARY = (rgba("#2563EB"), rgba("#3B82F6"))
PRIMARY_HOT = (rgba("#3170F0"), rgba("#4F93F8"))
PRIMARY_DOWN = (rgba("#1D4FCB"), rgba("#2563EB"))
DISABLED = rgba("#E4E8EF")
HERO = (rgba("#1F47D1"), rgba("#2D9CE6"))
SUCCESS = (rgba("#34C77B"), rgba("#16A35A"))
DANGER = (rgba("#F26464"), rgba("#DC3A3A"))
FAREWELL = (rgba("#FF8AA0"), rgba("#EE4A72"))
ACCENT = rgba("#FFC53D")

WINDOW_WIDTH = 480
HERO_BOTTOM = 184  # middle of the wave between the coloured band and the page
HERO_HEIGHT = 192


# Backgrounds ------------------------------------------------------------

def wave_edge(x):
    return HERO_BOTTOM + 6 * math.sin(2 * math.pi * x / WINDOW_WIDTH * 0.9 + 0.6)


def hero():
    """The coloured band at the top of a window, with soft circles and a
    wavy lower edge below which it is transparent. A control of its own, so
    the band keeps its shape whatever height the window has."""
    c = Canvas(WINDOW_WIDTH, HERO_HEIGHT)

    def above_wave(shape):
        return lambda x, y: max(shape(x, y), y - wave_edge(x))

    c.fill(above_wave(lambda x, y: -1.0),
           linear(0, 0, HERO[0], WINDOW_WIDTH, HERO_HEIGHT, HERO[1]))
    glow = rgba("#FFFFFF", 0.07)
    c.fill(circle(425, 20, 120), glow, box=(300, 0, 480, 140))
    c.fill(above_wave(circle(30, 175, 80)), glow, box=(0, 95, 110, HERO_HEIGHT))
    c.fill(above_wave(ring(372, 150, 34, 2)), rgba("#FFFFFF", 0.16), box=(330, 110, 414, 190))
    c.fill(circle(92, 62, 4), rgba("#FFFFFF", 0.35), box=(85, 55, 100, 70))
    c.fill(circle(402, 92, 3), rgba("#FFFFFF", 0.3), box=(396, 86, 408, 98))
    frame(c, "ltr", mask=above_wave(lambda x, y: -1.0))
    return c


def page(height):
    """The window's white page; the layout draws its frame, which must not
    stretch with it."""
    c = Canvas(WINDOW_WIDTH, height)
    c.fill(lambda x, y: -1.0, WHITE)
    return c


def frame(c, sides="ltrb", mask=lambda x, y: -1.0):
    """One-pixel window edges on the named sides, where the mask covers; the
    same colour as the frame the layouts draw ("#29000000")."""
    w, h = c.width, c.height
    edges = {"l": (0, 0, 1, h), "t": (0, 0, w, 1), "r": (w - 1, 0, w, h), "b": (0, h - 1, w, h)}
    for side in sides:
        c.fill(mask, rgba("#000000", 0.16), box=edges[side])


def bottom_bar():
    c = Canvas(WINDOW_WIDTH, 48)
    c.fill(lambda x, y: -1.0, rgba("#F6F8FB"))
    c.fill(lambda x, y: -1.0, rgba("#E6EAF0"), box=(0, 0, WINDOW_WIDTH, 1))
    frame(c, "lrb")
    return c


def notice_card():
    c = Canvas(400, 84)
    shape = round_rect(0.5, 0.5, 399.5, 83.5, 8)
    c.fill(shape, rgba("#FFF8EB"))
    c.fill(outline(shape, 1), rgba("#F4D9A6"))
    return c


# Marks and icons ---------------------------------------------------------

def logo_mark():
    """A white tile holding a blue "L" with a warm light beside it."""
    c = Canvas(80, 80)
    tile = round_rect(8, 6, 72, 70, 16)
    c.fill(offset(tile, 0, 3), rgba("#0B1F66", 0.35), soften=6)
    c.fill(tile, WHITE)
    letter = union(segment(29, 22, 29, 52, 9), segment(29, 52, 52, 52, 9))
    c.fill(letter, linear(24, 20, PRIMARY[0], 56, 56, rgba("#1FA2E0")), box=(20, 14, 60, 60))
    c.fill(circle(50, 27, 6.5), ACCENT, box=(40, 17, 60, 37))
    return c


def wordmark():
    """"Lumora" in white geometric strokes."""
    c = Canvas(150, 36)
    w, base, x = 4.6, 30.0, 4.0
    strokes = []

    def add(*shapes):
        strokes.extend(shapes)

    add(segment(x, base - 25, x, base, w), segment(x, base, x + 13, base, w))    # L
    x += 22
    add(segment(x, base - 18, x, base - 8, w), arc(x + 8, base - 8, 8, 0, 180, w),
        segment(x + 16, base - 18, x + 16, base, w))                              # u
    x += 25
    add(segment(x, base - 18, x, base, w), arc(x + 7, base - 11, 7, 180, 360, w),
        segment(x + 14, base - 11, x + 14, base, w), arc(x + 21, base - 11, 7, 180, 360, w),
        segment(x + 28, base - 11, x + 28, base, w))                              # m
    x += 37
    add(ring(x + 9, base - 9, 9, w))                                              # o
    x += 27
    add(segment(x, base - 18, x, base, w), arc(x + 10, base - 8, 10, 180, 265, w))  # r
    x += 17
    add(ring(x + 9, base - 9, 9, w), segment(x + 18, base - 18, x + 18, base, w))   # a
    c.fill(union(*strokes), WHITE)
    return c


def badge(disc, mark):
    """A white disc with a coloured mark, lifted by a soft shadow."""
    c = Canvas(80, 80)
    c.fill(circle(40, 42, 34), rgba("#0B1F66", 0.3), soften=6)
    c.fill(circle(40, 39, 34), WHITE)
    c.fill(circle(40, 39, 26), linear(14, 13, disc[0], 66, 65, disc[1]), box=(12, 11, 68, 67))
    c.fill(mark, WHITE, box=(12, 11, 68, 67))
    return c


def icon_success():
    return badge(SUCCESS, union(segment(28, 40, 36.5, 48, 5.5), segment(36.5, 48, 52, 31, 5.5)))


def icon_failed():
    return badge(DANGER, union(segment(31, 30, 49, 48, 5.5), segment(49, 30, 31, 48, 5.5)))


def icon_farewell():
    """A heart: two round lobes over a diamond cut off above their dip."""
    diamond = lambda x, y: max((abs(x - 40) + abs(y - 37) - 15) / math.sqrt(2), 32 - y)
    return badge(FAREWELL, union(circle(34.2, 33.5, 7.8), circle(45.8, 33.5, 7.8), diamond))


def close_button(state):
    c = Canvas(32, 32)
    backs = {"hot": 0.18, "pushed": 0.3}
    if state in backs:
        c.fill(circle(16, 16, 14), rgba("#FFFFFF", backs[state]))
    alpha = 0.45 if state == "disabled" else 1.0
    cross = union(segment(11, 11, 21, 21, 1.8), segment(21, 11, 11, 21, 1.8))
    c.fill(cross, rgba("#FFFFFF", alpha))
    return c


def folder_button(state):
    c = Canvas(40, 34)
    box = round_rect(0.5, 0.5, 39.5, 33.5, 6)
    fills = {"normal": WHITE, "hot": rgba("#EEF4FF"), "pushed": rgba("#DCE7FD")}
    c.fill(box, fills[state])
    c.fill(outline(box, 1), PRIMARY[1] if state != "normal" else BORDER)
    ink = PRIMARY[0] if state != "normal" else rgba("#5B6B82")
    body = round_rect(11, 12, 29, 24, 2)
    tab = round_rect(11, 10, 19, 14, 1.5)
    c.fill(outline(union(body, tab), 1.6), ink)
    return c


def checkbox(state):
    c = Canvas(16, 16)
    box = round_rect(1, 1, 15, 15, 3.5)
    if state == "on":
        c.fill(box, linear(1, 1, PRIMARY[0], 15, 15, PRIMARY[1]))
        c.fill(union(segment(4.5, 8.2, 7, 10.7, 1.8), segment(7, 10.7, 11.6, 5.4, 1.8)), WHITE)
    else:
        c.fill(box, WHITE)
        c.fill(outline(box, 1.2), PRIMARY[1] if state == "hot" else rgba("#98A2B3"))
    return c


def button(size, state, style):
    w, h = size
    c = Canvas(w, h)
    shape = round_rect(0.5, 0.5, w - 0.5, h - 0.5, h / 2 if style == "pill" else 6)
    if state == "disabled":
        c.fill(shape, DISABLED)
    elif style == "secondary":
        fills = {"normal": WHITE, "hot": rgba("#F3F7FF"), "pushed": rgba("#E3ECFD")}
        c.fill(shape, fills[state])
        c.fill(outline(shape, 1), BORDER if state == "normal" else PRIMARY[1])
    else:
        colours = {"normal": PRIMARY, "hot": PRIMARY_HOT, "pushed": PRIMARY_DOWN}[state]
        c.fill(shape, linear(0, 0, colours[0], w, h, colours[1]))
    return c


def bar(fill):
    c = Canvas(400, 8)
    shape = round_rect(0, 0, 400, 8, 4)
    if fill:
        c.fill(shape, linear(0, 0, PRIMARY[0], 400, 0, rgba("#38BDF8")))
    else:
        c.fill(shape, rgba("#E6EBF2"))
    return c


def _registry():
    images = {
        "bg_install.png": lambda: page(360),
        "bg_install_big.png": lambda: page(418),
        "bg_uninstall.png": lambda: page(360),
        "hero.png": hero,
        "bottom_bar.png": bottom_bar,
        "notice_card.png": notice_card,
        "logo_mark.png": logo_mark,
        "wordmark.png": wordmark,
        "icon_success.png": icon_success,
        "icon_failed.png": icon_failed,
        "icon_farewell.png": icon_farewell,
        "progress_track.png": lambda: bar(False),
        "progress_fill.png": lambda: bar(True),
    }
    for state in ("normal", "hot", "pushed", "disabled"):
        images[f"btn_close_{state}.png"] = lambda s=state: close_button(s)
        images[f"btn_start_{state}.png"] = lambda s=state: button((200, 44), s, "pill")
    for state in ("normal", "hot", "pushed"):
        images[f"btn_primary_{state}.png"] = lambda s=state: button((110, 36), s, "primary")
        images[f"btn_secondary_{state}.png"] = lambda s=state: button((110, 36), s, "secondary")
        images[f"btn_folder_{state}.png"] = lambda s=state: folder_button(s)
    for state in ("off", "hot", "on"):
        images[f"check_{state}.png"] = lambda s=state: checkbox(s)
    return images


IMAGES = _registry()


def render(name):
    """PNG bytes of the named image; KeyError for an unknown name."""
    return IMAGES[name]().png()
