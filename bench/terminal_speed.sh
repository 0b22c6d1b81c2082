#!/usr/bin/env bash
# The terminal as the monitor: bytes written a second and the processor's
# share for the fire (act 9, 10 s) at 160 x 50 cells in 24-bit colour, to a
# reader that takes everything at once.
#   bench/terminal_speed.sh [NORDAX]   (after ./build.sh build)
set -euo pipefail
nordax=$(realpath "${1:-$(dirname "$0")/../build/app/nordax}")
python3 - "$nordax" <<'PY'
import fcntl, os, pty, resource, struct, sys, termios, time
start = time.monotonic()
pid, fd = pty.fork()
if pid == 0:
    os.environ.update(TERM="xterm-256color", COLORTERM="truecolor")
    for name in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        os.environ.pop(name, None)
    os.execv(sys.argv[1], [sys.argv[1], "--terminal", "--acts", "9"])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 0, 0))
total = 0
while True:
    try:
        chunk = os.read(fd, 1 << 16)
    except OSError:
        break
    if not chunk:
        break
    total += len(chunk)
os.waitpid(pid, 0)
seconds = time.monotonic() - start
used = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = used.ru_utime + used.ru_stime
print(f"fire at 160 x 50: {total / seconds / 1e6:.2f} MB a second written, "
      f"processor {100 * cpu / seconds:.1f} % of one, over {seconds:.1f} s")
PY
