"""Running the setup program under Wine from the tests, and what a folder
holds, byte for byte, to compare before and after a command."""
import os
import subprocess

WINE = EXE = None


def configure(wine, exe):
    global WINE, EXE
    WINE, EXE = wine, os.path.abspath(exe)


def run(cwd, *args):
    """Exit code, stdout and stderr of one run, with Windows line endings
    turned into plain ones."""
    done = subprocess.run([WINE, EXE, *args], cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120)
    text = lambda b: b.decode("latin-1").replace("\r\n", "\n")
    return done.returncode, text(done.stdout), text(done.stderr)


def snapshot(folder):
    """Every file under folder: relative path -> bytes."""
    files = {}
    for root, _, names in os.walk(folder):
        for name in names:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                files[os.path.relpath(path, folder)] = f.read()
    return files


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
