#!/usr/bin/env python3
"""The town walk-through: plays the town in a real window as a player would, through the xplay tool (a
private virtual X server, real mouse and keys), and takes the pictures of docs/town/.

    python3 tests/xplay/town_walk.py OUTDIR [--landscape] [--game build/tumblestack] [--xplay PATH/xplay]

It walks from a fresh save: a joystick drag from the spawn into the play building, "Tap to walk" switched on
in the settings, the first drop started from the PLAY plate, then the whole tutorial (mountains, office with
its four plates, upgrades shop with its two, hospital, barber's) and last a drop started from the PLAY plate
again, walked with the joystick ("Tap to walk" off again) through the door and onto the plate. Between
buildings it walks the street with taps; doorways and exits are walked into.

Walking by dead reckoning adds up small errors over long street legs, so this drives xplay step by step
through a pipe and aims every tap from where the game says the avatar is: the game logs each tap-to-walk
goal with the avatar's position ("Tap to walk: from (x, z) to (x, z)"), each doorway ("Town: into the ...",
"Town: out in the street at (x, z)"), each plate ("Town: on the ... plate") and each tutorial stage. A step
whose log line does not come is tried again from the new position, and the walk stops with an error when it
still does not. Every step sent is also written to OUTDIR/town-walk.xplay (with the waits it took), the
record of the run, and OUTDIR/walk.log holds the game's own lines of the walk.

Positions are the town's table (content/TownPlaces.cpp). The camera model is the walker's: above and behind
the avatar along (0, 12, -6) in portrait, (0, 9, -4.5) in landscape, looking at it, 71 / 61 degrees of
vertical field of view. The HUD's places (gear, settings rows, NEXT, the advert's close) are looked up
relative to the window size.
"""
import argparse
import errno
import math
import os
import re
import subprocess
import sys
import time

DOORS = {  # the door's x and the building's front z (content/TownPlaces.cpp: position.z - size.z / 2)
    "office": (-22.0, 6.0), "shop": (-11.0, 11.0), "play": (0.0, 14.0), "barbers": (11.0, 11.5),
    "hospital": (22.0, 6.0)}
SIGNS = {"office": "OFFICE", "shop": "UPGRADES SHOP", "play": "PLAY", "barbers": "CUSTOMIZE",
         "hospital": "HOSPITAL"}
PLATES = {  # in the room of each
    "play": (2.5, 6.0), "mountains": (-2.5, 6.0), "hire": (-4.5, 6.0), "stats": (-1.5, 7.0),
    "achievements": (1.5, 7.0), "leaderboard": (4.5, 6.0), "upgrades": (-2.5, 6.0), "enhancements": (2.5, 6.0),
    "hospital": (0.0, 6.0), "customise": (0.0, 6.0)}
LABELS = {"customise": "CUSTOMISE"}
ROOM_SPAWN = (0.0, 1.0)
TOWN_SPAWN = (0.0, 1.0)
ROOM_EXIT = (0.0, -1.5)   # on the exit's mat, inside its doorway
STREET_Z = 4.0            # the street in front of the buildings
DOOR_STAND = 1.5          # where a walk through a door starts: this far in front of the building, clear of
                          # the doorway's volume
SPEED = 4.86              # the walker's speed
TAP = re.compile(r"Tap to walk: from \((-?[\d.]+), (-?[\d.]+)\) to \((-?[\d.]+), (-?[\d.]+)\)")
OUT_AT = re.compile(r"Town: out in the street at \((-?[\d.]+), (-?[\d.]+)\)")


class WalkError(Exception):
    pass


