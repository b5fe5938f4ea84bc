#!/usr/bin/env python3
"""The module must run on the simulator's oldest machines, plain Pentiums:
its code may hold no instruction that came with the Pentium Pro or later
(CMOV, FCOMI, SSE and the like).

    check_cpu_level.py --objdump i686-w64-mingw32-objdump --module VELK_Trim_Sound.gau"""
import argparse
import re
import subprocess
import sys

LATER = re.compile(r"\b(cmov\w*|fcomip?|fucomip?|fcmov\w*|\w*xmm\w*|ud2|sysenter|rdpmc|movnt\w*|prefetch\w*|"
                   r"emms|\w*mm[0-7]\b)")


def main(objdump, module):
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", module], check=True,
                             capture_output=True, text=True).stdout
    found = [line.strip() for line in listing.splitlines() if ":\t" in line and LATER.search(line.split(":\t", 1)[1])]
    if "<.text>" not in listing and "Disassembly of section .text" not in listing:
        print("no code disassembled from", module)
        return 1
    for line in found[:20]:
        print("after the Pentium:", line)
    print("%d instructions beyond the Pentium in %s" % (len(found), module))
    return 1 if found else 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, allow_abbrev=False,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--objdump", required=True, help="MinGW-w64's objdump for i686")
    parser.add_argument("--module", required=True, help="the built VELK_Trim_Sound.gau")
    args = parser.parse_args()
    sys.exit(main(args.objdump, args.module))
