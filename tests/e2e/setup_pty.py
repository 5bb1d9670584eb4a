#!/usr/bin/env python3
"""Drives a console program on a pseudo-terminal as a user would.

  setup_pty.py --cwd DIR --log FILE [--expect TEXT | --send KEYS | --ctrl-c]... -- PROGRAM ARGS...

Steps run in order: --expect waits (up to 60 s) until TEXT appears in the
output after the previous match; --send types KEYS one at a time (Python
escapes such as \\r, \\x08 and \\x1b[A are understood); --ctrl-c sends the
terminal's interrupt. At the end the program runs to its end; the output,
with terminal escape sequences and carriage returns removed, goes to FILE,
and the exit code becomes this script's exit code (a timeout gives 124).
"""
import argparse
import os
import pty
import re
import select
import signal
import sys
import time

ESCAPES = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]|\x1b\][^\x07]*\x07|\x1b[()][0-9A-Za-z]|\x1b[=>]")


CURSOR_FORWARD = re.compile(rb"\x1b\[([0-9]*)C")


def clean(raw):
    # Wine's console draws blanks and tabs as cursor moves.
    raw = CURSOR_FORWARD.sub(lambda m: b" " * int(m.group(1) or b"1"), raw)
    return ESCAPES.sub(b"", raw).replace(b"\r", b"")


class Step(argparse.Action):
    def __call__(self, parser, ns, values, option_string=None):
        ns.steps.append((option_string, values))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cwd", required=True)
    ap.add_argument("--log", required=True)
    ap.add_argument("--expect", action=Step)
    ap.add_argument("--send", action=Step)
    ap.add_argument("--ctrl-c", action=Step, nargs=0)
    ap.add_argument("command", nargs=argparse.REMAINDER)
    ap.set_defaults(steps=[])
    a = ap.parse_args()
    cmd = a.command[1:] if a.command and a.command[0] == "--" else a.command

    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(a.cwd)
        os.execvp(cmd[0], cmd)

    raw = bytearray()
    seen = 0  # cleaned output already matched

    def pump(timeout):
        r, _, _ = select.select([fd], [], [], timeout)
        if not r:
            return True
        try:
            data = os.read(fd, 4096)
        except OSError:
            return False
        if not data:
            return False
        raw.extend(data)
        return True

    status = 0
    try:
        for kind, value in a.steps:
            if kind == "--expect":
                want = value.encode("latin-1").decode("unicode_escape").encode("latin-1")
                deadline = time.time() + 60
                while True:
                    text = clean(bytes(raw))
                    at = text.find(want, seen)
                    if at >= 0:
                        seen = at + len(want)
                        break
                    if time.time() > deadline or not pump(0.1):
                        if clean(bytes(raw)).find(want, seen) >= 0:
                            continue
                        raise TimeoutError("no %r in the output" % value)
            elif kind == "--send":
                keys = value.encode("latin-1").decode("unicode_escape").encode("latin-1")
                i = 0
                while i < len(keys):
                    # An escape sequence goes in one write, as a terminal sends it.
                    m = re.match(rb"\x1b(\[[0-9;]*[A-Za-z~]|O.)", keys[i:])
                    chunk = m.group(0) if m else keys[i:i + 1]
                    os.write(fd, chunk)
                    i += len(chunk)
                    pump(0.05)
            else:
                os.write(fd, b"\x03")
        deadline = time.time() + 60
        while time.time() < deadline:
            if not pump(0.2):
                break
            done, st = os.waitpid(pid, os.WNOHANG)
            if done:
                while pump(0.05):
                    if not select.select([fd], [], [], 0)[0]:
                        break
                pid = 0
                status = st
                break
        else:
            raise TimeoutError("the program did not end")
    except TimeoutError as e:
        sys.stderr.write("setup_pty: %s\n" % e)
        if pid:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        pid = 0
        status = 124 << 8
    finally:
        with open(a.log, "wb") as f:
            f.write(clean(bytes(raw)))
    if pid:
        _, status = os.waitpid(pid, 0)
    if os.WIFEXITED(status):
        sys.exit(os.WEXITSTATUS(status))
    sys.exit(128 + (os.WTERMSIG(status) if os.WIFSIGNALED(status) else 0))


if __name__ == "__main__":
    main()