class Session:
    """One xplay run fed step by step, with the game's log to read back."""

    def __init__(self, out, game, xplay, size):
        self.out = out
        self.w, self.h = size
        os.makedirs(out, exist_ok=True)
        self.fifo = os.path.join(out, "steps.fifo")
        if os.path.exists(self.fifo):
            os.remove(self.fifo)
        os.mkfifo(self.fifo)
        self.logpath = os.path.join(out, "data", "tumblestack.log")
        if os.path.exists(self.logpath):
            raise WalkError("%s holds a save already: the walk starts from a fresh one" % out)
        env = dict(os.environ, XPLAY_GAME=game)
        self.xplay_out_path = os.path.join(out, "xplay.out")
        self.xplay_out = open(self.xplay_out_path, "w")
        try:
            self.proc = subprocess.Popen([xplay, self.fifo, out], env=env, stdout=self.xplay_out,
                                         stderr=subprocess.STDOUT)
        except OSError as e:
            raise WalkError("could not run xplay (%s): %s" % (xplay, e.strerror))
        self.pipe = self.open_steps()
        self.record = open(os.path.join(out, "town-walk.xplay"), "w")
        self.record.write("# Recorded by tests/xplay/town_walk.py: the steps of one walk-through, as sent.\n")
        self.last = time.monotonic()
        self.logpos = 0
        self.shots = 0

    def xplay_said(self):
        """The last lines xplay (and the game under it) wrote, for an error message."""
        self.xplay_out.flush()
        with open(self.xplay_out_path, errors="replace") as f:
            lines = [line.rstrip() for line in f if line.strip()]
        return "\n  ".join(lines[-5:]) if lines else "(nothing)"

    def ended(self, what):
        return WalkError("xplay ended (exit %s) %s; it said:\n  %s" % (self.proc.returncode, what, self.xplay_said()))

    def open_steps(self, timeout=120):
        """The pipe to xplay, open for writing. xplay opens it to read once the game's window is up; a plain open
        would wait for that forever when xplay fails first, so the open is tried without waiting until xplay
        reads, ends or runs out of time."""
        end = time.monotonic() + timeout
        while True:
            try:
                fd = os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK)
                break
            except OSError as e:
                if e.errno != errno.ENXIO:   # ENXIO: nobody reads it yet
                    raise
            if self.proc.poll() is not None:
                raise self.ended("before it read a step")
            if time.monotonic() > end:
                self.proc.terminate()
                self.proc.wait(timeout=30)
                raise WalkError("xplay did not start reading its steps within %d s; it said:\n  %s"
                                % (timeout, self.xplay_said()))
            time.sleep(0.1)
        os.set_blocking(fd, True)   # from here a step waits for room in the pipe rather than being lost
        return os.fdopen(fd, "w")

    # ---- steps ----
    def send(self, line, note=""):
        now = time.monotonic()
        if now - self.last > 0.05:
            self.record.write("sleep %.1f\n" % (now - self.last))
        self.last = now
        self.record.write(line + ("   # " + note if note else "") + "\n")
        try:
            self.pipe.write(line + "\n")
            self.pipe.flush()
        except BrokenPipeError:
            self.proc.wait(timeout=30)
            raise self.ended("while the walk went on")
        print(line + ("   # " + note if note else ""), flush=True)

    def wait(self, seconds):
        time.sleep(seconds)

    def click(self, x, y, note=""):
        self.send("click %d %d" % (round(x), round(y)), note)

    def drag(self, x1, y1, x2, y2, ms, note=""):
        self.send("drag %d %d %d %d %d" % (round(x1), round(y1), round(x2), round(y2), ms), note)
        self.wait(ms / 1000.0 * 1.8 + 0.2)   # xplay's drag runs slower than nominal

    def key(self, name, note=""):
        self.send("key " + name, note)
        self.wait(0.3)

    def size(self, w, h):
        self.send("size %d %d" % (w, h))
        self.w, self.h = w, h
        self.wait(1.5)

    def shot(self, name):
        self.shots += 1
        name = "%02d-%s" % (self.shots, name)
        path = os.path.join(self.out, name + ".png")
        self.send("shot " + name)
        self.until(lambda: os.path.exists(path) and os.path.getsize(path) > 0, 10, "the picture " + name)
        self.wait(0.3)
        return path

    def quit(self):
        self.send("quit")
        self.pipe.close()
        self.proc.wait(timeout=30)
        self.record.close()

    # ---- the game's log ----
    def log_since(self, mark):
        try:
            with open(self.logpath, errors="replace") as f:
                f.seek(mark)
                return f.read()
        except FileNotFoundError:
            return ""

    def mark(self):
        try:
            return os.path.getsize(self.logpath)
        except FileNotFoundError:
            return 0

    def until(self, ready, timeout, what):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.proc.poll() is not None:
                raise self.ended("while waiting for " + what)
            got = ready()
            if got:
                return got
            time.sleep(0.1)
        return None

    def expect(self, mark, pattern, timeout):
        """The first match of pattern in the log after mark, within timeout seconds, or None."""
        rx = re.compile(pattern)
        return self.until(lambda: rx.search(self.log_since(mark)), timeout, pattern)


