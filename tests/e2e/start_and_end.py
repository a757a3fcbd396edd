#!/usr/bin/python3 -B
"""The program starts with its game window, and each way of leaving it ends the process
at once with status 0: F4 (Game > Quit), the menu item itself, and a close request from
the window system (WM_DELETE_WINDOW), also in the middle of a game."""

from harness import GAME_TITLE, Session, check, log, run, wait_until


def end_by_f4(s, game, frame):
    s.focus(game)
    s.key("F4")


def end_by_menu(s, game, frame):
    s.choose_menu(frame, "Game", "Quit")


def end_by_close_mid_game(s, game, frame):
    s.click_button(frame, "New Game")
    wait_until("the first deal", lambda: s.names(frame).count("Ace of Spades") == 1)
    s.close_window(game)


CASES = [
    ("F4", end_by_f4),
    ("Game > Quit", end_by_menu),
    ("window close during a game", end_by_close_mid_game),
]


def main(binary):
    with Session(binary, "start-and-end") as s:
        for label, end in CASES:
            log(f"case: {label}")
            game, frame = s.start_game()
            end(s, game, frame)
            rc = s.wait_exit(timeout=10)
            check(rc == 0, f"{label}: exit status {rc}, expected 0")
            check(not s.windows(GAME_TITLE), f"{label}: the game window is still mapped")


if __name__ == "__main__":
    run(main)
