# SPDX-License-Identifier: GPL-3.0-or-later
"""End-to-end harness: runs a program in a detached tmux session of 80 x 25 and talks to it as
a person at the keyboard would. Python 3, standard library only.

Each Session has its own tmux server (a private socket in the session's temporary directory,
``tmux -S <tmp>/tmux -f /dev/null``), so tests run in parallel without meeting, and the socket
goes with the session. The programs are found in QTEDIT_BUILD_DIR (set by ctest;
default: build/ at the top of the repository).

Each Session is also a sandbox: the program gets a HOME, an XDG_STATE_HOME and (unless the test
names one) a working directory of its own, all in a temporary directory that goes with the
session. Closing the session waits until every process started in it has ended (the program
saves its emergency copy then, and the test may remove its own directory afterwards), and fails
the test when one is left running or when anything was written into the program's HOME.

    from harness import Session, build_path

    with Session([build_path("qt74x")], shell_after=True) as s:
        s.wait_for("Version 1.22")          # text anywhere on the screen
        s.send_keys("Enter")                # tmux key names: Enter Escape Tab BSpace Space
                                            # Up Down Left Right Home End IC DC PPage NPage
                                            # F1..F12, S-Up (Shift), C-c (Ctrl), M-x (Alt), KP1
        s.send_text("146.5")                # literal text, typed as is
        s.send_hex("1b", "5b", "41")        # raw bytes (here: ESC [ A)
        s.wait_for(r"CH\\s+01", regex=True)  # or a regular expression
        line = s.line(3)                    # row 3 (1-based) as text
        x, y = s.cursor()                   # where the cursor is (1-based column, row)
        cells = s.screen(attributes=True)   # the screen with SGR sequences (capture-pane -e)
        code = s.wait_exit()                # the program's exit code once it has ended
        s.wait_for_shell()                  # with shell_after=True a shell follows in the pane

API
    Session(argv, *, env=None, cwd=None, shell_after=False, width=80, height=25,
            tmux_options=None)
        Starts argv (a list; the program and its arguments) in a new pane. env: extra
        environment variables. shell_after: an interactive sh (prompt "$ ") takes over the
        pane after the program ends, to show the terminal is usable afterwards.
        tmux_options: global tmux options set before the program starts, e.g.
        {"extended-keys": "on"} (then Shift+Space, Shift+Enter reach the program).
        cwd: where the program starts; default: a directory of the session's own (workdir).
    home, state_home, workdir   the session's HOME, XDG_STATE_HOME and working directory.
    send_keys(*names)      tmux key names, one key each (send-keys).
    send_text(text)        the characters of text (send-keys -l).
    send_hex(*bytes)       raw bytes given as two hex digits each (send-keys -H).
    type_keys(*names)      tmux key names sent one at a time, each taken in before the next:
                           screens that drop typed-ahead keys still see every one.
    settle()               waits until the program has taken in the keys sent so far.
    bytes_read() -> int    how many bytes the program has read so far (for settle).
    screen(attributes=False) -> str   the pane as 25 lines of text; with attributes, the
                           SGR escape sequences are kept (capture-pane -e).
    lines() -> list[str]   the pane's lines, trailing blanks removed.
    line(y) -> str         row y (1-based).
    cursor() -> (int, int) the cursor's column and row (1-based).
    wait_for(text, timeout=20, regex=False) -> str   waits until the text (or the regular
                           expression) is on the screen; returns the screen. Raises
                           AssertionError with the screen when it does not come.
    wait_gone(text, timeout=20) -> str   waits until the text is no longer on the screen.
    highlighted(y) -> str  the text of row y shown in reverse video (the cursor's cell, the
                           chosen item), without the blanks around it.
    wait_highlight(text, y, timeout=20, regex=False) -> str   waits until that is text (or
                           matches the regular expression): a cursor moved, which no text on
                           the screen tells.
    highlight_at(y) -> (int, str)   where in row y the reverse video starts and its text.
    wait_highlight_moved(y, column, timeout=20) -> str   waits until it starts elsewhere.
    wait_for_shell(timeout=20) -> str    waits for the prompt of the shell that follows the
                           program (shell_after=True): a line that is just "$".
    Captures drop the blanks at the end of each line (tmux does): wait for "$", not "$ ".
    wait_exit(timeout=20) -> int   waits until the program has ended; its exit code.
    exit_code() -> int | None      the exit code if it has ended, else None.
    resize(width, height)  gives the window another size (SIGWINCH in the program).
    pane(fmt) -> str       a tmux format of the pane, e.g. "#{alternate_on}" (1 while the
                           program shows its screen), "#{cursor_flag}", "#{pane_tty}".
    pid() -> int           the process id of the program (for signals, /proc).
    processes() -> dict    the living processes started in the session: pid -> command line
                           (the program, what it started, and what those started).
Helpers: wait_until(done, what, timeout), children(pid), process_gone(pid).
    close()                kills the session and its server (done by the with statement),
                           waits for every process started in it to end, and raises
                           AssertionError when one would not, or when the program wrote into
                           its HOME; the sandbox is removed either way.

Waiting is by polling every 50 ms up to a generous time-out, never by sleeping a fixed time:
tests hold on a slow, shared machine. Send Escape in a send_keys of its own and wait for what
it does before sending more: bytes that follow an ESC at once are read as Alt+key.
"""