class Walker:
    """Aims taps and drags from where the avatar is, as the game reports it."""

    def __init__(self, s):
        self.s = s
        self.pos = list(TOWN_SPAWN)

    def camera(self):
        landscape = self.s.w > self.s.h
        hgt = 9.0 if landscape else 12.0
        return (0.0, hgt, -hgt / 2), (61.0 if landscape else 71.0)

    def project(self, x, z):
        offset, fov = self.camera()
        n = math.sqrt(sum(c * c for c in offset))
        f = tuple(-c / n for c in offset)
        up = (-f[0] * f[1], 1.0 - f[1] * f[1], -f[2] * f[1])
        m = math.sqrt(sum(u * u for u in up))
        up = tuple(u / m for u in up)
        cam = (self.pos[0] + offset[0], offset[1], self.pos[1] + offset[2])
        d = (x - cam[0], -cam[1], z - cam[2])
        xc, yc, zc = d[0], sum(a * b for a, b in zip(d, up)), sum(a * b for a, b in zip(d, f))
        focal = (self.s.h / 2) / math.tan(math.radians(fov / 2))
        return self.s.w / 2 + xc / zc * focal, self.s.h / 2 - yc / zc * focal

    def safe(self, px, py):
        """Clear of the HUD's bars and buttons and of the places the tutorial's hint takes."""
        w, h = self.s.w, self.s.h
        if w > h:
            return 0.25 * w <= px <= 0.75 * w and 0.15 * h <= py <= 0.72 * h  # above MENU / PLAY
        return 30 <= px <= w - 30 and 0.32 * h <= py <= 0.7 * h

    def tap_to(self, x, z, note="", tolerance=0.35, tries=6):
        """Walks to (x, z) with taps: legs short enough to stay on the screen's open middle, each aimed
        from the avatar's reported place, until it stands within tolerance."""
        reach = 1.0   # shortened after a tap the game did not take as a walk
        for _ in range(tries * 3):
            if math.hypot(x - self.pos[0], z - self.pos[1]) <= tolerance:
                return
            tx, tz = self.pos[0] + (x - self.pos[0]) * reach, self.pos[1] + (z - self.pos[1]) * reach
            px, py = self.project(tx, tz)
            while not self.safe(px, py):
                tx, tz = self.pos[0] + (tx - self.pos[0]) * 0.6, self.pos[1] + (tz - self.pos[1]) * 0.6
                px, py = self.project(tx, tz)
            reach = 1.0 if self.tap(px, py, note) else reach * 0.6
        raise WalkError("could not walk to (%.1f, %.1f); the avatar is at (%.1f, %.1f)" % (x, z, *self.pos))

    def tap(self, px, py, note=""):
        mark = self.s.mark()
        self.s.click(px, py, note)
        m = self.s.expect(mark, TAP.pattern, 3)
        if not m:
            self.s.wait(0.5)
            return False   # not taken as a walk (a tap on the hint box, a lost click)
        fx, fz, tx, tz = (float(v) for v in m.groups())
        if math.hypot(fx - self.pos[0], fz - self.pos[1]) > 0.3:
            print("  (the avatar was at (%.1f, %.1f), not (%.1f, %.1f))" % (fx, fz, *self.pos), flush=True)
        self.s.wait(math.hypot(tx - fx, tz - fz) / SPEED + 0.9)
        # Where it really stopped is where the next tap says it starts from; until then, the goal.
        self.pos = [tx, tz]
        return True

    def expect_into(self, mark, door, timeout):
        return self.s.expect(mark, r"Town: into the %s\b" % re.escape(SIGNS[door]), timeout)

    def enter(self, door):
        x, front = DOORS[door]
        if self.pos[1] > STREET_Z + 0.5 and abs(self.pos[0] - x) > 1.0:
            self.tap_to(self.pos[0], STREET_Z, "down to the street")
        if abs(self.pos[0] - x) > 1.0:
            self.tap_to(x, STREET_Z, "along the street to the %s" % door)
        self.tap_to(x, front - DOOR_STAND, "before the %s's door" % door, tolerance=0.25)
        for attempt in range(3):
            mark = self.s.mark()
            cx, cy = self.project(*self.pos)
            self.s.drag(cx, cy, cx, cy - 0.2 * self.s.h, 300, "a drag up from the avatar steers it in")
            if self.expect_into(mark, door, 3):
                self.s.wait(1.2)
                self.pos = list(ROOM_SPAWN)
                return
            self.pos[1] += 0.5   # it went part of the way at least
            self.tap_to(x, front - DOOR_STAND, "before the %s's door again" % door, tolerance=0.25)
        raise WalkError("could not walk into the %s" % door)

    def leave(self, door):
        for attempt in range(3):
            mark = self.s.mark()
            self.tap_to(*ROOM_EXIT, note="onto the exit's mat")
            m = self.s.expect(mark, OUT_AT.pattern, 3)
            if not m:
                cx, cy = self.project(*self.pos)
                self.s.drag(cx, cy, cx, cy + 0.15 * self.s.h, 300, "a drag down steers it out")
                m = self.s.expect(mark, OUT_AT.pattern, 3)
            if m:
                self.s.wait(1.2)
                self.pos = [float(m.group(1)), float(m.group(2))]
                return
        raise WalkError("could not leave the %s" % door)

    def plate(self, name, close=True):
        label = LABELS.get(name, name.upper())
        mark = self.s.mark()
        self.tap_to(*PLATES[name], note="onto the %s plate" % label)
        if not self.s.expect(mark, r"Town: on the %s plate" % label, 2):
            raise WalkError("the %s plate did not open" % label)
        self.s.wait(1.0)
        path = self.s.shot("plate-" + name)
        if close:
            self.s.key("Escape", "close the dialog")
            self.s.wait(0.5)
        return path


