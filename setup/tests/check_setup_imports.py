#!/usr/bin/env python3
"""The setup program as a user's Windows loads it: a 32-bit console
program for Windows XP and later (PE versions 5.01 or lower), with its
window, that imports only system DLLs, and from them nothing that came
after XP. Read from the built file's PE headers and import table with
Debian's pefile, as the loader reads them (no tool's listing to parse,
which changes between versions).

    check_setup_imports.py --setup-exe VELK_Trim_Sound_Setup.exe [unittest's arguments]
"""
import sys
import unittest

import pefile

import setup_run

EXE = None

SYSTEM_DLLS = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "ADVAPI32.DLL", "SHELL32.DLL", "MSVCRT.DLL",
               "WINMM.DLL", "DSOUND.DLL", "OLE32.DLL", "COMCTL32.DLL", "COMDLG32.DLL", "MSACM32.DLL"}
# The Audio Compression Manager's functions, all there from Windows 95 and
# NT 4 on, so on XP; the few it gained later are not in this list.
XP_MSACM32 = {
    "acmDriverAddA", "acmDriverAddW", "acmDriverClose", "acmDriverDetailsA", "acmDriverDetailsW",
    "acmDriverEnum", "acmDriverID", "acmDriverMessage", "acmDriverOpen", "acmDriverPriority", "acmDriverRemove",
    "acmFilterChooseA", "acmFilterChooseW", "acmFilterDetailsA", "acmFilterDetailsW", "acmFilterEnumA",
    "acmFilterEnumW", "acmFilterTagDetailsA", "acmFilterTagDetailsW", "acmFilterTagEnumA", "acmFilterTagEnumW",
    "acmFormatChooseA", "acmFormatChooseW", "acmFormatDetailsA", "acmFormatDetailsW", "acmFormatEnumA",
    "acmFormatEnumW", "acmFormatSuggest", "acmFormatTagDetailsA", "acmFormatTagDetailsW", "acmFormatTagEnumA",
    "acmFormatTagEnumW", "acmGetVersion", "acmMetrics", "acmStreamClose", "acmStreamConvert", "acmStreamMessage",
    "acmStreamOpen", "acmStreamPrepareHeader", "acmStreamReset", "acmStreamSize", "acmStreamUnprepareHeader",
}
# KERNEL32 functions of Vista and later that the MinGW runtime and its
# static thread, exception and C++ libraries are known to reach for.
AFTER_XP = {
    "GetTickCount64", "GetSystemTimePreciseAsFileTime", "InitializeCriticalSectionEx",
    "InitOnceExecuteOnce", "InitOnceBeginInitialize", "InitOnceComplete",
    "InitializeSRWLock", "AcquireSRWLockExclusive", "AcquireSRWLockShared", "ReleaseSRWLockExclusive",
    "ReleaseSRWLockShared", "TryAcquireSRWLockExclusive", "TryAcquireSRWLockShared",
    "InitializeConditionVariable", "SleepConditionVariableCS", "SleepConditionVariableSRW",
    "WakeConditionVariable", "WakeAllConditionVariable",
    "FlsAlloc", "FlsFree", "FlsGetValue", "FlsSetValue",
    "CreateSymbolicLinkA", "CreateSymbolicLinkW", "GetFinalPathNameByHandleA", "GetFinalPathNameByHandleW",
    "GetFileInformationByHandleEx", "SetFileInformationByHandle", "CancelIoEx",
    "CompareStringEx", "LCMapStringEx", "GetLocaleInfoEx", "GetUserDefaultLocaleName", "LocaleNameToLCID",
    "CreateEventExA", "CreateEventExW", "CreateMutexExA", "CreateMutexExW", "CreateSemaphoreExA",
    "CreateSemaphoreExW", "GetCurrentProcessorNumber", "GetThreadId", "QueryFullProcessImageNameA",
    "QueryFullProcessImageNameW", "GetErrorMode", "SetThreadErrorMode", "RaiseFailFastException",
    "GetTickCount64", "SetDefaultDllDirectories", "AddDllDirectory", "GetCurrentThreadStackLimits",
}
# What a window of Vista and later reaches for in the other system DLLs.
AFTER_XP_WINDOW = {
    "USER32.DLL": {"SetProcessDPIAware", "SetProcessDpiAwarenessContext", "GetDpiForWindow", "GetDpiForSystem",
                   "ChangeWindowMessageFilter", "ChangeWindowMessageFilterEx", "AddClipboardFormatListener",
                   "ShutdownBlockReasonCreate", "RegisterTouchWindow", "GetWindowDisplayAffinity",
                   "SystemParametersInfoForDpi", "AdjustWindowRectExForDpi", "EnableNonClientDpiScaling"},
    "COMCTL32.DLL": {"TaskDialog", "TaskDialogIndirect", "LoadIconMetric", "LoadIconWithScaleDown"},
    "SHELL32.DLL": {"SHGetKnownFolderPath", "SHCreateItemFromParsingName", "SHGetStockIconInfo",
                    "SHOpenWithDialog", "SHGetPropertyStoreForWindow"},
    "COMDLG32.DLL": set(),
}