import os
import re
import secrets
import shlex
import shutil
import subprocess
import tempfile
import time

POLL_SECONDS = 0.05
DEFAULT_TIMEOUT = 20.0
# What marks the processes of a session, inherited by all that the program starts.
SESSION_MARK = "QTEDIT_E2E_SESSION"


def build_dir():
    """The build directory with the programs."""
    d = os.environ.get("QTEDIT_BUILD_DIR")
    if d:
        return os.path.abspath(d)  # tests start the programs in directories of their own
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build")


def build_path(name):
    """The path of a built program."""
    return os.path.join(build_dir(), name)


class Session:
    def __init__(self, argv, *, env=None, cwd=None, shell_after=False, width=80, height=25,
                 tmux_options=None):
        if shutil.which("tmux") is None:
            raise RuntimeError("tmux is needed for the end-to-end tests")
        self.mark = "qtedit-e2e-%d-%s" % (os.getpid(), secrets.token_hex(4))
        self.tmp = tempfile.mkdtemp(prefix="qtedit-e2e-")
        self._socket = os.path.join(self.tmp, "tmux")
        self._exit_file = os.path.join(self.tmp, "exit")
        self._pid_file = os.path.join(self.tmp, "pid")
        self.home = os.path.join(self.tmp, "home")
        self.state_home = os.path.join(self.tmp, "state")
        self.workdir = cwd or os.path.join(self.tmp, "work")
        for d in (self.home, self.state_home, self.workdir):
            os.makedirs(d, exist_ok=True)
        self._closed = False
        # tmux and the captures speak UTF-8 whatever the caller's locale is.
        sandbox = {"HOME": self.home, "XDG_STATE_HOME": self.state_home}
        self._env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8", **sandbox)
        self._env.pop("TMUX", None)
        # A shell that follows the program keeps no history file.
        extra = dict(sandbox, PS1="$ ", ENV="", HISTFILE="")
        extra[SESSION_MARK] = self.mark
        extra.update(env or {})
        # The HOME the program is given, the harness's or the test's own: nothing may appear
        # in it that was not there before.
        self._home = extra["HOME"]
        self._home_before = set(_files_under(self._home))
        assignments = " ".join("%s=%s" % (k, shlex.quote(str(v))) for k, v in extra.items())
        program = " ".join(shlex.quote(a) for a in argv)
        script = "echo $$ > %s; %s; echo $? > %s" % (
            shlex.quote(self._pid_file), program, shlex.quote(self._exit_file))
        if shell_after:
            script += "; exec sh -i"
        command = "cd %s && exec env %s sh -c %s" % (
            shlex.quote(self.workdir), assignments, shlex.quote(script))
        # The pane stays when the program ends, so that its last screen can still be read.
        options = dict(tmux_options or {}, **{"remain-on-exit": "on"})
        setting = []
        for name, value in options.items():
            setting += ["set-option", "-g", name, value, ";"]
        try:
            self._tmux("start-server", ";", *setting,
                       "new-session", "-d", "-x", str(width), "-y", str(height), "-s", "e2e",
                       command)
        except BaseException:
            shutil.rmtree(self.tmp, ignore_errors=True)
            raise

    # --- tmux ---
    def _tmux(self, *args, check=True):
        r = subprocess.run(["tmux", "-S", self._socket, "-f", "/dev/null", "-u", *args],
                           env=self._env, capture_output=True, text=True,
                           encoding="utf-8", errors="replace")
        if check and r.returncode != 0:
            raise RuntimeError("tmux %s: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout

    def close(self, check=True):
        if self._closed:
            return
        self._closed = True
        self._tmux("kill-server", check=False)
        try:
            left = self._wait_processes_end()
            written = sorted(set(_files_under(self._home)) - self._home_before)
        finally:
            shutil.rmtree(self.tmp, ignore_errors=True)
        if check and left:
            raise AssertionError("still running %.0f s after the terminal closed (killed now): %s"
                                 % (DEFAULT_TIMEOUT, "; ".join(left)))
        if check and written:
            raise AssertionError("the program wrote into its HOME: %s" % ", ".join(written))

    def _wait_processes_end(self, timeout=DEFAULT_TIMEOUT):
        """Waits until no process of the session is alive; those left then are killed and
        described."""
        end = time.monotonic() + timeout
        while (pids := _marked_processes(SESSION_MARK, self.mark)) and time.monotonic() < end:
            time.sleep(POLL_SECONDS)
        left = []
        for pid in pids:
            left.append("%d %s" % (pid, _command_line(pid)))
            try:
                os.kill(pid, 9)
            except ProcessLookupError:
                pass
        return left

    def __enter__(self):
        return self

    def __exit__(self, exc_type, *exc):
        # A test that failed already is not failed again over what it left behind.
        self.close(check=exc_type is None)

    # --- keys ---
    def send_keys(self, *names):
        for name in names:
            self._tmux("send-keys", "-t", "e2e", name)

    def send_text(self, text):
        self._tmux("send-keys", "-t", "e2e", "-l", text)

    def send_hex(self, *hex_bytes):
        self._tmux("send-keys", "-t", "e2e", "-H", *hex_bytes)

    def resize(self, width, height):
        self._tmux("resize-window", "-t", "e2e", "-x", str(width), "-y", str(height))

    # --- the screen ---
    def screen(self, attributes=False):
        args = ["capture-pane", "-p", "-t", "e2e"]
        if attributes:
            args.append("-e")
        return self._tmux(*args)

    def lines(self):
        return [l.rstrip() for l in self.screen().split("\n")]

    def line(self, y):
        lines = self.screen().split("\n")
        return lines[y - 1] if 0 < y <= len(lines) else ""

    def pane(self, fmt):
        """A tmux format of the pane, e.g. "#{alternate_on}", "#{cursor_flag}", "#{pane_tty}"."""
        return self._tmux("display-message", "-p", "-t", "e2e", fmt).strip()

    def cursor(self):
        x, y = self._tmux("display-message", "-p", "-t", "e2e",
                          "#{cursor_x} #{cursor_y}").split()
        return int(x) + 1, int(y) + 1

    def _wait(self, done, timeout, what, attributes=False):
        end = time.monotonic() + timeout
        while True:
            s = self.screen(attributes=attributes)
            if done(s):
                return s
            if time.monotonic() > end:
                shown = self.screen() if attributes else s
                raise AssertionError("%s within %.0f s; the screen:\n%s" % (
                    what, timeout, "\n".join("%2d|%s|" % (i + 1, l)
                                             for i, l in enumerate(shown.split("\n")))))
            time.sleep(POLL_SECONDS)

    def wait_for(self, text, timeout=DEFAULT_TIMEOUT, regex=False):
        if regex:
            pattern = re.compile(text)
            return self._wait(lambda s: pattern.search(s), timeout, "no match for %r" % text)
        return self._wait(lambda s: text in s, timeout, "%r did not appear" % text)

    def wait_for_shell(self, timeout=DEFAULT_TIMEOUT):
        return self.wait_for(r"(?m)^\$$", timeout, regex=True)

    def wait_gone(self, text, timeout=DEFAULT_TIMEOUT):
        return self._wait(lambda s: text not in s, timeout, "%r did not go" % text)

    def highlighted(self, y, screen=None):
        """The text of row y (1-based) shown in reverse video, without the blanks around it."""
        return self.highlight_at(y, screen)[1].strip()

    def highlight_at(self, y, screen=None):
        """Where in row y the reverse video starts (its column, 0 for none) and its text."""
        lines = (screen or self.screen(attributes=True)).split("\n")
        return _reverse_run(lines[y - 1]) if 0 < y <= len(lines) else (0, "")

    def wait_highlight(self, text, y, timeout=DEFAULT_TIMEOUT, regex=False):
        """Waits until the reverse-video text of row y is text (or matches it as a regular
        expression); returns the screen."""
        match = (lambda t: re.fullmatch(text, t)) if regex else (lambda t: t == text)
        return self._wait(lambda screen: match(self.highlighted(y, screen)), timeout,
                          "no highlight %r in row %d" % (text, y), attributes=True)

    def wait_highlight_moved(self, y, column, timeout=DEFAULT_TIMEOUT):
        """Waits until the reverse video of row y no longer starts at `column`; returns the
        screen."""
        return self._wait(lambda screen: self.highlight_at(y, screen)[0] != column, timeout,
                          "the highlight in row %d stayed at column %d" % (y, column),
                          attributes=True)

    # --- the program ---
    def exit_code(self):
        try:
            with open(self._exit_file) as f:
                content = f.read().strip()
        except FileNotFoundError:
            return None
        return int(content) if content else None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        end = time.monotonic() + timeout
        while (code := self.exit_code()) is None:
            if time.monotonic() > end:
                raise AssertionError("the program did not end within %.0f s; the screen:\n%s"
                                     % (timeout, self.screen()))
            time.sleep(POLL_SECONDS)
        return code

    def settle(self, timeout=DEFAULT_TIMEOUT, read_since=None):
        """Waits until the program has taken in every key sent so far: it sits blocked waiting
        for input (in poll, as the kernel shows) on two looks in a row. With read_since (what
        bytes_read() said before a key was sent) it first waits until the program has read
        more than that: tmux may hand a key to the terminal a moment after send-keys returns,
        and a program still waiting for it looks settled too. The editors drop keys typed
        while they are busy, as the originals did, so keys that must all count are sent one at
        a time with type_keys."""
        pid = self.pid()
        end = time.monotonic() + timeout
        calm = 0
        while calm < 2:
            try:
                read = read_since is None or self._bytes_read(pid) > read_since
                with open("/proc/%d/wchan" % pid) as f:
                    waiting = "poll" in f.read()
            except FileNotFoundError:
                return
            calm = calm + 1 if read and waiting else 0
            if time.monotonic() > end:
                raise AssertionError("the program did not come to wait for input")
            time.sleep(POLL_SECONDS)

    def type_keys(self, *names):
        """Each key on its own, as a person types: sent, then taken in (settle) before the next.
        For keys whose effect shows on the screen, waiting for that (wait_for) is surer still."""
        for name in names:
            before = self.bytes_read()
            self.send_keys(name)
            self.settle(read_since=before)

    def bytes_read(self):
        """How many bytes the program has read so far, from its terminal and elsewhere."""
        return self._bytes_read(self.pid())

    @staticmethod
    def _bytes_read(pid):
        try:
            with open("/proc/%d/io" % pid) as f:
                for line in f:
                    if line.startswith("rchar:"):
                        return int(line.split()[1])
        except FileNotFoundError:
            pass
        return -1

    def processes(self):
        """The living processes started in the session, by the mark in their environment: a
        dict of process id to command line."""
        return {pid: _command_line(pid) for pid in _marked_processes(SESSION_MARK, self.mark)}

    def pid(self, timeout=DEFAULT_TIMEOUT):
        """The program's process id (the shell that runs it replaces itself only at the end, so
        this is the child of that shell)."""
        end = time.monotonic() + timeout
        while True:
            try:
                with open(self._pid_file) as f:
                    shell = int(f.read().strip())
                children = _children(shell)
                if children:
                    return children[0]
            except (FileNotFoundError, ValueError):
                pass
            if time.monotonic() > end:
                raise AssertionError("the program's process did not appear")
            time.sleep(POLL_SECONDS)


def wait_until(done, what, timeout=DEFAULT_TIMEOUT):
    """Polls done() until it is true; AssertionError(what) after timeout seconds."""
    end = time.monotonic() + timeout
    while not done():
        if time.monotonic() > end:
            raise AssertionError(what)
        time.sleep(POLL_SECONDS)


def children(pid):
    """The process ids whose parent is pid."""
    return _children(pid)


def process_gone(pid):
    """True once the process has ended (a zombie counts as ended)."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


_SGR = re.compile(r"\x1b\[([0-9;]*)m")


def _reverse_run(line):
    """Where the reverse video of a captured line (with SGR sequences) starts (the 1-based
    column, 0 when there is none) and its characters."""
    out, reverse, pos, column, start = [], False, 0, 1, 0
    for m in _SGR.finditer(line + "\x1b[0m"):
        text = line[pos:m.start()]
        if reverse:
            start = start or column
            out.append(text)
        column += len(text)
        for p in (m.group(1) or "0").split(";"):
            if p in ("", "0", "27"):
                reverse = False
            elif p == "7":
                reverse = True
        pos = m.end()
    return start, "".join(out)


def _files_under(top):
    """Every file and directory below top, as paths relative to it."""
    found = []
    for root, dirs, files in os.walk(top):
        for name in dirs + files:
            found.append(os.path.relpath(os.path.join(root, name), top))
    return sorted(found)


def _marked_processes(name, value):
    """Living processes whose environment holds name=value (zombies have none)."""
    mark = ("%s=%s" % (name, value)).encode()
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/environ" % entry, "rb") as f:
                if mark in f.read().split(b"\0"):
                    found.append(int(entry))
        except OSError:
            pass
    return found


def _command_line(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return f.read().replace(b"\0", b" ").decode(errors="replace").strip()
    except OSError:
        return "?"


def _children(pid):
    """Process ids whose parent is pid (from /proc)."""
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            return [int(p) for p in f.read().split()]
    except FileNotFoundError:
        found = []
        for entry in os.listdir("/proc"):
            if entry.isdigit():
                try:
                    with open("/proc/%s/stat" % entry) as f:
                        if int(f.read().rsplit(")", 1)[1].split()[1]) == pid:
                            found.append(int(entry))
                except (OSError, IndexError, ValueError):
                    pass
        return found