def hud(s, name):
    """Window pixels of the HUD's buttons in the 540x960 and 960x540 layouts, from the corner or middle each
    is anchored to."""
    w, h = s.w, s.h
    portrait = {"tap-to-walk": (w / 2 + 134, h / 2 - 14), "settings-back": (w / 2, h / 2 + 222),
                "next": (w / 2 + 110, h - 103)}
    landscape = {"tap-to-walk": (w / 2 + 125, h / 2 - 12), "settings-back": (w / 2, h / 2 + 206),
                 "next": (w / 2 + 110, h - 80)}
    places = dict(landscape if w > h else portrait, **{
        "gear": (w - 47, 43), "launch": (w / 2, h * 0.44), "advert-close": (w - 45, 45),
        "joystick": (w / 2, h * 0.62) if h > w else (w * 0.75, h * 0.5)})
    return places[name]


def close_advert(s, mark, picture=None):
    """Closes the sponsor's card when one came up since mark (after NEXT, before a game), once its countdown
    lets it go."""
    if not s.expect(mark, r"Interstitial opened", 3):
        return
    s.wait(6)
    if picture:
        s.shot(picture)
    for attempt in range(5):
        s.click(*hud(s, "advert-close"), note="close the advert")
        if s.expect(mark, r"Interstitial closed", 3):
            s.wait(1.0)
            return
    raise WalkError("the advert did not close")


def start_drop(s, wk, picture):
    """Onto the PLAY plate of the play building, and the crew launched."""
    mark = s.mark()
    wk.tap_to(*PLATES["play"], note="onto the PLAY plate")
    if not s.expect(mark, r"Town: on the PLAY plate", 2):
        raise WalkError("the PLAY plate did not start a game")
    return launch(s, mark, picture)


def launch(s, mark, picture):
    """The game started from the plate since mark: past the sponsor's card, a tap launches the crew."""
    close_advert(s, mark)
    s.wait(2)
    s.shot(picture)
    mark = s.mark()
    s.click(*hud(s, "launch"), note="launch the crew")
    if not s.expect(mark, r"SendProgressionEvent: start", 5):
        raise WalkError("the crew was not launched")
    return mark


def switch_tap_to_walk(s, picture=None):
    s.click(*hud(s, "gear"), note="the gear")
    s.wait(1.0)
    s.click(*hud(s, "tap-to-walk"), note="Tap to walk")
    s.wait(0.5)
    if picture:
        s.shot(picture)
    s.click(*hud(s, "settings-back"), note="Back")
    s.wait(1.0)


