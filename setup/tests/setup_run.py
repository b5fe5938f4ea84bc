"""Running the setup program under Wine from the tests, and what a folder
holds, byte for byte, to compare before and after a command; the folders
and sounds the checks give it, and the command line the checks and the
scripts that make the tests' files share."""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

WINE = EXE = None


def configure(wine, exe):
    global WINE, EXE
    WINE, EXE = wine, os.path.abspath(exe)


def _parser(description, named, optional=()):
    parser = argparse.ArgumentParser(description=description, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    for option, text in named:
        parser.add_argument(option, required=True, help=text)
    for option, text in optional:
        parser.add_argument(option, help=text)
    return parser


def command_line(description, *named, optional=()):
    """Reads a check's command line: each (OPTION, HELP) of named, all
    required, and of optional, which may be left out. What is left goes to
    unittest: returns the options and unittest's argv."""
    args, rest = _parser(description, named, optional).parse_known_args()
    return args, sys.argv[:1] + rest


def script_options(description, *named):
    """The command line of a script that makes the tests' files: each
    (OPTION, HELP) of named, all required, and nothing else."""
    return _parser(description, named).parse_args()


def tool(command):
    """Runs a tool that makes a test file (sox, ffmpeg); a failure ends the
    script with what the tool said."""
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL)
    if done.returncode != 0:
        sys.stderr.write("%s: %s\n" % (" ".join(command), done.stderr.decode(errors="replace")))
        sys.exit(1)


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
    line endings turned into plain ones. With SETUP_GERMAN_TWIN naming the
    message table's source, an English run is made in German too, on a
    copy of cwd, which must end the same (german_twin)."""
    if language == "en" and os.environ.get("SETUP_GERMAN_TWIN") and \
            not any(os.path.isabs(a) or ".." in a for a in args):
        # The whole scratch folder the test made, as the program may look above cwd.
        root = os.path.abspath(cwd)
        while os.path.dirname(root) != tempfile.gettempdir() and os.path.dirname(root) != root:
            root = os.path.dirname(root)
        with tempfile.TemporaryDirectory() as twin:
            copy = os.path.join(twin, "copy")
            shutil.copytree(root, copy, symlinks=True)
            german = _run(os.path.join(copy, os.path.relpath(os.path.abspath(cwd), root)), args, "de")
            done = _run(cwd, args, language)
            german_twin(args, done, german, snapshot(root), snapshot(copy))
            return done
    return _run(cwd, args, language)


def _run(cwd, args, language):
    return run_exe(EXE, cwd, *args, language=language)


def _table_texts(source):
    """The table's (English, German) texts, read from its source."""
    with open(source, encoding="utf-8") as f:
        table = f.read()
    literals = r'((?:\s*L"(?:[^"\\]|\\.)*")+)'
    unescape = lambda c: "".join(re.findall(r'L"((?:[^"\\]|\\.)*)"', c)).encode().decode("unicode_escape")
    return [(unescape(e), unescape(g))
            for e, g in re.findall(r'\{MessageId::\w+,' + literals + r'\s*,' + literals + r'\s*\}', table)]


def _english_pieces():
    """The words of English entries that no German entry holds: each
    entry's longest stretch between fields, where it has words of its own."""
    global _PIECES
    if _PIECES is None:
        texts = _table_texts(os.environ["SETUP_GERMAN_TWIN"])
        german = "\n".join(g for _, g in texts)
        _PIECES = set()
        for english, _ in texts:
            for line in english.split("\n"):
                piece = max(re.split(r"%\d", line.replace("%%", "%")), key=len).strip()
                if len(piece) >= 12 and " " in piece and piece not in german:
                    _PIECES.add(piece)
        assert len(texts) > 100 and _PIECES, "the table was not read"
    return _PIECES


_PIECES = None


def german_twin(args, english, german, english_files, german_files):
    """A command in German against the same in English, each on its own
    copy of the folder: the same exit code and the same files, and none of
    an English entry's words in what the German one says. (Commands that
    name a path outside their folder are not twinned.)"""
    where = "the German twin of " + " ".join(args)
    if english[0] != german[0]:
        raise AssertionError("%s: exit %d, in English %d\n%s%s" % (where, german[0], english[0], german[1], german[2]))
    if english_files != german_files:
        differ = sorted(n for n in set(english_files) | set(german_files) if english_files.get(n) != german_files.get(n))
        raise AssertionError("%s: files differ from the English run's: %s" % (where, differ))
    for line in (german[1] + german[2]).splitlines():
        for piece in _english_pieces():
            if piece in line:
                raise AssertionError("%s said English words %r: %r" % (where, piece, line))


def run_exe(exe, cwd, *args, language="en", environment=None):
    """run() of another copy of the program, as one unpacked into a folder,
    with the environment's variables and those of environment."""
    done = subprocess.run([WINE, exe, *pinned(args, language)], cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True,
                          timeout=120, env=dict(os.environ, **environment) if environment else None)
    text = lambda b: b.decode("latin-1").replace("\r\n", "\n")
    return done.returncode, text(done.stdout), text(done.stderr)


def windows_path(path):
    """path as the program under Wine names it: drive Z:, backslashes."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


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


def give_sound(sim, sound):
    """The file sound as the trim sound in sim's Sound folder."""
    with open(sound, "rb") as f:
        write(os.path.join(sim, "Sound", "VELK_Trim_Sound.wav"), f.read())


def tone(seconds, level=8000):
    """A 16-bit mono 22050 Hz WAV of a square tone of 220.5 Hz at +-level:
    the gauge plays it as it is."""
    frames = int(22050 * seconds)
    data = b"".join(struct.pack("<h", level if (i // 50) % 2 else -level) for i in range(frames))
    fmt = struct.pack("<HHIIHH", 1, 1, 22050, 44100, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
