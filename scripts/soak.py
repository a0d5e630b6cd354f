"""Plays a game headless with random mouse events, as a restless player would,
and reports what the sanitizers found. Run through scripts/soak.sh.

The player reads the engine's state every few events (the `state` command of
the event script) and acts on it: clicks, moves and presses all over the
picture and on the places where menus, buttons and gallery cells are; the
settings dialog's groups while it is open; the floating window when it is
shown; now and then the script loader's file dialog. A session ends when the
game is ended from its system menu or the story has nothing more to do; the
next session starts the program afresh. Every session runs under
AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer; a report of
any of them, or a program killed by a signal, counts."""

import argparse
import json
import os
import random
import re
import subprocess
import sys
import time

# Places worth clicking: the choice, system and slot menus' rows, the move
# menu's buttons, the floor map's buttons, the viewer's buttons and cells,
# the middle of the picture.
HOT_SPOTS = (
    [(60, 34 + 20 * row) for row in range(9)]
    + [(80, 50), (80, 130), (80, 210)]
    + [(100 + 120 * c, 70 + 80 * r) for c in range(3) for r in range(5)]
    + [(558, 29), (518, 453), (579, 453), (558, 35)]
    + [(145 + 130 * c, 156 + 182 * r) for c in range(4) for r in range(2)]
    + [(88 + 156 * c, 128 + 116 * r) for c in range(4) for r in range(3)]
    + [(123 + 195 * c, 91 + 44 * r) for c in range(3) for r in range(9)]
    + [(320, 240), (320, 400)]
)
SCRIPTS = ["main", "opening", "lobby", "stairs", "floor10", "ending", "extras", "IVE", "KAI", "nothing"]
GROUP_ITEMS = {"RadioGroup1": 2, "RadioGroup2": 2, "RadioGroup3": 2, "RadioGroup4": 3, "RadioGroup5": 2}
SCREENS = {
    "choice menu": lambda s: s["menuMode"] == 1,
    "system menu": lambda s: s["menuMode"] == 2,
    "slot menu (load)": lambda s: s["menuMode"] == 3 and s["slotMenuSaving"] == 0,
    "slot menu (save)": lambda s: s["menuMode"] == 3 and s["slotMenuSaving"] == 1,
    "move menu": lambda s: s["menuMode"] == 4,
    "floor map": lambda s: s["menuMode"] == 5,
    "first gallery": lambda s: s["viewerKind"] == 1,
    "second gallery": lambda s: s["viewerKind"] == 2,
    "scene list": lambda s: s["viewerKind"] == 3,
    "zoomed picture": lambda s: s["viewerZoomed"] != 0,
    "full-screen text": lambda s: s["novelMode"] != 0,
    "settings dialog": lambda s: s["form3"]["visible"],
    "floating text window": lambda s: s["form2"]["visible"],
    "variable editor": lambda s: s["form4"]["visible"],
    "skip mode": lambda s: s["autoAdvance"] != 0,
}
SANITIZER = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:")


class Player:
    def __init__(self, rng):
        self.rng = rng
        self.menu_may_be_open = False

    def point(self):
        r = self.rng.random()
        if r < 0.6:
            x, y = self.rng.choice(HOT_SPOTS)
            return x + self.rng.randint(-6, 6), y + self.rng.randint(-6, 6)
        if r < 0.97:
            return self.rng.randrange(640), self.rng.randrange(480)
        return self.rng.randint(-50, 700), self.rng.randint(-50, 530)  # beside the picture

    def pause(self):
        r = self.rng.random()
        if r < 0.55:
            return "run %d" % self.rng.randint(0, 200)
        if r < 0.9:
            return "run %d" % self.rng.randint(200, 2500)
        return "until-wait %d" % self.rng.randint(1000, 30000)

    def mouse(self):
        """One mouse event (a few lines when the pointer moves to a click)."""
        r = self.rng.random()
        x, y = self.point()
        if r < 0.5:
            # Most clicks follow the pointer; after a right click, a few do
            # not, as the hidden entries of the system menu want.
            if self.menu_may_be_open and self.rng.random() < 0.15:
                lines = ["click %d %d" % (x, y)]
            else:
                lines = ["move %d %d" % (x, y), "click %d %d" % (x, y)]
            self.menu_may_be_open = False
            return lines
        if r < 0.6:
            self.menu_may_be_open = True
            return ["click %d %d right" % (x, y)]
        if r < 0.85:
            return ["move %d %d" % (x, y)]
        button = self.rng.choice(["left", "left", "right", "middle"])
        return ["%s %d %d %s" % (self.rng.choice(["down", "up"]), x, y, button)]

    def settings(self):
        lines = []
        for _ in range(self.rng.randint(1, 3)):
            group = self.rng.choice(sorted(GROUP_ITEMS))
            lines.append("settings %s %d" % (group, self.rng.randrange(GROUP_ITEMS[group])))
        if self.rng.random() < 0.7:
            lines.append("settings close")
        return lines

    def floating(self, state):
        action = self.rng.choice(["down", "move", "up"])
        return ["float %s %d %d" % (action, self.rng.randrange(600), self.rng.randrange(110))]

    def dialog_answer(self):
        if self.rng.random() < 0.3:
            return "open-dialog cancel"
        return "open-dialog txt/%s.txt" % self.rng.choice(SCRIPTS)


