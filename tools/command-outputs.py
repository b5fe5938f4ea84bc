#!/usr/bin/env python3
"""Records what every console command of the setup program says, and its
exit code, over a few simulator folders made here (panels of several
shapes, a module or none, a sound or none), so that two builds can be
compared line by line (diff the two files). The sound commands over the
corpora are tools/sound-outputs.sh's.
    python3 tools/command-outputs.py WINE SETUP_EXE MODULE SOUND OUT.txt
(tools/command-outputs.sh runs it in a Wine environment of its own.)"""
import os
import shutil
import subprocess
import sys
import tempfile

wine, exe, module, sound, out = sys.argv[1:6]
exe = os.path.abspath(exe)
here = os.path.dirname(os.path.abspath(__file__))
demo = os.path.join(here, "..", "packaging", "demo_aircraft", "Panel", "panel.cfg")

PANELS = {
    "Demo": open(demo, "rb").read(),
    "Closed": b"[Window00]\r\nvisible=0\r\ngauge00=A!b, 1, 1\r\n",
    "Titled": b"[Window Titles]\r\nWindow00=Main Panel\r\nWindow01=Radios\r\n\r\n[Window00]\r\ngauge00=A!b, 1, 1\r\n"
              b"gauge02=A!c, 2, 2\r\n\r\n[Window01]\r\ngauge00=R!c, 0, 0\r\n",
    "NoWindows": b"[Views]\r\nview00=1\r\n",
    "Bom": b"\xef\xbb\xbf[Window00]\r\ngauge00=A!b, 1, 1\r\n",
    "Cessna 172II": b"[Window00]\r\ngauge00=A!b, 1, 1\r\n",
}


def sim_folder(root, with_module=True, with_sound=True):
    for name, data in PANELS.items():
        os.makedirs(os.path.join(root, "Aircraft", name, "Panel"))
        with open(os.path.join(root, "Aircraft", name, "Panel", "panel.cfg"), "wb") as f:
            f.write(data)
    os.makedirs(os.path.join(root, "Aircraft", "NoPanel"))
    if with_module:
        os.makedirs(os.path.join(root, "Gauges"))
        shutil.copy(module, os.path.join(root, "Gauges", "VELK_Trim_Sound.gau"))
    if with_sound:
        os.makedirs(os.path.join(root, "Sound"))
        shutil.copy(sound, os.path.join(root, "Sound", "VELK_Trim_Sound.wav"))


lines = []


def record(cwd, *args):
    done = subprocess.run([wine, exe, *args], cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
    text = lambda b: b.decode("latin-1").replace("\r\n", "\n").replace(cwd, "SIM").replace(
        cwd.replace("/", "\\"), "SIM").replace("Z:" + exe.replace("/", "\\"), "EXE")
    lines.append(f"== {' '.join(args)}: exit {done.returncode}")
    lines.extend("   out: " + line for line in text(done.stdout).splitlines())
    lines.extend("   err: " + line for line in text(done.stderr).splitlines())


with tempfile.TemporaryDirectory() as tmp:
    sim = os.path.join(tmp, "sim")
    sim_folder(sim)
    for args in (["--help"], ["nosuch"], ["add", "--help"], ["remove", "--help"], ["status", "--help"],
                 ["uninstall", "--help"], ["check-sound", "--help"], ["make-sound", "--help"],
                 ["add"], ["add", "--window"], ["make-sound", "x"], ["add", "a", "b"], ["status", "a", "b"],
                 ["check-sound", "--volume", "x"], ["make-sound", "--volume", "x", "a", "b"],
                 ["status"], ["check-sound"], ["check-sound", "nosuch.wav"], ["add", "Aircraft\\Nope"],
                 ["add", "Cesna 172II"], ["add", "Aircraft\\NoPanel"], ["add", "Aircraft\\Bom"],
                 ["add", "Aircraft\\NoWindows"], ["add", "Aircraft\\Demo"], ["add", "Aircraft\\Demo"],
                 ["add", "Aircraft\\Closed"], ["add", "Aircraft\\Titled", "--window", "01", "--at", "5,6"],
                 ["add", "Aircraft\\Titled", "--window", "07"], ["add", "Aircraft\\Titled", "--at", "x"],
                 ["add", "Aircraft\\Cessna 172II\\Panel\\panel.cfg"], ["status"], ["remove", "Aircraft\\Demo"],
                 ["remove", "Aircraft\\Demo"], ["remove", "Aircraft\\Nope"], ["make-sound", "nosuch.wav", "o.wav"],
                 ["make-sound", sound, "Sound\\VELK_Trim_Sound.wav"], ["status"], ["remove", "--all"],
                 ["add", "Aircraft\\Demo"], ["uninstall"], ["status"], ["uninstall"]):
        record(sim, *args)
    bare = os.path.join(tmp, "bare")
    sim_folder(bare, with_module=False, with_sound=False)
    for args in (["status"], ["add", "Aircraft\\Demo"], ["check-sound"], ["uninstall"]):
        record(bare, *args)
    empty = os.path.join(tmp, "empty")
    os.makedirs(empty)
    for args in (["status"], ["add", "Aircraft\\Demo"], ["remove", "--all"], ["uninstall"], ["status", "nosuch"]):
        record(empty, *args)
with open(out, "w") as f:
    f.write("\n".join(lines) + "\n")
print(f"command-outputs: {sum(1 for l in lines if l.startswith('== '))} runs recorded in {out}")
