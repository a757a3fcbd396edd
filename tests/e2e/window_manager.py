#!/usr/bin/python3 -B
"""Under a window manager (`--wm NAME`): the game window, the splash and the quit
dialog open with their outer frames centred on the screen; the splash and the dialog have
no taskbar or pager entry; the splash moved, minimised and restored stays where it was put;
activating the game window brings it in front of the splash,
the rules window and the dialog, and Help > About and a second Quit bring the open splash
and dialog back to the front."""

from harness import (DIALOG_TITLE, GAME_TITLE, RULES_TITLE, SPLASH_TITLE, Session, check, log, run,
                     send_wm_state, wait_until)

SKIP_STATES = {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}


def in_front(s, window, of):
    stack = s.stacking()
    return window in stack and of in stack and stack.index(window) > stack.index(of)


def framed(s, window, what):
    """Waits for the window manager's frame on a new window, then checks its placement."""
    wait_until(f"a frame around {what}", lambda: any(s.frame_extents(window)), timeout=10)
    dx, dy = s.check_centred(window, what)
    log(f"{what}: outer {s.outer(window)}, frame {s.frame_extents(window)}, "
        f"centre off by {dx:+.1f},{dy:+.1f}")


def off_taskbar(s, window, what):
    states = s.wm_states(window)
    check(SKIP_STATES <= states, f"{what} is not kept off the taskbar and pager (states {sorted(states)})")


def stays_where_moved(s, window, what):
    """Moved by the player, then minimised and restored, or shaded and unshaded where the
    window manager offers only that, the window stands where it was put."""
    x, y, _, _ = s.geometry(window)
    s.x("xdotool", "windowmove", "--sync", str(window), str(x - 150), str(y + 90))
    moved = wait_until(f"{what} moved", lambda: s.geometry(window)[:2] != (x, y) and s.geometry(window))
    allowed = s.prop(window, "_NET_WM_ALLOWED_ACTIONS")
    if "_NET_WM_ACTION_MINIMIZE" in allowed:
        s.x("xdotool", "windowminimize", "--sync", str(window))
        wait_until(f"{what} minimised", lambda: window not in s.mapped(), timeout=10)
        s.activate(window)
        wait_until(f"{what} restored", lambda: window in s.mapped(), timeout=10)
    elif "_NET_WM_ACTION_SHADE" in allowed:
        for add, state in ((1, "shaded"), (0, "unshaded")):
            send_wm_state(s.display, window, add, "_NET_WM_STATE_SHADED")
            wait_until(f"{what} {state}",
                       lambda: ("_NET_WM_STATE_SHADED" in s.wm_states(window)) == bool(add), timeout=10)
    else:
        check(False, f"the window manager lets {what} be neither minimised nor shaded ({allowed})")
    check(s.geometry(window) == moved,
          f"{what} moved from {moved} to {s.geometry(window)} when restored")
    log(f"{what} moved to {moved[:2]} stayed there through a "
        f"{'minimising' if '_NET_WM_ACTION_MINIMIZE' in allowed else 'shading'}")


def covered_after_activation(s, game, window, what):
    s.activate(game)
    wait_until(f"the game window in front of {what}", lambda: in_front(s, game, window), timeout=10)


def main(binary):
    with Session(binary, "window-manager") as s:
        check(s.wm, "this scenario needs a window manager: --wm NAME")
        s.start_program()
        game = s.wait_window(GAME_TITLE)
        splash = s.wait_window(SPLASH_TITLE)
        frame = s.game_frame()
        framed(s, game, "the game window")
        framed(s, splash, "the splash")
        off_taskbar(s, splash, "the splash")
        check(not SKIP_STATES & s.wm_states(game), "the game window is kept off the taskbar")
        wait_until("the splash in front of the game window", lambda: in_front(s, splash, game), timeout=10)
        stays_where_moved(s, splash, "the splash")

        # The game window can cover the splash; Help > About brings the same splash back.
        covered_after_activation(s, game, splash, "the splash")
        s.choose_menu(frame, "Help", "About")
        wait_until("the splash back in front", lambda: in_front(s, splash, game), timeout=10)
        check(s.windows(SPLASH_TITLE) == [splash], "Help > About opened a second splash")

        # A splash loaded by Help > About is centred by its frame as well.
        s.focus(splash)
        s.key("Return")
        s.wait_no_window(SPLASH_TITLE)
        s.choose_menu(frame, "Help", "About")
        splash = s.wait_window(SPLASH_TITLE)
        framed(s, splash, "the splash of Help > About")
        off_taskbar(s, splash, "the splash of Help > About")
        covered_after_activation(s, game, splash, "the splash of Help > About")

        # The rules window.
        s.choose_menu(frame, "Help", "Game Play")
        rules = s.wait_window(RULES_TITLE)
        wait_until("the rules window in front", lambda: in_front(s, rules, game), timeout=10)
        covered_after_activation(s, game, rules, "the rules window")

        # The quit dialog: centred, off the taskbar, covered by the game window after an
        # activation and brought back by a second Quit.
        s.click_button(frame, "Quit")
        dialog = s.wait_window(DIALOG_TITLE)
        framed(s, dialog, "the quit dialog")
        off_taskbar(s, dialog, "the quit dialog")
        wait_until("the quit dialog in front", lambda: in_front(s, dialog, game), timeout=10)
        covered_after_activation(s, game, dialog, "the quit dialog")
        s.click_button(frame, "Quit")
        wait_until("the quit dialog back in front", lambda: in_front(s, dialog, game), timeout=10)
        check(s.windows(DIALOG_TITLE) == [dialog], "a second Quit opened a second dialog")

        s.focus(game)
        s.key("F4")
        rc = s.wait_exit(timeout=10)
        check(rc == 0, f"exit status {rc}, expected 0")


if __name__ == "__main__":
    run(main)
