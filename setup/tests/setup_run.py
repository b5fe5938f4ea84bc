"""Running the setup program under Wine from the tests, and what a folder
holds, byte for byte, to compare before and after a command; and the
command line the checks share."""
import argparse
import os
import subprocess
import sys

WINE = EXE = None


def configure(wine, exe):
    global WINE, EXE
    WINE, EXE = wine, os.path.abspath(exe)


def command_line(description, *named, optional=()):
    """Reads a check's command line: each (OPTION, HELP) of named, all
    required, and of optional, which may be left out. What is left goes to
    unittest: returns the options and unittest's argv."""
    parser = argparse.ArgumentParser(description=description, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    for option, text in named:
        parser.add_argument(option, required=True, help=text)
    for option, text in optional:
        parser.add_argument(option, help=text)
    args, rest = parser.parse_known_args()
    return args, sys.argv[:1] + rest


def options(description, *named):
    """The command line of a check that runs the setup program: --wine and
    --setup-exe, which it passes to configure(), and each (OPTION, HELP) of
    named, all required. Returns the options and unittest's argv."""
    args, argv = command_line(description, ("--wine", "the wine program that runs the setup program"),
                              ("--setup-exe", "the built VELK_Trim_Sound_Setup.exe"), *named)
    configure(args.wine, args.setup_exe)
    return args, argv


def pinned(args, language):
    """args with the language the test reads the words in, "en" unless it
    says otherwise (None: as the user's Windows chooses)."""
    return [*args, "--language", language] if language else list(args)


def run(cwd, *args, language="en"):
    """Exit code, stdout and stderr of one run in language, with Windows
    line endings turned into plain ones."""
    done = subprocess.run([WINE, EXE, *pinned(args, language)], cwd=cwd, stdin=subprocess.DEVNULL,
                          capture_output=True, timeout=120)
    text = lambda b: b.decode("latin-1").replace("\r\n", "\n")
    return done.returncode, text(done.stdout), text(done.stderr)


def run_exe(exe, cwd, *args, language="en"):
    """run() of another copy of the program, as one unpacked into a folder."""
    done = subprocess.run([WINE, exe, *pinned(args, language)], cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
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


def give_module(sim, module):
    """The gauge module in sim's Gauges folder, as the release puts it: add
    changes a panel only where the gauge can show."""
    os.makedirs(os.path.join(sim, "Gauges"), exist_ok=True)
    with open(module, "rb") as f:
        write(os.path.join(sim, "Gauges", "VELK_Trim_Sound.gau"), f.read())


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
