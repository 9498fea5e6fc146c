#!/usr/bin/env python3
"""Whole-process figures of ZELMARO through a pseudo-terminal, each beside a floor measured in the
same run, then the in-process Google Benchmark cases; prints one table.

usage: run_bench.py BUILD_DIR [--runs N] [--readme FILE] [--quick] [--hand-overs]
"""
import argparse
import datetime
import fcntl
import json
import os
import platform as host
import re
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROWS, COLS = 25, 80
MENU = "Graph your progress"
# Each main-menu choice: its key, a text of its first screen, the key that leaves it (X: a lone Esc
# counts only after ESCDELAY), the floor of its hand-over and the target ratio to that floor.
CHOICES = [
    (b"r", "DAILY DATA OF BOB", b"x", "hand-over floor", 1.5),
    (b"c", "zmTally CALORIE COUNTER", b"x", "hand-over floor", 1.5),
    (b"f", "FILE MANAGEMENT", b"x", "hand-over floor", 1.5),
    (b"g", "SELECT GRAPHICS PLOT", b"x", "hand-over floor", 1.3),
    (b"t", "zmFoods FOOD TABLE EDITOR", b"x", "curses", 1.5),
    (b"u", "UTILITIES", b"x", "curses", 1.5),
]
# The accepted date stays on the screen this long before the file check, as the system shows it.
DATE_SHOWN = 0.25
PROGRAM = {b"r": "zmrecs", b"c": "zmtally", b"f": "zmrecs", b"g": "zelplot", b"t": "zmfoods", b"u": "zelplot"}
HANDOFF = b"BOB\r\n 11 \r\nCGA Color\r\n03/14/95\r\nNONE\r\n\r\n3.03c\r\n3\r\n"
# The keypad is in application mode (the programs send smkx), so Down comes as an xterm sends it then.
DOWN = b"\x1bOB"
CSI = re.compile(rb"\x1b(\[[0-9;?<>=]*[ -/]*[@-~]|[()][0-9A-Za-z]|[=>78]|P.*?\x1b\\|_.*?\x1b\\|\].*?(\x07|\x1b\\))", re.S)
# Answers of an xterm without graphics to the questions a program may ask.
ANSWERS = [
    (b"\x1b[c", b"\x1b[?62;22c"), (b"\x1b[0c", b"\x1b[?62;22c"),
    (b"\x1b[6n", b"\x1b[1;1R"), (b"\x1b[16t", b"\x1b[6;16;8t"), (b"\x1b[14t", b"\x1b[4;400;640t"),
]


