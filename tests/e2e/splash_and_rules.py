#!/usr/bin/python3 -B
"""The program starts with the splash in front of the game window; a key without a
character leaves it open and Enter closes it, leaving the game window as it was. Help >
Game Play opens the rules window, Help > About the splash again, and F4 on the game window
ends the program with both of them open. Screenshots of the splash and of the rules window
are saved for a look by eye."""

from harness import (EMPTY, GAME_TITLE, RULES_TITLE, SPLASH_TITLE, Session, check, log, run,
                     stays, wait_until)


def front_of(s, window, behind):
    stack = s.stacking()
    return stack.index(window) > stack.index(behind)


def main(binary):
    with Session(binary, "splash-and-rules") as s:
        s.start_program()
        game = s.wait_window(GAME_TITLE)
        splash = s.wait_window(SPLASH_TITLE)
        frame = s.game_frame()
        check(front_of(s, splash, game), "the splash is not in front of the game window")
        s.check_centred(splash, "the splash")
        about = s.wait_top_level(SPLASH_TITLE)
        labels = {a.name for a in s.find(about, role="label")}
        for text in ("Kettrow's Tarnquill", "Version 1.0.12", "Quarvin"):
            check(text in labels, f"the splash does not show {text!r} (labels: {sorted(labels)})")
        s.screenshot("splash", window=splash)

        # Keys: one that gives no character does nothing, Enter closes the splash.
        s.focus(splash)
        s.key("Left")
        stays("the splash after an arrow key", lambda: s.windows(SPLASH_TITLE) == [splash])
        s.key("Return")
        s.wait_no_window(SPLASH_TITLE)
        s.check_running()
        check(s.windows(GAME_TITLE) == [game], "the game window went with the splash")
        check(all(n == EMPTY for n in s.names(frame)), "closing the splash changed the table")

        # Help > Game Play: the rules window in front of the game window.
        s.choose_menu(frame, "Help", "Game Play")
        rules = s.wait_window(RULES_TITLE)
        check(front_of(s, rules, game), "the rules window is not in front of the game window")
        text = wait_until("the rules text",
                          lambda: [a.name for a in s.find(s.wait_top_level(RULES_TITLE), role="label")
                                   if a.name.startswith("The object of the game")])
        check(len(text) == 1 and len(text[0]) == 680 and text[0].endswith("it being the highest card."),
              f"the rules text is not the whole paragraph: {text!r}")
        s.screenshot("rules", window=rules)

        # Help > About brings a new splash; F4 then ends the program with every window.
        s.choose_menu(frame, "Help", "About")
        splash = s.wait_window(SPLASH_TITLE)
        log("the splash is back; F4 on the game window")
        s.focus(game)
        s.key("F4")
        rc = s.wait_exit(timeout=10)
        check(rc == 0, f"exit status {rc}, expected 0")
        check(not s.windows(RULES_TITLE) and not s.windows(SPLASH_TITLE),
              "a window outlived the program")


if __name__ == "__main__":
    run(main)