def walk(args):
    size = (960, 540) if args.landscape else (540, 960)
    s = Session(args.out, args.game, args.xplay, size)
    if args.landscape:
        s.size(*size)
    wk = Walker(s)
    try:
        s.wait(3)
        s.shot("town")
        if not args.landscape:
            s.size(960, 540)
            s.shot("town-landscape")
            s.size(540, 960)

        # The first walk is the joystick's: drag up from the middle of the lower screen, into the play building.
        for attempt in range(3):
            mark = s.mark()
            jx, jy = hud(s, "joystick")
            s.drag(jx, jy, jx, max(jy - 300, 60), 1500, "the joystick: up the path into the play building")
            if wk.expect_into(mark, "play", 4):
                break
        else:
            raise WalkError("the joystick walk did not reach the play building")
        s.wait(1.5)
        wk.pos = list(ROOM_SPAWN)
        s.shot("play-building")

        switch_tap_to_walk(s, "settings-tap-to-walk")

        # The first drop, from the PLAY plate.
        mark = start_drop(s, wk, "first-launch")
        s.wait(6)
        s.shot("first-drop")
        if not s.expect(mark, r"SendProgressionEvent: complete", 90):
            raise WalkError("the first drop did not end")
        s.wait(5)
        s.shot("first-round-over")
        for attempt in range(6):
            mark = s.mark()
            nx, ny = hud(s, "next")
            s.click(nx, ny + (0, 16, -16)[attempt % 3], note="NEXT")
            if s.expect(mark, r"NextRound", 4):
                break
            s.wait(3)
        else:
            raise WalkError("NEXT did not start the next round")
        close_advert(s, mark, "advert")
        s.wait(1.5)
        wk.pos = list(ROOM_SPAWN)   # back in the play building, at its spawn point

        # The tutorial from here: mountains, office, upgrades shop, hospital, barber's.
        s.shot("play-building-after-the-drop")
        wk.plate("mountains")
        wk.leave("play")
        s.shot("out-of-the-play-building")
        wk.enter("office")
        s.shot("office")
        for p in ("hire", "stats", "achievements", "leaderboard"):
            wk.plate(p)
        wk.leave("office")
        wk.enter("shop")
        s.shot("shop")
        if not args.landscape:
            s.size(960, 540)
            s.shot("shop-landscape")
            s.size(540, 960)
        for p in ("upgrades", "enhancements"):
            wk.plate(p)
        wk.leave("shop")
        s.shot("town-hospital-goal")
        wk.enter("hospital")
        s.shot("hospital")
        wk.plate("hospital")
        wk.leave("hospital")
        wk.enter("barbers")
        s.shot("barbers")
        wk.plate("customise")
        s.shot("barbers-after-customise")
        wk.leave("barbers")
        s.shot("town-tutorial-done")

        # Last, a drop started from the play building's plate, walked with the joystick again: to the door
        # with taps, "Tap to walk" off, a drag up through the door and one towards the plate (a walk across
        # the plate starts the game, so it may overshoot).
        x, front = DOORS["play"]
        wk.tap_to(wk.pos[0], STREET_Z, "down to the street")
        wk.tap_to(x, STREET_Z, "along the street to the play building")
        wk.tap_to(x, front - DOOR_STAND, "before the play building's door", tolerance=0.25)
        switch_tap_to_walk(s)
        mark = s.mark()
        jx, jy = hud(s, "joystick")
        s.drag(jx, jy, jx, jy - 200, 500, "the joystick: up through the door")
        if not wk.expect_into(mark, "play", 4):
            raise WalkError("the joystick walk did not go through the play building's door")
        s.wait(1.5)
        wk.pos = list(ROOM_SPAWN)
        mark = s.mark()
        dx, dz = PLATES["play"][0] - wk.pos[0], PLATES["play"][1] - wk.pos[1]
        n = math.hypot(dx, dz)
        s.drag(jx, jy, jx + 200 * dx / n, jy - 200 * dz / n, 1000,
               "the joystick: onto the PLAY plate")
        if not s.expect(mark, r"Town: on the PLAY plate", 4):
            raise WalkError("the joystick walk did not reach the PLAY plate")
        launch(s, mark, "launch")
        s.wait(5)
        s.shot("drop")
    finally:
        if s.proc.poll() is None:
            s.quit()
    log = s.log_since(0)
    # The walk as the game saw it: every doorway, plate and tutorial stage, in order.
    with open(os.path.join(args.out, "walk.log"), "w") as f:
        f.writelines(line + "\n" for line in log.splitlines()
                     if re.search(r"Town: |Tutorial: |SendProgressionEvent", line))
    print("tutorial stages done: " + " ".join(re.findall(r"Tutorial: stage (\d+) done", log)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("out")
    ap.add_argument("--landscape", action="store_true", help="walk it in a 960x540 window")
    ap.add_argument("--game", default="build/tumblestack")
    ap.add_argument("--xplay", default=os.environ.get("XPLAY", "xplay"), help="the xplay tool")
    args = ap.parse_args()
    try:
        walk(args)
    except WalkError as e:
        print("town walk: " + str(e), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
