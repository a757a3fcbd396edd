#!/usr/bin/python3 -B
"""The game window on the screen: the teal table with 52 empty cells at the design size and
filling the whole screen, and then, still at the full size, the first deal's cards drawn
large and sharp over their cells. Screenshots are saved for a look by eye."""

from harness import (CARD_NAMES, EMPTY, TEAL, Session, check, inset,
                     log, run, wait_until)


def table_rect(s, frame):
    """The client area below the menu bar, in screen pixels."""
    fx, fy, fw, fh = s.extents(frame)
    bar = s.find_one(frame, role="menu bar")
    bx, by, bw, bh = s.extents(bar)
    return (fx, by + bh, fw, fy + fh - (by + bh))


def first_not(image, rect, colour):
    x, y, w, h = rect
    for yy in range(y, y + h):
        for xx in range(x, x + w):
            if image.pixel(xx, yy) != colour:
                return (xx, yy, image.pixel(xx, yy))
    return None


def check_empty_table(s, frame, image, label):
    table = table_rect(s, frame)
    cells = s.cells(frame)
    check(all(n == EMPTY for n, _ in cells), f"{label}: cells hold pictures before the first deal")
    buttons = [s.extents(s.button(frame, t)) for t in ("New Game", "Shuffle", "Quit", "Clear Aces")]
    # Everything above the row of buttons, the 52 empty cells included, is the table's teal.
    above = (table[0], table[1], table[2], min(b[1] for b in buttons) - table[1])
    bad = first_not(image, above, TEAL)
    check(bad is None, f"{label}: not teal at {bad} (the table and its empty cells should be)")
    # To the right of the buttons too (the hidden deal label and the resizer show nothing).
    right = max(b[0] + b[2] for b in buttons)
    rest = (right + 1, above[1] + above[3], table[0] + table[2] - right - 1,
            table[1] + table[3] - above[1] - above[3])
    bad = first_not(image, rest, TEAL)
    check(bad is None, f"{label}: not teal at {bad} beside the buttons")
    for b in buttons:
        check(image.fraction(b, lambda c: c != TEAL) > 0.5, f"{label}: a button is not drawn at {b}")
    return table, cells


def main(binary):
    with Session(binary, "table") as s:
        game, frame = s.start_game()

        # Design size: a client area of 707 x 333 pixels below the menu bar.
        table = table_rect(s, frame)
        check(table[2:] == (707, 333), f"client area {table[2:]}, expected 707 x 333")
        image = s.screenshot("game-design", window=game)
        _, cells = check_empty_table(s, frame, image, "design size")
        design_cell = cells[0][1]
        check(design_cell[2:] == (47, 60), f"a cell measures {design_cell[2:]}, expected 47 x 60")

        # As large as the screen allows.
        whole = s.fill_screen(game)
        wait_until("the game window to fill the screen",
                   lambda: s.extents(frame) == whole and s.cells(frame)[51][1][2] > 80)
        table = table_rect(s, frame)
        image = wait_until("the large table on the screen",
                           lambda: _painted(s, "game-maximised", game, table))
        _, cells = check_empty_table(s, frame, image, "full screen")
        cell = cells[0][1]
        check(cell[2] >= design_cell[2] * 1.5 and cell[3] >= design_cell[3] * 1.5,
              f"the cells did not grow with the window: {cell[2:]}")
        # One scale for the whole layout, the smaller of the two ratios, centred: the cells keep
        # the card's shape, the table spans the screen's width, and the teal above the first row
        # matches the teal below the buttons, each less its share of the design's margin.
        check(abs(cell[2] / cell[3] - 47 / 60) < 0.03, f"the cells lost the card's shape: {cell[2:]}")
        last = cells[51][1]
        check(last[0] + last[2] > table[0] + table[2] * 0.9,
              f"the cells do not spread over the large table (last cell at {last})")
        scale = cell[2] / 47
        button = s.extents(s.button(frame, "New Game"))
        above = cell[1] - table[1] - 100 / 15 * scale
        below = table[1] + table[3] - (button[1] + button[3]) - 420 / 15 * scale
        check(abs(above - below) <= 3, f"the layout is not centred: {above:.1f} px above, {below:.1f} px below")

        # The first deal at full size: every cell shows a card face drawn at the cell's size.
        s.click_button(frame, "New Game")
        names = wait_until("the first deal", lambda: (lambda n: n if set(n) == set(CARD_NAMES) else None)(s.names(frame)))
        wait_until("the deal label", lambda: s.find(frame, "1st of 3 Tries", "label"))
        cells = s.cells(frame)
        image = wait_until("the cards on the screen",
                           lambda: _cards_painted(s, cells, game))
        for (name, rect) in cells:
            face = inset(rect, 3)
            light = image.fraction(face, lambda c: min(c) > 200, step=2)
            check(light > 0.4, f"{name} at {rect}: only {light:.0%} of its face is light")
            teal = image.fraction(face, lambda c: c == TEAL, step=2)
            check(teal == 0, f"{name} at {rect}: the table shows through its face")
            check(_sharp_edge(image, rect), f"{name} at {rect}: its border is not one sharp line "
                  f"(the face looks scaled up rather than drawn at the cell's size)")
        log(f"first deal: {names[:3]} ...")


def _painted(s, name, game, table):
    """A screenshot once the enlarged window has been repainted (its last cell is teal)."""
    image = s.screenshot(name, window=game)
    x, y, w, h = table
    return image if image.pixel(x + w - 5, y + h // 2) == TEAL else None


def _cards_painted(s, cells, game):
    image = s.screenshot("game-maximised-dealt", window=game)
    return image if all(image.pixel(*_mid(r)) != TEAL for _, r in cells) else None


def _mid(rect):
    x, y, w, h = rect
    return (x + w // 2, y + h // 2)


def _sharp_edge(image, rect):
    """The face's border is a one-pixel dark line right at the cell's left edge, with the
    white face right beside it: true of a face painted at the cell's own size, not of a
    small picture stretched over the cell."""
    x, y, w, h = rect
    mid = y + h // 2
    edge = image.pixel(x, mid)
    inside = image.pixel(x + 2, mid)
    return max(edge) < 130 and min(inside) > 235


if __name__ == "__main__":
    run(main)