class Terminal:
    """One program on its own pseudo-terminal of 25 x 80, started by posix_spawn."""

    def __init__(self, argv, cwd, env):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLS, 640, 400))
        self.slave_name = os.ttyname(slave)
        self.slave = slave  # kept open: it tells how much typed input is still unread
        os.set_blocking(self.master, False)
        actions = [(os.POSIX_SPAWN_OPEN, 0, self.slave_name, os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        here = os.getcwd()
        os.chdir(cwd)
        try:
            self.t0 = time.perf_counter()
            self.pid = os.posix_spawn(argv[0], argv, env, file_actions=actions, setsid=True)
        finally:
            os.chdir(here)
        self.total = 0
        self.pending = b""

    def _answer(self, data):
        self.pending = (self.pending + data)[-64:]
        for ask, reply in ANSWERS:
            if ask in self.pending:
                os.write(self.master, reply)
                self.pending = self.pending.replace(ask, b"")

    def collect(self, marker=None, quiet=0.15, timeout=20.0, feed=b""):
        """Reads until the marker has shown (in the text with escapes removed) and the output has
        then been quiet for `quiet` seconds. Returns (bytes, time of the last byte, text)."""
        out = bytearray()
        last = None
        seen = marker is None
        start = time.perf_counter()
        while True:
            now = time.perf_counter()
            if now - start > timeout:
                return bytes(out), last, None
            if seen and last is not None and now - last >= quiet:
                return bytes(out), last, CSI.sub(b"", bytes(out))
            wlist = [self.master] if feed else []
            r, w, _ = select.select([self.master], wlist, [], 0.01)
            if w and feed:
                try:
                    n = os.write(self.master, feed[:4096])
                    feed = feed[n:]
                except BlockingIOError:
                    pass
            if r:
                try:
                    data = os.read(self.master, 65536)
                except (BlockingIOError, OSError):
                    data = b""
                if data:
                    last = time.perf_counter()
                    out += data
                    self.total += len(data)
                    self._answer(data)
                    if not seen and marker.encode() in CSI.sub(b"", bytes(out)).replace(b"\r\n", b""):
                        seen = True

    def send(self, data):
        t = time.perf_counter()
        os.write(self.master, data)
        return t

    def unread_input(self):
        return struct.unpack("i", fcntl.ioctl(self.slave, termios.FIONREAD, b"\0\0\0\0"))[0]

    def peak_rss_kb(self):
        with open(f"/proc/{self.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return 0

    def end(self):
        try:
            os.kill(self.pid, signal.SIGTERM)
            for _ in range(100):
                done, _ = os.waitpid(self.pid, os.WNOHANG)
                if done:
                    break
                time.sleep(0.01)
            else:
                os.kill(self.pid, signal.SIGKILL)
                os.waitpid(self.pid, 0)
        except (ProcessLookupError, ChildProcessError):
            pass
        os.close(self.master)
        os.close(self.slave)


def env_for(mouse):
    env = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8",
           "HOME": os.environ.get("HOME", "/tmp"), "ESCDELAY": "25"}
    if not mouse:
        env["ZELMARO_MOUSE"] = "0"
    return env


def median(xs):
    xs = [x for x in xs if x is not None]
    return statistics.median(xs) if xs else None


class Bench:
    def __init__(self, build, runs, quick, hand_overs_only=False):
        self.build = os.path.abspath(build)
        self.runs = runs
        self.quick = quick
        self.hand_overs_only = hand_overs_only
        self.tmp = tempfile.mkdtemp(prefix="zelbench-")
        # The programs run from a directory of their own, so only these siblings can be started.
        self.bin = os.path.join(self.tmp, "bin")
        os.mkdir(self.bin)
        self.programs = ["zelmaro", "zelplot", "zmrecs", "zmtally", "zmfoods"]
        for p in self.programs:
            shutil.copy2(os.path.join(self.build, p), self.bin)
        # For the terminal bytes: zelmaro without the calorie counter, so C opens the file-not-found window.
        self.bin_alone = os.path.join(self.tmp, "bin_alone")
        os.mkdir(self.bin_alone)
        shutil.copy2(os.path.join(self.build, "zelmaro"), self.bin_alone)
        self.rows = []

    def tool(self, name):
        return os.path.join(self.build, "bench", name)

    def data_dir(self, records):
        d = os.path.join(self.tmp, f"data{records}")
        if not os.path.isdir(d):
            os.mkdir(d)
            subprocess.run([self.tool("zel_bench_data"), d, "BOB", str(records)], check=True)
        with open(os.path.join(d, "TEMP1.DAT"), "wb") as f:
            f.write(HANDOFF)
        return d

    def file_size(self, records):
        return os.path.getsize(os.path.join(self.data_dir(records), "BOB.ZMR"))

    def row(self, figure, value, unit, floor, target_ratio=None, limit=None, note=""):
        ratio = value / floor if value is not None and floor else None
        if limit is not None:
            met = value is not None and value <= limit
        elif target_ratio is not None:
            met = ratio is not None and ratio <= target_ratio
        else:
            met = None
        self.rows.append((figure, value, unit, floor, ratio, target_ratio, limit, met, note))

    # ---- the floors

    def ncurses_floor_once(self):
        t = Terminal([self.tool("zel_ncurses_floor")], self.tmp, env_for(False))
        _, last, text = t.collect("Graph your progress")
        got = (last - t.t0, t.peak_rss_kb()) if text is not None else (None, None)
        t.end()
        return got

    # ---- whole-process figures

    def spawn_time(self, argv, cwd):
        """Spawn to exit of a program with no terminal (the safe-copy floor)."""
        t = time.perf_counter()
        subprocess.run(argv, cwd=cwd, check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        return time.perf_counter() - t

    def screen_time(self, argv, cwd, marker):
        t = Terminal(argv, cwd, env_for(False))
        _, last, text = t.collect(marker)
        got = last - t.t0 if text is not None else None
        t.end()
        return got

    def memory_floor_kb(self, data_file):
        p = subprocess.Popen([self.tool("zel_memory_floor"), data_file], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE)
        p.stdout.readline()
        with open(f"/proc/{p.pid}/status") as f:
            kb = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
        p.communicate(b"x")
        return kb

    def choice_round_trip(self, d, key, marker, leave, figures):
        """zelmaro's first screen, the hand-over to the choice's screen, and the way back to the menu."""
        t = Terminal([os.path.join(self.bin, "zelmaro")], d, env_for(False))
        try:
            _, last, text = t.collect(MENU)
            if text is None:
                return
            figures["first"].append(last - t.t0)
            figures["rss zelmaro"].append(t.peak_rss_kb())
            sent = t.send(key)
            _, last, text = t.collect(marker, quiet=0.3)
            if text is None:
                return
            figures[key, "there"].append(last - sent)
            figures[key, "rss"].append(t.peak_rss_kb())
            sent = t.send(leave)
            _, last, text = t.collect(MENU, quiet=0.3)
            if text is not None:
                figures[key, "back"].append(last - sent)
        finally:
            t.end()

    def sign_in(self, d, figures):
        """A fresh start up to the date: from the date accepted to the menu (the file check)."""
        os.remove(os.path.join(d, "TEMP1.DAT"))
        t = Terminal([os.path.join(self.bin, "zelmaro")], d, env_for(False))
        try:
            steps = [("press any key", b"x"), ("Your First Name", b"bob\r"), ("Welcome back", b"x"),
                     ("Today's Date", b"\x1b[1;5F03/14/95")]
            for marker, keys in steps:
                if t.collect(marker, quiet=0.15)[2] is None:
                    return
                t.send(keys)
            t.collect(quiet=0.15)
            sent = t.send(b"\r")
            _, last, text = t.collect(MENU, quiet=0.3)
            if text is not None:
                figures["sign-in"].append(last - sent - DATE_SHOWN)
                figures["rss signed in"].append(t.peak_rss_kb())
        finally:
            t.end()

    def zmrecs_save(self, d, figures):
        """A weight changed on the zmrecs list's last day: from X on the list to the menu again."""
        t = Terminal([os.path.join(self.bin, "zelmaro")], d, env_for(False))
        try:
            steps = [(MENU, b"r"), ("DAILY DATA OF BOB", b"e"), ("Daily data for", b"\r"),
                     (None, b"\x1b[1;5F17%d.%d\r" % (len(figures["save"]) % 10, len(figures["save"]) % 7)),
                     (None, b"x")]
            for marker, keys in steps:
                if t.collect(marker, quiet=0.3)[2] is None:
                    return
                t.send(keys)
            if t.collect("DAILY DATA OF BOB", quiet=0.3)[2] is None:
                return
            sent = t.send(b"x")
            _, last, text = t.collect(MENU, quiet=0.3)
            if text is not None:
                figures["save"].append(last - sent)
        finally:
            t.end()

    def whole_process(self, records, runs):
        """Every figure of one file size, each run beside a run of every floor, so both meet the same
        load."""
        d = self.data_dir(records)
        data = os.path.join(d, "BOB.ZMR")
        figures = {}
        for k in ["curses", "hand-over floor", "safe copy", "first", "rss zelmaro", "sign-in", "rss signed in",
                  "save", "memory floor"] + [(c, w) for c, *_ in CHOICES for w in ("there", "back", "rss")]:
            figures[k] = []
        for _ in range(runs):
            figures["curses"].append(self.screen_time([self.tool("zel_ncurses_floor")], self.tmp, MENU))
            figures["hand-over floor"].append(self.screen_time([self.tool("zel_hand_over_floor"), data], d, MENU))
            figures["safe copy"].append(self.spawn_time([self.tool("zel_safe_copy_floor"), data, "FLOOR.COPY"], d))
            figures["memory floor"].append(self.memory_floor_kb(data))
            for key, marker, leave, _, _ in CHOICES:
                self.data_dir(records)
                self.choice_round_trip(d, key, marker, leave, figures)
            self.data_dir(records)
            self.sign_in(d, figures)
            self.data_dir(records)
            self.zmrecs_save(d, figures)
        return {k: median(v) for k, v in figures.items()}

    def terminal_bytes(self):
        """Bytes of the full first screen, one light-bar move, a window opening and its closing."""
        got = {"full_backdrop": [], "light_bar_move": [], "window_open": [], "window_close": []}
        d = self.data_dir(3650)
        for _ in range(self.runs):
            self.data_dir(3650)
            t = Terminal([os.path.join(self.bin_alone, "zelmaro")], d, env_for(False))
            out, _, text = t.collect("Graph your progress")
            if text is None:
                t.end()
                continue
            got["full_backdrop"].append(len(out))
            t.send(DOWN)
            out, _, _ = t.collect(quiet=0.3)
            got["light_bar_move"].append(len(out))
            t.send(b"c")  # its program is not there: the file-not-found window
            out, _, text = t.collect("File not Found", quiet=0.5)
            got["window_open"].append(len(out) if text is not None else None)
            t.send(b" ")
            out, _, _ = t.collect(quiet=0.5)
            got["window_close"].append(len(out))
            t.end()
        return {k: median(v) for k, v in got.items()}

    def byte_floors(self):
        out = subprocess.run([self.tool("zel_byte_floor")], check=True, capture_output=True, text=True).stdout
        return {k: int(v) for k, v in (line.split() for line in out.splitlines())}

    def held_keys(self, count=10000, cap=20.0, sample=50):
        """count queued Down keys on the main menu with the mouse on: the time until the last answer.
        When they are not answered within cap, a run of `sample` keys is timed whole and scaled."""
        def run(n, limit):
            d = self.data_dir(3650)
            t = Terminal([os.path.join(self.bin, "zelmaro")], d, env_for(True))
            _, _, text = t.collect("Graph your progress")
            if text is None:
                t.end()
                return None
            sent = time.perf_counter()
            _, last, _ = t.collect(quiet=0.5, timeout=limit, feed=DOWN * n)
            finished = last is not None and time.perf_counter() - sent < limit
            t.end()
            return last - sent if finished else None
        whole = run(count, cap)
        if whole is not None:
            return whole, ""
        part = run(sample, cap)
        if part is None:
            return None, f"not even {sample} keys answered within {cap:.0f} s"
        return part * count / sample, f"not done within {cap:.0f} s; {sample} keys took {part:.2f} s, scaled"

    # ---- floors and in-process figures that need files

    def awk_floor(self, records):
        d = self.data_dir(records)
        prog = ('BEGIN{OFS="\\t";ORS="\\r\\n"} NR==1{print "Date","Weight","SumExCals","SumCals","SumPro",'
                '"SumCrb","SumFat","SumChl","SumNa","SumPot","SumFib","";next} '
                '{d=$2; n=length(d); if (substr(d,n-1)+0<=31) d=substr(d,n-4) "/" substr(d,1,2); '
                'print d,$3,$6,$7,$8,$9,$10,$11,$12,$13,$14,""}')
        sep = "[\001\003\004\024\376\177\200\201\234\235\340\341\342\002]"
        times = []
        for _ in range(self.runs):
            with open(os.path.join(d, "awk.tdf"), "wb") as out:
                t = time.perf_counter()
                subprocess.run(["awk", "-F", sep, prog, os.path.join(d, "BOB.ZMR")], stdout=out, check=True,
                               env={"LC_ALL": "C", "PATH": "/usr/bin:/bin"})
                times.append(time.perf_counter() - t)
        return median(times)

    def google_benchmarks(self):
        reps = 1 if self.quick else 5
        out = subprocess.run([os.path.join(self.build, "zel_bench"), "--benchmark_format=json",
                              f"--benchmark_repetitions={reps}", "--benchmark_report_aggregates_only=false"],
                             check=True, capture_output=True, text=True, cwd=self.tmp).stdout
        runs, self.counters, self.labels = {}, {}, {}
        for b in json.loads(out)["benchmarks"]:
            if b.get("run_type") == "iteration":
                scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
                runs.setdefault(b["run_name"], []).append(b["real_time"] * scale)
                if "bytes" in b:
                    self.counters[b["run_name"]] = b["bytes"]
                if "peak_growth_kB" in b:
                    self.counters[b["run_name"] + ":peak"] = max(self.counters.get(b["run_name"] + ":peak", 0),
                                                                b["peak_growth_kB"])
                if b.get("label"):
                    self.labels[b["run_name"]] = b["label"]
        return {k: median(v) for k, v in runs.items()}

    # ---- the table

    def run(self):
        mb = 1024 * 1024
        floor_rss = self.ncurses_floor_once()[1]
        sizes = [3650, 36500] if self.quick else [3650, 36500, 365000]
        for n in sizes:
            # The largest file costs seconds a run: fewer runs there.
            runs = self.runs if n < 365000 else max(3, self.runs // 3)
            f = self.whole_process(n, runs)
            size = self.file_size(n)
            tag = f"{n} records" + ("" if runs == self.runs else f", median of {runs} runs")
            self.row(f"floor: curses screen, {tag}", f["curses"], "s", None)
            self.row(f"floor: hand-over (curses screen, read, delimiters, days, weights), {tag}",
                     f["hand-over floor"], "s", None)
            self.row(f"floor: safe copy (read, write, fsync, rename, fsync folder), {tag}", f["safe copy"], "s", None)
            self.row(f"first screen of zelmaro (exec to main menu), {tag}", f["first"], "s", f["curses"], 1.5)
            for key, _, _, floor, target in CHOICES:
                c = key.decode().upper()
                # Every size has its targets, the largest file too.
                self.row(f"{c} -> {PROGRAM[key]} first screen, {tag}", f[key, "there"], "s", f[floor],
                         target, note=f"floor: {floor}")
                self.row(f"back from {c} -> zelmaro menu, {tag}", f[key, "back"], "s", f["curses"],
                         1.5, note="floor: curses screen")
            self.row(f"sign-in, date accepted -> menu (file check), {tag}", f["sign-in"], "s", f["safe copy"],
                     1.5, note="floor: safe copy")
            self.row(f"zmrecs save of one changed day, X -> zelmaro menu, {tag}", f["save"], "s",
                     f["safe copy"] + f["curses"] if f["safe copy"] and f["curses"] else None,
                     1.5, note="floor: safe copy + curses screen")
            limit = 2 * size + 8 * mb
            mem = f["memory floor"] * 1024
            self.row(f"peak resident zelmaro after sign-in, {tag} ({size / mb:.1f} MB file)",
                     f["rss signed in"] and f["rss signed in"] * 1024, "B", mem, limit=limit,
                     note="floor: a program that reads the file")
            self.row(f"peak resident zelmaro on a return start, {tag}", f["rss zelmaro"] and f["rss zelmaro"] * 1024,
                     "B", mem, limit=limit)
            for key in (b"r", b"c", b"g", b"t"):
                self.row(f"peak resident {PROGRAM[key]} at its first screen, {tag}",
                         f[key, "rss"] and f[key, "rss"] * 1024, "B", mem, limit=limit)
        self.row("peak resident of the curses floor program", floor_rss * 1024, "B", None,
                 note="for comparison")
        if self.hand_overs_only:
            return

        floors = self.byte_floors()
        got = self.terminal_bytes()
        for k, label in [("light_bar_move", "bytes for a light-bar move (main menu, Down)"),
                         ("window_open", "bytes for a window opening (file not found)"),
                         ("window_close", "bytes for that window closing"),
                         ("full_backdrop", "bytes for the full first screen (backdrop, menu)")]:
            self.row(label, got[k], "B", floors[k], 1.5)

        held, note = self.held_keys()
        self.row("10,000 queued Down keys on the main menu, mouse on", held, "s", None, limit=1.0, note=note)

        g = self.google_benchmarks()
        for name, label, target in [("BM_ReadRecordsOneAtATime", "reading the records one at a time", 1.5),
                                    ("BM_ReadAllRecords", "reading all records into one table", None),
                                    ("BM_PlotSeriesFromHistory", "reading and building the series", 1.5),
                                    ("BM_DailyListFromHistory", "reading the records and their trend for the zmrecs list", 1.5)]:
            base = g.get(f"{name}/3650")
            for n in (3650, 36500, 100000):
                v = g.get(f"{name}/{n}")
                # Per record against per record at 3,650: at most 1.5 allows for the caches.
                per = (v / n) / (base / 3650) if v and base else None
                met = None if target is None else per is not None and per <= target
                note = "floor: 3,650 scaled" + ("" if target else "; no program reads this way, for reference")
                self.rows.append((f"{label}, {n} records (in-process)", v, "s", base and base * n / 3650, per,
                                  target, None, met, note))
        awk = self.awk_floor(1000000)
        exp = g.get("BM_AsciiExport/1000000/iterations:1")
        self.row("export of 1,000,000 records (in-process, safe write)", exp, "s", awk, 1 / 3,
                 note="floor: awk -F doing the split and date rewrite; at least 3 times faster")
        health = "BM_AppleHealthExport/1000000"
        peak = self.counters.get(health + ":peak")
        self.row("Apple Health export of 1,000,000 records read for its weights (in-process)", g.get(health), "s",
                 g.get("BM_AppleHealthExportFloor/1000000"),
                 note="floor: the same records made and scanned for each '<'" +
                      (f"; peak memory grew {peak:.0f} kB over 163 MB of XML" if peak is not None else ""))
        self.row("text-mode weight chart drawn (in-process)", g.get("BM_TextModeWeightChart"), "s", None,
                 limit=0.005)
        used = {k for k in g if k.startswith(("BM_ReadRecordsOneAtATime/", "BM_ReadAllRecords/",
                                               "BM_PlotSeriesFromHistory/", "BM_DailyListFromHistory/",
                                               "BM_AsciiExport/", "BM_AppleHealthExport"))}
        used.add("BM_TextModeWeightChart")
        draws = {k: v for k, v in g.items() if k.startswith("BM_DrawChart/")}
        presents = {k: v for k, v in g.items() if k.startswith("BM_Present")}
        if draws:
            worst = max(draws, key=draws.get)
            self.row(f"slowest of {len(draws)} chart kinds drawn ({worst}, in-process)", draws[worst], "s", None,
                     limit=0.005)
            for name, t in sorted(presents.items()):
                b = self.counters.get(name)
                self.row(f"slowest chart drawn and presented by {name[len('BM_Present'):]} (in-process, 800 x 500)",
                         draws[worst] + t, "s", None, limit=0.005,
                         note=f"{b:.0f} bytes a picture" if b else "")
            used |= set(draws) | set(presents)
        else:
            self.rows.append(("charts drawn and presented; sixel and kitty bytes", None, "s", None, None, None, None,
                              None, "no chart or presenter benchmarks in this build"))
        for n in (20000, 100000):
            imp = f"BM_FoodCsvImportAndSave/{n}/iterations:1"
            flo = f"BM_FoodTableOpenAndSave/{n}/iterations:1"
            if imp in g:
                self.row(f"food CSV import and save, {n:,} lines (in-process)", g[imp], "s", g.get(flo), 2,
                         note=f"floor: opening and saving a {n:,}-food table")
                used |= {imp, flo}
        keys = {k: v for k, v in g.items() if k.startswith("BM_FoodSearchKeystroke/")}
        if keys:
            worst = max(keys, key=keys.get)
            self.row(f"slowest of {len(keys)} keystrokes of the food search ({self.labels.get(worst, worst)}; "
                     "8,789 database foods + the everyday table + 1,000 own, in-process)", keys[worst], "s", None, limit=0.001)
            used |= set(keys)
        first = next((k for k in g if k.startswith("BM_FoodDatabaseFirstSearch")), None)
        if first:
            held = self.counters.get(first)
            self.row("food database read and indexed at the first search (in-process)", g[first], "s", None,
                     note=(f"{held / 1e6:.1f} MB held" if held else "") + "; for reference")
            used.add(first)
        for name in sorted(set(g) - used):
            self.row(f"{name} (in-process)", g[name], "s", None, note="for reference")
        shutil.rmtree(self.tmp, ignore_errors=True)


def show(v, unit):
    if v is None:
        return "-"
    if unit == "s" and v >= 10:
        return f"{v:.0f} s"
    if unit == "s":
        return f"{v * 1000:.2f} ms" if v >= 1e-3 else f"{v * 1e6:.1f} us"
    if unit == "B" and v >= 1024 * 1024:
        return f"{v / (1024 * 1024):.1f} MB"
    return f"{v:.0f} B" if unit == "B" else f"{v:g}"


def table(bench):
    lines = ["| Figure | Measured | Floor | Ratio | Target | Met |", "|---|---|---|---|---|---|"]
    for figure, value, unit, floor, ratio, target, limit, met, note in bench.rows:
        if limit is not None:
            tgt = f"<= {show(limit, unit)}"
        elif target is not None:
            tgt = f"<= {target:.3g}x"
        else:
            tgt = ""
        mark = "" if met is None else ("yes" if met else "**no**")
        fig = figure + (f" ({note})" if note else "")
        lines.append(f"| {fig} | {show(value, unit)} | {show(floor, unit)} | "
                     f"{'-' if ratio is None else f'{ratio:.2f}'} | {tgt} | {mark} |")
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=9)
    ap.add_argument("--readme")
    ap.add_argument("--quick", action="store_true")
    # Only the programs' starts, hand-overs, saves and sizes: no terminal bytes, held keys or in-process cases.
    ap.add_argument("--hand-overs", action="store_true")
    a = ap.parse_args()
    b = Bench(a.build, a.runs, a.quick, a.hand_overs)
    try:
        b.run()
    finally:
        shutil.rmtree(b.tmp, ignore_errors=True)
    with open("/proc/cpuinfo") as f:
        cpu = next((l.split(":", 1)[1].strip() for l in f if l.startswith("model name")), "?")
    head = (f"Machine: {cpu}, {os.cpu_count()} CPUs, {host.system()} {host.release()}; load average "
            f"{os.getloadavg()[0]:.1f}\nDate: {datetime.datetime.utcnow():%Y-%m-%d %H:%M} UTC; median of "
            f"{a.runs} runs for every whole-process figure, of 5 repetitions for the in-process ones.")
    text = head + "\n\n" + table(b)
    print(text)
    if a.readme:
        with open(a.readme) as f:
            old = f.read()
        start, end = "<!-- table -->", "<!-- /table -->"
        i, j = old.find(start), old.find(end)
        new = old[:i + len(start)] + "\n" + text + "\n" + old[j:] if i >= 0 and j > i else old + "\n" + text
        with open(a.readme, "w") as f:
            f.write(new)


if __name__ == "__main__":
    sys.exit(main())