class Session:
    """One run of the program, fed through its standard input."""

    def __init__(self, args, number):
        self.state_path = os.path.join(args.work, "state.json")
        self.log_path = os.path.join(args.work, "session-%d.log" % number)
        self.log = open(self.log_path, "wb")
        command = [args.quenlow, "--headless", "--game", args.game, "--config-dir",
                   os.path.join(args.work, "config"), "--save-dir", os.path.join(args.work, "saves"),
                   "--events", "-"]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=self.log)

    def send(self, lines):
        try:
            self.process.stdin.write(("\n".join(lines) + "\n").encode())
            self.process.stdin.flush()
            return True
        except BrokenPipeError:
            return False

    def state(self, timeout):
        """The engine state after what was sent; None once the program has ended."""
        if os.path.exists(self.state_path):
            os.remove(self.state_path)
        if not self.send(["state " + self.state_path]):
            return None
        deadline = time.monotonic() + timeout
        while not os.path.exists(self.state_path):
            if self.process.poll() is not None:
                return None
            if time.monotonic() > deadline:
                raise TimeoutError("no state within %d s: the program hangs" % timeout)
            time.sleep(0.002)
        with open(self.state_path) as f:
            return json.load(f)

    def finish(self):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        status = self.process.wait(timeout=600)
        self.log.close()
        with open(self.log_path, "rb") as f:
            log = f.read().decode("utf-8", "replace")
        return status, log


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--quenlow", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--events", type=int, default=100000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--batch", type=int, default=20, help="mouse events between two state reads")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    player = Player(rng)

    events = sessions = quits = finished = crashes = leaks = reports = 0
    virtual_ms = 0
    seen, scripts = set(), set()
    errors = {}
    started = time.monotonic()
    while events < args.events:
        sessions += 1
        session = Session(args, sessions)
        state = session.state(300)
        idle_states = last_time = 0
        last_errors = []
        while state is not None and events < args.events:
            for name, test in SCREENS.items():
                if test(state):
                    seen.add(name)
            scripts.add(state["script"])
            last_time, last_errors = state["time"], state["errors"]
            waiting = state["menuMode"] or state["inputMode"] or state["form3"]["visible"]
            idle_states = idle_states + 1 if not state["scriptActive"] and not waiting else 0
            if idle_states >= 5:
                finished += 1  # the story is over: nothing more happens in this run
                session.send(["quit"])
                break
            lines = []
            for _ in range(args.batch):
                if state["form3"]["visible"]:
                    lines += player.settings()
                    events += 1
                    break  # the dialog may have closed: read the state again
                if state["form2"]["visible"] and rng.random() < 0.2:
                    lines += player.floating(state)
                elif rng.random() < 0.01:
                    lines.append(player.dialog_answer())
                    continue
                else:
                    lines += player.mouse()
                events += 1
                lines.append(player.pause())
            if not session.send(lines):
                break
            state = session.state(300)
        else:
            if state is None:
                quits += 1
        virtual_ms += last_time
        for message in set(last_errors):
            errors[message] = errors.get(message, 0) + 1
        status, log = session.finish()
        found = SANITIZER.findall(log)
        session_leaks = sum(1 for kind in found if kind == "LeakSanitizer")
        leaks += session_leaks
        reports += len(found) - session_leaks
        if status < 0 or (found and session_leaks < len(found)):
            crashes += 1
        if found or status < 0:
            print("soak: session %d: status %d, sanitizer reports in %s" % (sessions, status, session.log_path))
        else:
            os.remove(session.log_path)
        print("soak: session %d done: %d events so far, %.1f virtual hours" %
              (sessions, events, virtual_ms / 3.6e6), flush=True)

    elapsed = time.monotonic() - started
    print("soak: %d mouse events in %d sessions (%d ended from the system menu, %d played to the end), "
          "%.1f virtual hours, %.0f s" % (events, sessions, quits, finished, virtual_ms / 3.6e6, elapsed))
    print("soak: crashes %d, leaks %d, other sanitizer reports %d" % (crashes, leaks, reports))
    print("soak: screens reached: " + ", ".join(name for name in SCREENS if name in seen))
    print("soak: scripts run: " + ", ".join(sorted(scripts)))
    missing = [name for name in SCREENS if name not in seen]
    if missing:
        print("soak: screens not reached: " + ", ".join(missing))
    for message, count in sorted(errors.items(), key=lambda item: -item[1])[:10]:
        print("soak: the engine reported, in %d sessions: %s" % (count, message))
    return 1 if crashes or leaks or reports else 0


if __name__ == "__main__":
    sys.exit(main())