def imports(pe):
    """DLL name (upper case) -> names of the functions it gives (by ordinal: "#N")."""
    return {entry.dll.decode().upper(): {i.name.decode() if i.name else "#%d" % i.ordinal for i in entry.imports}
            for entry in getattr(pe, "DIRECTORY_ENTRY_IMPORT", [])}


class SetupProgramFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.pe = pefile.PE(EXE)
        cls.imports = imports(cls.pe)

    def test_is_a_32_bit_console_program_for_xp(self):
        self.assertEqual(self.pe.FILE_HEADER.Machine, pefile.MACHINE_TYPE["IMAGE_FILE_MACHINE_I386"])
        header = self.pe.OPTIONAL_HEADER
        self.assertEqual(header.Magic, pefile.OPTIONAL_HEADER_MAGIC_PE)
        self.assertEqual(header.Subsystem, pefile.SUBSYSTEM_TYPE["IMAGE_SUBSYSTEM_WINDOWS_CUI"], "console")
        self.assertLessEqual((header.MajorSubsystemVersion, header.MinorSubsystemVersion), (5, 1))
        self.assertLessEqual((header.MajorOperatingSystemVersion, header.MinorOperatingSystemVersion), (5, 1))

    def test_imports_only_system_dlls(self):
        self.assertIn("KERNEL32.DLL", self.imports)
        self.assertGreater(len(self.imports["KERNEL32.DLL"]), 10, "the import table was not read")
        for dll in self.imports:
            with self.subTest(dll):
                self.assertIn(dll, SYSTEM_DLLS)
                self.assertNotRegex(dll, r"LIBSTDC|LIBGCC|WINPTHREAD|LIBSSP")

    def test_nothing_from_kernel32_that_xp_lacks(self):
        later = sorted(self.imports.get("KERNEL32.DLL", set()) & AFTER_XP)
        self.assertEqual(later, [], "Windows XP would refuse to start the program")
        self.assertIn("MoveFileExA", self.imports["KERNEL32.DLL"])
        # Letting a console go when the program is its only user: XP has it.
        self.assertIn("GetConsoleProcessList", self.imports["KERNEL32.DLL"])

    def test_its_window_takes_nothing_newer_than_xp(self):
        self.assertIn("DialogBoxParamA", self.imports["USER32.DLL"])
        self.assertIn("InitCommonControlsEx", self.imports["COMCTL32.DLL"])
        self.assertIn("GetOpenFileNameA", self.imports["COMDLG32.DLL"])
        self.assertIn("DragQueryFileA", self.imports["SHELL32.DLL"])
        for dll, later in AFTER_XP_WINDOW.items():
            with self.subTest(dll):
                self.assertEqual(sorted(self.imports.get(dll, set()) & later), [],
                                 "Windows XP would refuse to start the program")

    def test_its_codecs_take_nothing_newer_than_xp(self):
        self.assertEqual(sorted(self.imports.get("MSACM32.DLL", set()) - XP_MSACM32), [],
                         "Windows XP would refuse to start the program")


if __name__ == "__main__":
    args, argv = setup_run.command_line(__doc__, ("--setup-exe", "the built VELK_Trim_Sound_Setup.exe"))
    EXE = args.setup_exe
    unittest.main(argv=argv, verbosity=2)
