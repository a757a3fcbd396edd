#!/usr/bin/python3 -B
"""Under a stand-in window manager (stub_wm.py) that lists the frame request and answers it
with a frame, with zero margins, late or never: the game asks for the frame of each window
it places while answers come, and waits for a silent manager once in a run at most. The
manager reads each window's size hints as it maps it: a window placed by the frame answered
asks for its client area below that frame; any other is mapped with Center gravity, its
client area centred as if it had no frame, so that the manager centres the frame."""

import os
import subprocess
import threading

from harness import (DIALOG_TITLE, GAME_TITLE, SCREEN, SPLASH_TITLE, Session, check, log, run,
                     wait_until)

STUB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stub_wm.py")
CENTER_GRAVITY = 5
FRAME_TOP = 30  # the stub's frame: 30 px of title bar, no sides


def centred(screen, outer):
    # Halves kept as real numbers, rounded half up as the program rounds them.
    return int((screen - outer) / 2 + 0.5)


class Stub:
    def __init__(self, session, mode):
        self.lines = []
        self.process = session._spawn(["/usr/bin/python3", "-B", STUB, session.display, mode],
                                      stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        threading.Thread(target=self._read, daemon=True).start()
        wait_until("the stand-in manager", lambda: "managing" in self.lines, timeout=10)

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)

    def _read(self):
        for raw in self.process.stdout:
            self.lines.append(raw.decode().strip())

    def requests(self):
        return [int(line.split()[1]) for line in list(self.lines) if line.startswith("request ")]

    def mapping(self, window):
        """(gravity, x, y, w, h) as the manager read them when it mapped the window."""
        for line in list(self.lines):
            f = line.split()
            if f[0] == "map" and int(f[1]) == window:
                return int(f[3]), int(f[5]), int(f[6]), int(f[8]), int(f[9])
        return None


def one_run(s, mode):
    stub = Stub(s, mode)
    try:
        s.start_program()
        game = s.wait_window(GAME_TITLE)
        first_splash = s.wait_window(SPLASH_TITLE)
        frame = s.game_frame()
        # The splash unloaded and loaded again by Help > About, then the quit dialog.
        s.focus(first_splash)
        s.key("Return")
        s.wait_no_window(SPLASH_TITLE)
        s.choose_menu(frame, "Help", "About")
        second_splash = s.wait_window(SPLASH_TITLE)
        check(second_splash != first_splash, "Help > About showed the old splash")
        s.raise_window(game)  # the splash lies over the buttons
        s.click_button(frame, "Quit")
        dialog = s.wait_window(DIALOG_TITLE)
        s.check_running()

        windows = [("the splash", first_splash), ("the game window", game),
                   ("the splash of Help > About", second_splash), ("the quit dialog", dialog)]
        asked = stub.requests()
        log(f"{mode}: frame requests for {len(asked)} window(s)")
        if mode in ("answers", "zero"):
            check(asked == [w for _, w in windows],
                  f"{mode}: asked about {asked}, expected each window once, in order")
        else:
            check(asked == [first_splash], f"{mode}: asked about {asked}, expected the first splash only")

        for what, window in windows:
            mapped = stub.mapping(window)
            check(mapped, f"{what} was not mapped by the manager")
            gravity, x, y, w, h = mapped
            by_frame = mode == "answers"
            expected = (centred(SCREEN[0], w), centred(SCREEN[1], h + FRAME_TOP) + FRAME_TOP if by_frame
                        else centred(SCREEN[1], h))
            log(f"{mode}: {what} mapped with gravity {gravity} at {x},{y} ({w}x{h})")
            check((gravity == CENTER_GRAVITY) != by_frame,
                  f"{mode}: {what} mapped with gravity {gravity}")
            check((x, y) == expected, f"{mode}: {what} mapped at {x},{y}, expected {expected}")

        s.focus(game)
        s.key("F4")
        check(s.wait_exit(timeout=10) == 0, "the program did not end with status 0")
    except BaseException:
        log("the manager's log:\n" + "\n".join(stub.lines))
        raise
    finally:
        stub.stop()


CASES = {
    "answers": "answers with a frame",
    "zero": "answers with zero margins",
    "silent": "never answers",
    "late": "answers after the game stopped waiting",
}


def main(binary):
    # One X server and one accessibility bus for all; a new manager and program each time.
    with Session(binary, "frame-requests") as s:
        for mode, what in CASES.items():
            log(f"case: a manager that {what}")
            one_run(s, mode)


if __name__ == "__main__":
    run(main)
