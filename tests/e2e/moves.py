#!/usr/bin/python3 -B
"""Moves made with the real mouse: press on a card, move in steps, release on a gap.

After New Game and Clear Aces: a card dropped on another card, a wrong card dropped on a
gap and a drag that passes over its legal gap but is released over a button all leave the
table as it was; then a legal move puts the card into the gap and leaves a gap behind."""

from harness import (CARD_NAMES, GAME_TITLE, GAP, GAP_VALUE, TEAL, Session, card_index, centre,
                     check, inset, log, run, stays, wait_until)

OUTLINE = (32, 32, 32)
FIRST_COLUMN = (0, 13, 26, 39)
TWOS = (1, 14, 27, 40)


def legal_moves(names):
    """(source slot, target slot) of every legal move on the table."""
    board = [card_index(n) for n in names]
    where = {c: slot for slot, c in enumerate(board)}
    moves = []
    for slot, c in enumerate(board):
        if c != GAP_VALUE:
            continue
        if slot in FIRST_COLUMN:
            moves += [(where[t], slot) for t in TWOS if t in where]
        else:
            left = board[slot - 1]
            if left != GAP_VALUE and left + 1 in where and left + 1 != GAP_VALUE:
                moves.append((where[left + 1], slot))
    # A Two into the first column first, the move this test is mostly after.
    return sorted(moves, key=lambda m: m[1] not in FIRST_COLUMN)


def illegal_for(names, gap):
    """A card that the gap at this slot does not take."""
    board = [card_index(n) for n in names]
    for slot, c in enumerate(board):
        if c == GAP_VALUE:
            continue
        if gap in FIRST_COLUMN and c not in TWOS:
            return slot
        if gap not in FIRST_COLUMN and c != board[gap - 1] + 1 and slot != gap - 1:
            return slot
    raise AssertionError("no card to make a wrong move with")


def deal_and_clear(s, frame):
    s.click_button(frame, "New Game")
    wait_until("the first deal", lambda: set(s.names(frame)) == set(CARD_NAMES))
    s.click_button(frame, "Clear Aces")
    return wait_until("four gaps", lambda: (lambda n: n if n.count(GAP) == 4 else None)(s.names(frame)))


def check_outline(s, pointer, cell, bar):
    """The drag outline, a frame the cell's size, drawn where the pointer holds the cell
    by its middle, also where it crosses the menu bar."""
    w, h = cell[2], cell[3]
    x, y = pointer[0] - w // 2, pointer[1] - h // 2
    k = 2  # the outline's width
    edges = [(x, y, w, k), (x, y + h - k, w, k), (x, y, k, h), (x + w - k, y, k, h)]
    across_bar = [(ex, bar[1], ew, bar[3]) for ex, _, ew, _ in edges[2:]]

    def outline(c):
        # A compositing window manager may blend a shadow in by a shade or two.
        return all(abs(a - b) <= 4 for a, b in zip(c, OUTLINE))

    def drawn():
        image = s.screenshot("drag-over-menu-bar")
        ok = (all(image.fraction(r, outline) == 1.0 for r in edges + across_bar)
              and image.fraction(inset((x, y, w, h), k + 1), outline) < 0.5)
        return image if ok else None
    wait_until(f"the outline at {x},{y} over the menu bar", drawn, timeout=10)


def main(binary):
    with Session(binary, "moves") as s:
        game, frame = s.start_game()
        names = deal_and_clear(s, frame)
        moves = legal_moves(names)
        tries = 1
        while not moves:
            # Rare: every gap follows a King or a gap and none is in the first column.
            check(tries < 5, "no legal move after five deals")
            s.click_button(frame, "New Game")
            box = s.wait_window(GAME_TITLE, exclude=(game,))  # the rating of the game left
            s.focus(box)
            s.key("Return")
            names = deal_and_clear(s, frame)
            moves = legal_moves(names)
            tries += 1

        cells = s.cells(frame)
        rect = [r for _, r in cells]
        source, target = moves[0]
        card = names[source]
        log(f"legal move: {card} from slot {source} to the gap at slot {target}")

        def table_is(expected):
            return lambda: s.names(frame) == expected

        # A card onto a cell that holds a card.
        occupied = next(slot for slot, n in enumerate(names) if n != GAP and slot != source)
        log(f"{card} onto {names[occupied]}")
        s.drag([centre(rect[source]), centre(rect[occupied])])
        stays("the table after a drop on a card", table_is(names))

        # A wrong card onto the gap.
        wrong = illegal_for(names, target)
        log(f"{names[wrong]} onto the gap at slot {target}")
        s.drag([centre(rect[wrong]), centre(rect[target])])
        stays("the table after a drop of a wrong card", table_is(names))

        # The right card over its gap, but released over a button: no drop at all.
        shuffle = s.extents(s.button(frame, "Shuffle"))
        log(f"{card} over the gap, released over Shuffle")
        s.drag([centre(rect[source]), centre(rect[target]), centre(shuffle)])
        stays("the table after a release over a button", table_is(names))
        check(s.find(frame, "1st of 3 Tries", "label"), "the release over Shuffle made a deal")

        # The outline follows the pointer over the menu bar; a release there drops nothing.
        bar = s.extents(s.find_one(frame, role="menu bar"))
        over_bar = (bar[0] + bar[2] - 40, bar[1] + bar[3] // 2)
        log(f"{card} held over the menu bar at {over_bar}")
        s.drag([centre(rect[source]), over_bar],
               held=lambda: check_outline(s, over_bar, rect[source], bar))
        stays("the table after a release over the menu bar", table_is(names))

        # The legal move. The X events of the drags above were handled before these, so the
        # table now shows exactly this one move on top of the dealt and cleared table.
        s.drag([centre(rect[source]), centre(rect[target])])
        expected = list(names)
        expected[target], expected[source] = card, GAP
        after = wait_until(f"{card} in slot {target}",
                           lambda: (lambda n: n if n[target] == card else None)(s.names(frame)))
        check(after == expected, f"the table after the move differs from one move: {after}")

        image = wait_until("the move on the screen",
                           lambda: (lambda im: im if im.pixel(*centre(rect[source])) == TEAL else None)(
                               s.screenshot("game-after-move", window=game)))
        check(image.fraction(inset(rect[source], 1), lambda c: c == TEAL) == 1.0,
              "the source cell does not show the gap look")
        check(image.fraction(inset(rect[target], 3), lambda c: c == TEAL) == 0.0,
              "the target cell does not show the card's face")
        s.check_running()


if __name__ == "__main__":
    run(main)
