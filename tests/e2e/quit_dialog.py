#!/usr/bin/python3 -B
"""The Quit button opens the quit dialog with a remark on how far the game has got; the
dialog's Quit rates the game in a message box, and closing that box with Enter ends the
program with status 0. The two-line remark after the first Shuffle is saved as a
screenshot."""

import re

from harness import (DIALOG_TITLE, GAME_TITLE, Session, check, log, run, wait_until)

RATINGS = ("Outstanding Job!", "Pretty good effort there!", "Over half way!",
           "Almost half way!", "Better Luck next time!")
TWO_LINES = re.compile(r"Not as easy as you thought, eh\?\r?\nAre you sure you want to quit\?")


def open_dialog(s, game, frame):
    s.click_button(frame, "Quit")
    window = s.wait_window(DIALOG_TITLE)
    dialog = s.wait_top_level(DIALOG_TITLE)
    stack = s.stacking()
    check(stack.index(window) > stack.index(game), "the quit dialog is not in front of the game window")
    return window, dialog


def remark(s, dialog):
    labels = [a.name for a in s.find(dialog, role="label")]
    check(len(labels) == 1, f"expected one label in the quit dialog, found {labels}")
    return labels[0]


def quit_and_rate(s, game, dialog, expected, shot):
    """The dialog's Quit, then Enter on the rating's message box; returns the rating."""
    s.click_button(dialog, "Quit")
    box_window = s.wait_window(GAME_TITLE, exclude=(game,))

    def rating():
        for top in s.top_levels(GAME_TITLE):
            for label in s.find(top, role="label"):
                if label.name in expected:
                    return label.name
        return None
    text = wait_until("the rating's message box", rating)
    log(f"rating: {text!r}")
    s.check_running()  # the program waits for the box to be closed
    s.screenshot(shot, window=box_window)
    s.focus(box_window)
    s.key("Return")
    rc = s.wait_exit(timeout=10)
    check(rc == 0, f"exit status {rc}, expected 0")
    return text


def text_lines(image, rect):
    """Bands of rows with dark (text) pixels inside rect."""
    x, y, w, h = rect
    bands, inside = 0, False
    for yy in range(y, y + h):
        dark = any(max(image.pixel(xx, yy)) < 110 for xx in range(x, x + w))
        if dark and not inside:
            bands += 1
        inside = dark
    return bands


def quit_before_first_deal(s):
    game, frame = s.start_game()
    window, dialog = open_dialog(s, game, frame)
    text = wait_until("the remark", lambda: remark(s, dialog))
    check(text == "Quitting already?", f"remark {text!r}")
    s.screenshot("quit-dialog-first", window=window)
    quit_and_rate(s, game, dialog, ("You're the boss!",), "rating-before-first-deal")


def quit_after_first_shuffle(s):
    game, frame = s.start_game()
    s.click_button(frame, "New Game")
    wait_until("the first deal", lambda: s.find(frame, "1st of 3 Tries", "label"))
    s.click_button(frame, "Shuffle")
    wait_until("the second deal", lambda: s.find(frame, "2nd of 3 Tries", "label"))
    window, dialog = open_dialog(s, game, frame)
    text = wait_until("the remark", lambda: remark(s, dialog))
    check(TWO_LINES.fullmatch(text), f"remark {text!r}, expected the two sentences on two lines")
    label = s.find_one(dialog, role="label")
    rect = s.extents(label)
    image = wait_until("the remark on the screen",
                       lambda: (lambda im: im if text_lines(im, rect) == 2 else None)(
                           s.screenshot("quit-dialog-two-lines", window=window)), timeout=10)
    check(text_lines(image, rect) == 2, "the remark does not show as two lines")
    quit_and_rate(s, game, dialog, RATINGS, "rating-after-first-shuffle")


def main(binary):
    with Session(binary, "quit-dialog") as s:
        for case in (quit_before_first_deal, quit_after_first_shuffle):
            log(f"case: {case.__name__}")
            case(s)


if __name__ == "__main__":
    run(main)
