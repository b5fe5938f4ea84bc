// Every sentence the setup program says, one row an id: the one place a
// translator touches (beside the window's control texts in window.rc).
// Fields are %1, %2 ... as FormatMessage has them; %% is a percent sign.
#include "setup/words/messages.h"

const Message MESSAGES[] = {
    {MessageId::Help,
     L"VELK_Trim_Sound_Setup: puts the VELK_Trim_Sound gauge on an aircraft's panel\n"
     L"and checks its sound, for Microsoft Flight Simulator 98.\n"
     L"Run it in the simulator folder, where you unpacked the ZIP. Started without\n"
     L"a command (a double-click), or with a sound file or a simulator folder alone,\n"
     L"it opens its window.\n"
     L"\n"
     L"  VELK_Trim_Sound_Setup add PANEL [--window NN] [--at X,Y]\n"
     L"      put the gauge on a panel: PANEL is a panel.cfg or an aircraft folder\n"
     L"  VELK_Trim_Sound_Setup remove PANEL\n"
     L"      take the gauge off that panel again (--all: off every panel)\n"
     L"  VELK_Trim_Sound_Setup uninstall [SIMFOLDER]\n"
     L"      take the gauge off every panel, and its module and sound away\n"
     L"  VELK_Trim_Sound_Setup status [SIMFOLDER]\n"
     L"      check the gauge, its sound and the panels that use it\n"
     L"  VELK_Trim_Sound_Setup check-sound [FILE]\n"
     L"      say what the gauge will do with a sound file\n"
     L"  VELK_Trim_Sound_Setup make-sound [--volume PERCENT] [--keep-start] IN OUT.wav\n"
     L"      turn a sound file (WAV or MP3) into one the gauge plays\n"
     L"\n"
     L"After any command, --language de or --language en says it in German or English\n"
     L"(by default in the language of Windows); a script that reads the words gives --language en.\n"
     L"Each command explains itself: VELK_Trim_Sound_Setup add --help\n"
     L"Exit status: 0 done, 1 a problem was found, 2 a bad command line.\n"},
    {MessageId::AddHelp,
     L"VELK_Trim_Sound_Setup add PANEL [--window NN] [--at X,Y]\n"
     L"\n"
     L"Puts the trim sound gauge on an aircraft's panel: adds the line\n"
     L"    gaugeNN=VELK_Trim_Sound, X, Y\n"
     L"to the panel's [WindowNN] section, after its last gauge line, with the\n"
     L"next gauge number. Nothing else in the file changes.\n"
     L"\n"
     L"  PANEL        a panel.cfg, or an aircraft folder (its Panel\\panel.cfg)\n"
     L"  --window NN  the window to put it on; by default the window you fly\n"
     L"               with: the one whose ident is MAIN_PANEL (or 0), else the\n"
     L"               first that starts open (visible=1), else [Window00]\n"
     L"  --at X,Y     where it goes, in pixels of the window's background\n"
     L"               picture; by default on the picture's darkest 10 x 10\n"
     L"               spot, where the gauge's black square hides\n"
     L"\n"
     L"The first time this program changes a panel.cfg it keeps the file as it\n"
     L"was beside it as panel.cfg.bak, and never writes over that one.\n"
     L"Load the aircraft again to see the change. In a simulator folder without\n"
     L"this gauge's module (Gauges\\VELK_Trim_Sound.gau) nothing is changed:\n"
     L"unpack the release ZIP there first.\n"
     L"Exit status: 0 done or already there, 1 a problem, 2 a bad command line.\n"},
    {MessageId::RemoveHelp,
     L"VELK_Trim_Sound_Setup remove PANEL\n"
     L"VELK_Trim_Sound_Setup remove --all [SIMFOLDER]\n"
     L"\n"
     L"Takes the trim sound gauge off an aircraft's panel: removes every\n"
     L"gaugeNN=VELK_Trim_Sound line from its window sections. Nothing else in\n"
     L"the file changes: it is as it was before the gauge was added.\n"
     L"\n"
     L"  PANEL        a panel.cfg, or an aircraft folder (its Panel\\panel.cfg)\n"
     L"  --all        from every aircraft panel of the simulator folder SIMFOLDER\n"
     L"               (default: this folder) that has it; a panel that cannot be\n"
     L"               changed is named and the others still are\n"
     L"\n"
     L"The first time this program changes a panel.cfg it keeps the file as it\n"
     L"was beside it as panel.cfg.bak, and never writes over that one.\n"
     L"Exit status: 0 done or nothing to remove, 1 a problem, 2 a bad command line.\n"},
    {MessageId::StatusHelp,
     L"VELK_Trim_Sound_Setup status [SIMFOLDER]\n"
     L"\n"
     L"Checks what decides whether you hear the trim sound, in the simulator\n"
     L"folder SIMFOLDER (default: this folder):\n"
     L"  - Gauges\\VELK_Trim_Sound.gau is there, and is this gauge;\n"
     L"  - %1 is there, and what the gauge does with it;\n"
     L"  - copies of either where the simulator does not look for them;\n"
     L"  - each aircraft panel.cfg under Aircraft\\ that has the gauge, and where.\n"
     L"\n"
     L"Exit status: 0 all in place, 1 a problem found, 2 a bad command line.\n"},
    {MessageId::UninstallHelp,
     L"VELK_Trim_Sound_Setup uninstall [SIMFOLDER]\n"
     L"\n"
     L"Takes the trim sound gauge out of the simulator folder SIMFOLDER\n"
     L"(default: this folder) again:\n"
     L"  - every gaugeNN=VELK_Trim_Sound line off every aircraft panel that has\n"
     L"    it (a panel shared through [fltsim] alias= once), as remove --all;\n"
     L"  - Gauges\\VELK_Trim_Sound.gau deleted;\n"
     L"  - Sound\\VELK_Trim_Sound.wav deleted, or, where this program put a sound\n"
     L"    in place over one, the sound that was there put back from its .bak\n"
     L"    (with no gauge module there, the sound is yours and stays).\n"
     L"Nothing else is changed. A file that cannot be changed (read-only) is\n"
     L"named and the rest still done. Then it says what is left: the panels'\n"
     L"backups and this program.\n"
     L"\n"
     L"Exit status: 0 done, 1 something could not be taken away, 2 a bad command line.\n"},
    {MessageId::CheckSoundHelp,
     L"usage: VELK_Trim_Sound_Setup check-sound [FILE]\n"
     L"\n"
     L"Says what the gauge will do with a sound file: how much of it plays, or\n"
     L"why it stays silent. FILE defaults to %1 of the\n"
     L"simulator folder (the current one, else the program's own). The gauge\n"
     L"plays plain PCM (format tag 1) of 8 or 16 bits, mono or stereo, at\n"
     L"%2 to %3 Hz, and only its first 0.7 s;\n"
     L"make-sound turns other files into such a one: other WAV files,\n"
     L"compressed ones (ADPCM, A-law, mu-law, GSM, MP3 in a WAV) that this\n"
     L"PC's codecs decode, and MP3 files.\n"
     L"\n"
     L"Then it says how loud the part the gauge plays is (its peak in dBFS:\n"
     L"0 is full scale; clipped or very quiet said so) and any silence before\n"
     L"the sound starts, which the gauge plays too, so that it comes late.\n"
     L"\n"
     L"Exit status: 0 the gauge plays audible sound from this file on Windows,\n"
     L"1 it does not, 2 a bad command line.\n"},
    {MessageId::MakeSoundHelp,
     L"usage: VELK_Trim_Sound_Setup make-sound [--volume PERCENT] [--keep-start] IN OUT.wav\n"
     L"\n"
     L"Writes OUT.wav, a sound the gauge plays, from IN: 16-bit plain PCM at\n"
     L"the same sample rate, mono kept mono, stereo kept stereo, more channels\n"
     L"mixed down to stereo, cut at 0.7 s (the most the gauge plays) with a\n"
     L"5 ms fade so that the cut does not click.\n"
     L"\n"
     L"IN may be a WAV file of PCM (8, 16, 24 or 32 bits) or floating-point\n"
     L"samples, plain or in the extensible form; a compressed WAV (Microsoft\n"
     L"or IMA ADPCM, A-law, mu-law, GSM 6.10, MP3 inside a WAV), decoded by\n"
     L"this PC's own codecs; or an MP3 file. Ogg, FLAC, AAC, M4A and WMA files\n"
     L"are not taken: export them as WAV from your sound editor first.\n"
     L"\n"
     L"Silence before the sound starts is cut to 5 ms, so that the gauge\n"
     L"plays it as the trim wheel moves and not later.\n"
     L"\n"
     L"  --volume PERCENT  play it louder or quieter: 50 is half as loud in\n"
     L"                    the samples, 200 twice; %1 to %2, default 100\n"
     L"                    (unchanged). A volume that would clip is lowered\n"
     L"                    to the loudest that does not, and said so.\n"
     L"  --keep-start      keep the silence before the sound starts\n"
     L"\n"
     L"IN is never changed; OUT is written whole or not at all. OUT as the\n"
     L"gauge's own Sound\\VELK_Trim_Sound.wav is put in place as the window\n"
     L"puts one: the sound there before kept once as its .bak.\n"
     L"\n"
     L"Exit status: 0 OUT written, 1 a problem (nothing written), 2 a bad\n"
     L"command line.\n"},
    {MessageId::FolderOwnTaken, L"Using the simulator folder %1 (the program's own; %2 has no Aircraft folder)"},
    {MessageId::FolderCurrentTaken,
     L"Using the simulator folder %1 (the current one; the program's own folder %2 is another simulator folder, used only when started where there is none)"},
    {MessageId::NoAircraftFolderOne, L"%1 has no Aircraft folder"},
    {MessageId::NoAircraftFolderTwo, L"%1 and %2 have no Aircraft folder"},
    {MessageId::WindowUntitled, L"[%1]"},
    {MessageId::WindowTitled, L"[%1] \"%2\""},
    {MessageId::NoGaugeModule,
     L"%1; the gauge would not show, so nothing changed: unpack the release ZIP into this simulator folder first, then add the gauge again"},
    {MessageId::NearNamesOne, L"did you mean %1?"},
    {MessageId::NearNamesTwo, L"did you mean %1 or %2?"},
    {MessageId::NearNamesThree, L"did you mean %1, %2 or %3?"},
    {MessageId::ReleaseSoundDeleted, L"deleted (the release's own sound)"},
    {MessageId::PlacedSoundDeleted, L"deleted (put in place by this program, where there was no sound before)"},
    {MessageId::PlacedOverReleaseDeleted, L"deleted (put in place by this program over the release's own sound)"},
    {MessageId::SoundPutBack, L"the sound there before this program first put one in place, put back from %1"},
    {MessageId::SoundNotOurs,
     L"left as it is: not the release's own sound, and no backup says this program put it there"},
    {MessageId::SoundBackupReleaseDeleted, L"deleted (it held only the release's own sound)"},
    {MessageId::SoundBackupMarkDeleted, L"deleted (it marked that there was no sound before)"},
    {MessageId::LeftPanelBackup, L"the panel as it was before this program first changed it"},
    {MessageId::LeftSoundBackup, L"the sound there before this program first put one in place"},
    {MessageId::LeftSetupProgram, L"this program; delete it when you no longer need it"},
    {MessageId::LeftInstallFile, L"the release's instructions; delete it when you no longer need it"},
    {MessageId::LeftLicenceFile, L"the release's licence; delete it when you no longer need it"},
    {MessageId::LeftChangesFile, L"the release's list of changes; delete it when you no longer need it"},
    {MessageId::SoundIsRelease, L"the release's own sound, as the ZIP put it in"},
    {MessageId::SoundIsOther, L"not the release's own sound: one put in place, or yours"},
    {MessageId::SoundBackupMade, L"the sound as it was, kept once"},
    {MessageId::SoundMarkMade,
     L"empty: it marks that there was no sound before, so that uninstall deletes the one put in place"},
    {MessageId::StartNoSuchFile,
     L"%1: no such file; drop a WAV or MP3 file on the program's icon, or take one with Choose sound..."},
    {MessageId::StartNotASound, L"%1: not a sound file (the program takes WAV and MP3 files); nothing was offered"},
    {MessageId::StartSeveralFiles,
     L"Started with %1 files: one sound at a time, so none was offered; drop one on the window or the program's icon"},
    {MessageId::StartNotACommand,
     L"Started with \"%1\", which is no command and no sound file; VELK_Trim_Sound_Setup --help in a command prompt lists the commands"},
    {MessageId::NoSuchCommand,
     L"VELK_Trim_Sound_Setup: no command \"%1\"; VELK_Trim_Sound_Setup --help lists them\n"},
    {MessageId::CommandOutOfMemory, L"%1: not enough memory to read %2\n"},
    {MessageId::CommandOutOfMemoryFile, L"its file"},
    {MessageId::CommandStopped, L"%1: stopped by an error of its own (%2); nothing more was done\n"},
    {MessageId::ListMore, L"%1, %2"},
    {MessageId::SpotChosen, L"where --at put it"},
    {MessageId::SpotDarkest, L"on the darkest spot of %1"},
    {MessageId::SpotNoPicture, L"at 0, 0: %1 names no background picture (file=)"},
    {MessageId::SpotPictureUnreadable, L"at 0, 0: cannot read %1: %2"},
    {MessageId::BackupMade, L"the file as it was"},
    {MessageId::CannotBeChanged, L"cannot be changed: %1; nothing changed"},
    {MessageId::NothingChanged, L"%1; nothing changed"},
    {MessageId::GaugeRemoved, L"removed %1 from %2"},
    {MessageId::SharesPanel, L"shares the panel of %1 ([fltsim] alias=%2)"},
    {MessageId::NoSuchFileOrFolder, L"no such file or folder"},
    {MessageId::NoSuchFileOrFolderNear, L"no such file or folder; %1"},
    {MessageId::NoPanelFolder, L"no Panel\\panel.cfg in this folder; name the panel.cfg itself"},
    {MessageId::SeveralPanels, L"this aircraft has %1 panels; name the one you mean:"},
    {MessageId::SeveralPanelsOne, L"    %1"},
    {MessageId::GaugeAdded, L"added %1 to %2, %3"},
    {MessageId::WindowFlownWith, L"%1 is the window you fly with (its ident= names the main panel)"},
    {MessageId::WindowFirstOpen, L"%1 is the first window that starts open (visible=1)"},
    {MessageId::GaugeGap,
     L"warning: %1 has no gauge%2; the simulator may stop reading a window's gauges at a gap, so "
     L"renumber its gauges if this one does not show"},
    {MessageId::LoadAgainGauge, L"Load the aircraft again to see the gauge."},
    {MessageId::AlreadyThere, L"%1 already has the gauge (%2); nothing changed"},
    {MessageId::LoadAgainChange, L"Load the aircraft again to see the change."},
    {MessageId::NotThere, L"no window has the gauge; nothing changed"},
    {MessageId::NoSuchWindow, L"no %1 section (its windows: %2); nothing changed"},
    {MessageId::NoWindows, L"no %1 section (it has no window sections); nothing changed"},
    {MessageId::OnlyVirtualCockpits,
     L"only virtual-cockpit sections (%1), no 2D window ([WindowNN]) for the gauge; nothing "
     L"changed"},
    {MessageId::FileNotThere, L"not there"},
    {MessageId::FileDeleted, L"deleted"},
    {MessageId::CannotBeDeleted, L"cannot be deleted: %1; left as it is"},
    {MessageId::NoPanelHasGauge, L"No aircraft's panel.cfg has the gauge."},
    {MessageId::Left, L"Left: %1 (%2)"},
    {MessageId::NotAllTakenAway, L"Not all of it could be taken away: see the refusals above."},
    {MessageId::StartsClosedOpenInFlight,
     L"%1 starts closed (visible=0): the trim sound plays only while it is open; open it in "
     L"flight to hear it"},
    {MessageId::StartsClosedAddAgain,
     L"%1 starts closed (visible=0): the trim sound plays only while it is open; remove it and "
     L"add it again to put it on %2, the window you fly with"},
    {MessageId::StartsClosedAddWithoutWindow,
     L"%1 starts closed (visible=0): the trim sound plays only while it is open; remove it and "
     L"add it again without --window to put it on %2, the window you fly with"},
    {MessageId::StartsClosedCheckAgain,
     L"%1 starts closed (visible=0): the trim sound plays only while it is open; uncheck the "
     L"panel and check it again to put it on %2, the window you fly with"},
    {MessageId::CopyOfGauge, L"not used; the simulator loads only %1"},
    {MessageId::CopyOfSound, L"not used; the gauge plays only %1 of the simulator folder"},
    {MessageId::NoAircraftFolderHere, L"missing; is this the simulator folder?"},
    {MessageId::NoAircraftFolderThere, L"missing; is %1 the simulator folder?"},
    {MessageId::HasGauge, L"%1 has the gauge (%2)"},
    {MessageId::SkipsNumber, L"%1 skips a gauge number; the simulator may stop reading its gauges at a gap"},
    {MessageId::SharesPanelWithGauge, L"shares the panel of %1 ([fltsim] alias=%2), which has the gauge in %3"},
    {MessageId::StatusOnlyVirtualCockpits, L"only virtual-cockpit sections ([VCockpitNN]), no 2D window ([WindowNN]) for the gauge"},
    {MessageId::StatusNoPanelHasGauge, L"no aircraft's panel.cfg has the gauge"},
    {MessageId::AllInPlace, L"All in place: load the aircraft and move the trim to hear it."},
    {MessageId::FileLine, L"%1: %2\n"},
    {MessageId::NoSuchFolder, L"%1: no such folder\n"},
    {MessageId::NoAircraftFolderThisFolder, L"this folder: no Aircraft folder; is this the simulator folder?\n"},
    {MessageId::NoAircraftFolderIsThis, L"%1: no Aircraft folder; is this the simulator folder?\n"},
    {MessageId::BadCommandLine, L"VELK_Trim_Sound_Setup %1: %2; see VELK_Trim_Sound_Setup %1 --help\n"},
    {MessageId::OneNameOnly, L"one %1 only; a name with spaces goes in quotes: VELK_Trim_Sound_Setup %2 \"%3\""},
    {MessageId::UnknownOption, L"unknown option %1"},
    {MessageId::WindowNeedsNumber, L"--window needs a window number, such as 00 or 1"},
    {MessageId::AtNeedsPlace, L"--at needs a place in pixels, such as 12,340"},
    {MessageId::NamePanel, L"name the panel.cfg or the aircraft folder"},
    {MessageId::NothingWritten, L"%1; nothing written"},
    {MessageId::VolumeNeedsPercent, L"--volume needs a percent from %1 to %2, such as 60 or 150"},
    {MessageId::MakeSoundNeedsTwo, L"make-sound: needs IN and OUT.wav (try make-sound --help)\n"},
    {MessageId::MakeSoundNeedsTwoSpaces,
     L"make-sound: needs IN and OUT.wav; a name with spaces goes in quotes (try make-sound "
     L"--help)\n"},
    {MessageId::CheckSoundOneFile, L"check-sound: one file at a time (try check-sound --help)\n"},
    {MessageId::ConsoleConvertSound, L"make one with make-sound"},
    {MessageId::ConsoleAddGauge, L"add it with VELK_Trim_Sound_Setup add %1"},
    {MessageId::ConsoleChangeVolume, L"make-sound --volume PERCENT makes one louder or quieter"},
    {MessageId::ConsoleCutStart, L"make-sound cuts it"},
    {MessageId::ConsoleRunAsAdministrator, L"right-click the setup program, Run as administrator"},
    {MessageId::WindowConvertSound, L"Choose sound... converts one as it puts it in place"},
    {MessageId::WindowAddGauge, L"check a panel in the list"},
    {MessageId::WindowChangeVolume, L"Volume, beside Play, makes it louder or quieter"},
    {MessageId::WindowCutStart, L"Choose sound... cuts it as it puts a sound in place"},
    {MessageId::WindowRunAsAdministrator, L"Run as administrator, below, opens this window again as administrator"},
    {MessageId::ColumnUnspellable, L"unusable until renamed: letters this PC cannot spell"},
    {MessageId::ColumnShares, L"shares %1: %2"},
    {MessageId::ColumnNotOnItVirtual, L"not on it (only virtual-cockpit sections, no 2D window)"},
    {MessageId::ColumnNotOnIt, L"not on it"},
    {MessageId::ColumnIn, L"in %1"},
    {MessageId::ColumnLine, L", line %1"},
    {MessageId::ColumnStartsClosed, L", starts closed: silent until opened"},
    {MessageId::ColumnUnreadable, L"; cannot read it: %1"},
    {MessageId::ColumnNotText, L" (not a text file)"},
    {MessageId::ColumnMarkStarts, L" (a UTF-8 byte-order mark starts line %1)"},
    {MessageId::ColumnMarkIn, L" (a UTF-8 byte-order mark is in line %1)"},
    {MessageId::ColumnAdminOnly, L" (only an administrator can change it)"},
    {MessageId::ColumnReadOnly, L" (read-only)"},
    {MessageId::ColumnCannotBeChanged, L"; cannot be changed: %1"},
    {MessageId::Percent, L"%1 %%"},
    {MessageId::AtVolume, L" at %1 volume"},
    {MessageId::AtVolumeLimited, L" at %1 volume, the loudest it goes without clipping (%2 asked)"},
    {MessageId::WithAdvice, L"%1; %2"},
    {MessageId::PlanCopy, L"Not in place yet: Put it in place copies it as it is."},
    {MessageId::PlanConvert, L"Not in place yet: Put it in place converts it to %1."},
    {MessageId::PlanStartCut, L", %1 of silence at the start cut"},
    {MessageId::PlanDecodedPart, L", the part before the damage"},
    {MessageId::PlanRefuse, L"It cannot be used: %1; Put it in place is off."},
    {MessageId::PlaysAtVolume, L"Play plays it%1; Put it in place writes it so."},
    {MessageId::NoFolderFound, L"none found here: choose it with Folder..."},
    {MessageId::OfferRefused, L"%1: cannot be used: %2; Put it in place is off"},
    {MessageId::Offered, L"%1: offered; listen with Play, then Put it in place makes it the gauge's sound"},
    {MessageId::SoundAlready, L"is the sound already; nothing changed"},
    {MessageId::CannotReadIt, L"cannot read it: %1; nothing changed"},
    {MessageId::CannotBeUsed, L"cannot be used: %1; nothing changed"},
    {MessageId::CannotMakeFolder, L"cannot make the folder: %1; nothing changed"},
    {MessageId::PlacedCopy, L"now %1, as it is (%2)"},
    {MessageId::PlacedConverted, L"now %1, converted as make-sound does (%2)"},
    {MessageId::AtPercent, L"at %1"},
    {MessageId::LevelQuestion, L"%1\n\nPut it in place all the same? (No: move Volume, beside Play, first.)"},
    {MessageId::CannotBePutBack, L"cannot be put back: %1; nothing changed"},
    {MessageId::NotPutInPlace, L"%1: not put in place; nothing changed"},
    {MessageId::PlayConverted, L"%1, converted as make-sound does (%2)"},
    {MessageId::NoSoundDevice, L"No sound device: DirectSound cannot be opened, so the gauge is silent on this PC too"},
    {MessageId::NothingToPlay, L"%1 (nothing to play)"},
    {MessageId::Playing, L"Playing %1"},
    {MessageId::NotElevatedNo, L"Not started as administrator: No was chosen"},
    {MessageId::NotElevated, L"Not started as administrator: %1"},
    {MessageId::NoAircraftFolderIsThisLine, L"%1: no Aircraft folder; is this the simulator folder?"},
    {MessageId::OneSoundAtATime, L"One sound at a time: took the first of %1 files"},
    {MessageId::ElevatedNoDrag,
     L"Running as administrator: a sound dragged from Explorer does not reach this window; take "
     L"it with Choose sound... or drop it on the program's icon"},
    {MessageId::ChooseFolder, L"%1: choose the simulator folder with Folder..."},
    {MessageId::WorkingOn, L"Working on the simulator folder %1"},
    {MessageId::OutOfMemoryTheFile, L"not enough memory to read the file; nothing more was done"},
    {MessageId::OutOfMemory, L"not enough memory to read %1; nothing more was done"},
    {MessageId::StoppedByError, L"stopped by an error of its own (%1); nothing more was done"},
    {MessageId::ChooseFolderFirst, L"Choose the simulator folder first (Folder...)"},
    {MessageId::LevelQuestionTitle, L"Put this sound in place?"},
    {MessageId::UnreadNoSuchFile, L"cannot open: no such file"},
    {MessageId::UnreadCannotOpen, L"cannot open"},
    {MessageId::UnreadNotRiffWave, L"not a RIFF WAVE file"},
    {MessageId::UnreadNoFormatChunk, L"no format chunk"},
    {MessageId::UnreadFormatDamaged, L"the format chunk is damaged (too short, or its extra bytes missing)"},
    {MessageId::UnreadEndsInFormat, L"the file ends inside its format chunk"},
    {MessageId::UnreadNoMemory, L"not enough memory to read the format"},
    {MessageId::UnreadOpenError, L"the file cannot be read (error %1)"},
    {MessageId::CodecNone, L", and this PC has no codec to decode it"},
    {MessageId::CodecRefused,
     L", and this PC's codec refuses its format record (damaged, or a rate or channel count the "
     L"codec does not take)"},
    {MessageId::CodecDamaged, L", and nothing of its data decodes: the file is damaged"},
    {MessageId::SilentMp3TagPastEnd,
     L"silent: an MP3 file whose ID3 tag runs past its end; the gauge plays plain PCM WAV files "
     L"only"},
    {MessageId::SilentMp3NoAudio, L"silent: an MP3 file without MPEG Layer III audio; the gauge plays plain PCM WAV files only"},
    {MessageId::SilentMp3, L"silent: an MP3 file (%1); the gauge plays plain PCM WAV files only%2"},
    {MessageId::SilentOtherKind, L"silent: %1; the gauge plays plain PCM WAV files only"},
    {MessageId::Silent, L"silent: %1"},
    {MessageId::SilentNotPlainPcm, L"silent: %1; the gauge plays plain PCM only (tag 1)%2"},
    {MessageId::SilentTooWide, L"silent: %1-bit PCM samples; the gauge plays 8- or 16-bit PCM (Wine up to %2 bits)"},
    {MessageId::SilentNoData, L"silent: no data chunk"},
    {MessageId::SilentChannelsBits, L"silent: DirectSound refuses a format of %1 channels of %2 bits"},
    {MessageId::SilentBlockAlign, L"silent: DirectSound refuses the format: block align %1, not %2 (%3 channels x %4 bits / 8)"},
    {MessageId::SilentByteRate,
     L"silent: DirectSound refuses the format: %1 bytes per second, not %2 (%3 Hz x %4-byte "
     L"blocks)"},
    {MessageId::SilentBuffer, L"silent: DirectSound refuses a buffer of %1 bytes"},
    {MessageId::SilentWindowsBits,
     L"silent on Windows: its DirectSound takes plain PCM of 8 or 16 bits only, not %1 (Wine's "
     L"plays it)"},
    {MessageId::SilentWindowsChannels,
     L"silent on Windows: its DirectSound takes plain PCM of one or two channels only, not %1 "
     L"(Wine 8's plays it, Wine 10's does not)"},
    {MessageId::SilenceDataCut, L"%1 s of silence: the data chunk announces %2 bytes, the file holds %3"},
    {MessageId::SilenceDataUnreadable, L"%1 s of silence: the data cannot be read (error %2)"},
    {MessageId::SilenceDataEmpty, L"%1 s of silence: the data chunk is empty"},
    {MessageId::SilenceAll, L"%1 s of silence: every sample it plays is silence"},
    {MessageId::PlaysFirst, L"plays the first %1 of %2 of %3; the rest is cut"},
    {MessageId::PlaysThenSilence, L"plays %1 of %2, then %3 of silence"},
    {MessageId::Plays, L"plays %1 of %2"},
    {MessageId::PlaysDataCut, L" (the data chunk announces %1 bytes, the file holds %2)"},
    {MessageId::RateWords, L"a sample rate of %1 Hz; the gauge plays %2 to %3 Hz only"},
    {MessageId::PeakAtVolume, L"%1 it peaks at %2 dBFS"},
    {MessageId::PeakConverted, L"once converted, it peaks at %1 dBFS"},
    {MessageId::Peak, L"the part the gauge plays peaks at %1 dBFS"},
    {MessageId::Clipped, L"clipped: %1, with %2 samples in runs at full scale"},
    {MessageId::VeryQuiet, L"very quiet: %1, lost under the simulator's own sound"},
    {MessageId::LateStartConverted, L"once converted, it starts after %1 of silence"},
    {MessageId::LateStart, L"starts after %1 of silence: the gauge plays it that late"},
    {MessageId::OutIsFolder, L"is a folder"},
    {MessageId::OutReadOnly, L"is read-only; nothing written"},
    {MessageId::OutNoSuchFolder, L"no such folder"},
    {MessageId::OutFolderUnwritable, L"the folder cannot be written"},
    {MessageId::OutCannotWrite, L"cannot write it (disk full, or the file read-only or in use?)"},
    {MessageId::Mp3Name, L"MP3"},
    {MessageId::ThroughCodec, L" through this PC's codec (%1)"},
    {MessageId::SourceChannels, L"%1-channel %2"},
    {MessageId::SourceMp3, L"an MP3 file (%1)"},
    {MessageId::Converted, L"%1 of %2 from %3"},
    {MessageId::ConvertedDamaged, L", the %1 before its damaged data"},
    {MessageId::CutAtOf, L", cut at %1 of %2 with a %3 ms fade"},
    {MessageId::CutAt, L", cut at %1 with a %2 ms fade"},
    {MessageId::ConvertedVolume, L", at %1 volume"},
    {MessageId::ConvertedLimited, L", at %1 volume, the loudest that does not clip (%2 would)"},
    {MessageId::FormatDoesNotAddUp, L"its format does not add up: block align %1 for %2 channels of %3 bits"},
    {MessageId::CannotConvert, L"cannot convert %1"},
    {MessageId::NoCodecFor, L"%1: this PC has no codec to decode it"},
    {MessageId::CodecRefusesRecord,
     L"the PC's codec refuses its %1 format record (damaged, or a rate or channel count the codec "
     L"does not take)"},
    {MessageId::NothingDecodes, L"damaged: nothing of its %1 data decodes"},
    {MessageId::CannotConvertKind, L"cannot convert %1; make-sound takes WAV and MP3 files"},
    {MessageId::Mp3NoFrame, L"an MP3 file without MPEG Layer III audio: nothing to decode"},
    {MessageId::Mp3TagPastEnd, L"an MP3 file whose ID3 tag runs past its end: no audio in it"},
    {MessageId::NoDataChunk, L"no data chunk"},
    {MessageId::NoSamples, L"no samples in its data chunk"},
    {MessageId::SamplesUnreadable, L"its samples cannot be read"},
    {MessageId::AllSilenceShort, L"every sample of its first 0.7 s is silence: nothing to make"},
    {MessageId::AllSilenceRead, L"every sample of its first %1 is silence: nothing to make"},
    {MessageId::DataCutWarning, L"warning: the data chunk announces %1 bytes, the file holds %2"},
    {MessageId::TagPcm, L"PCM"},
    {MessageId::TagAdpcm, L"Microsoft ADPCM"},
    {MessageId::TagFloat, L"floating-point samples"},
    {MessageId::TagAlaw, L"A-law"},
    {MessageId::TagMulaw, L"mu-law"},
    {MessageId::TagImaAdpcm, L"IMA ADPCM"},
    {MessageId::TagGsm, L"GSM 6.10"},
    {MessageId::TagMpeg, L"MPEG audio"},
    {MessageId::ExtensibleUnknown, L"extensible format (tag 0xFFFE) of an unknown kind"},
    {MessageId::ExtensibleBits, L"extensible format (tag 0xFFFE) holding %1-bit %2"},
    {MessageId::ExtensibleHolding, L"extensible format (tag 0xFFFE) holding %1"},
    {MessageId::FormatBits, L"%1-bit %2 (format tag %3)"},
    {MessageId::FormatNamed, L"%1 (format tag %2)"},
    {MessageId::FormatTag, L"format tag %1 (0x%2)"},
    {MessageId::PcmMono, L"%1-bit mono %2 Hz PCM"},
    {MessageId::PcmStereo, L"%1-bit stereo %2 Hz PCM"},
    {MessageId::PcmChannels, L"%1-bit %2-channel %3 Hz PCM"},
    {MessageId::Seconds, L"%1 s"},
    {MessageId::KindMp3, L"an MP3 file"},
    {MessageId::KindWave, L"a WAV file"},
    {MessageId::KindOgg, L"an Ogg file (Vorbis, Opus or FLAC inside)"},
    {MessageId::KindFlac, L"a FLAC file"},
    {MessageId::KindAac, L"an AAC file"},
    {MessageId::KindMp4, L"an M4A or MP4 file (AAC or ALAC inside)"},
    {MessageId::KindWma, L"a WMA file"},
    {MessageId::KindUnknown, L"a file of an unknown kind"},
    {MessageId::Mono, L"mono"},
    {MessageId::Stereo, L"stereo"},
    {MessageId::Mp3Variable, L"MPEG-%1 Layer III, %2 Hz %3, variable bit rate"},
    {MessageId::Mp3Constant, L"MPEG-%1 Layer III, %2 Hz %3, %4 kbit/s"},
    {MessageId::Milliseconds, L"%1 ms"},
    {MessageId::VolumeNotTaken, L"a volume of %1 %% is not taken (from %2 to %3 %%)"},
    {MessageId::ErrorAccessDenied, L"access denied (read-only?)"},
    {MessageId::ErrorSharing, L"another program has it open"},
    {MessageId::ErrorDiskFull, L"the disk is full"},
    {MessageId::ErrorWriteProtect, L"the disk is write-protected"},
    {MessageId::ErrorNumber, L"error %1"},
    {MessageId::ProblemReadOnly, L"it is read-only"},
    {MessageId::ProblemIsFolder, L"it is a folder"},
    {MessageId::ProblemAdminOnly, L"Windows lets only an administrator change files here"},
    {MessageId::ProblemTooLarge, L"larger than the %1 MB it reads"},
    {MessageId::StepBackup, L"cannot make a backup beside it: %1"},
    {MessageId::StepScratch, L"cannot write the new file beside it: %1"},
    {MessageId::StepReplace, L"cannot replace it: %1"},
    {MessageId::StepPlace, L"cannot put it in place: %1"},
    {MessageId::StepDelete, L"cannot delete it: %1"},
    {MessageId::AdviceExportPcm16, L"export it as 16-bit PCM WAV from your sound editor"},
    {MessageId::AdviceExportPcm, L"export it as PCM (16 or 24 bits) from your sound editor"},
    {MessageId::AdviceResample, L"resample it (22050 or 44100 Hz)"},
    {MessageId::AdviceUpdateGauge, L"unpack this program's release ZIP into the simulator folder to update it"},
    {MessageId::AdviceOwnSetup, L"use the setup program that came with it"},
    {MessageId::UnspellableName,
     L"its name has letters this PC's code page cannot spell (shown as ?); neither this program "
     L"nor the simulator can use it until it is renamed"},
    {MessageId::NotWindowsModule, L"not a 32-bit Windows module"},
    {MessageId::CannotLoad, L"cannot load it: %1"},
    {MessageId::ExportNameOutside, L"the export directory's name lies outside the module"},
    {MessageId::ModuleDamaged, L"damaged (%1); unpack it again from the release ZIP"},
    {MessageId::NotGaugeModule, L"not a gauge module (a gauge exports ImportTable and Linkage)"},
    {MessageId::OtherGaugeModule, L"a gauge module, but not this one (it calls itself \"%1\")"},
    {MessageId::Missing, L"missing"},
    {MessageId::NotThisGauge, L"not this gauge (%1)"},
    {MessageId::VersionUnknown,
     L"its version is unknown (it has no version resource); this setup program is %1; unpack it "
     L"again from the release ZIP"},
    {MessageId::VersionSame, L"version %1, same as this setup program (%2)"},
    {MessageId::VersionOlder, L"version %1, older than this setup program (%2)"},
    {MessageId::VersionNewer, L"version %1, newer than this setup program (%2)"},
    {MessageId::GaugeMissing, L"missing; the simulator loads gauges from its Gauges folder only"},
    {MessageId::TheTrimGauge, L"the trim sound gauge"},
    {MessageId::SoundMissing, L"missing; without it the gauge is silent"},
    {MessageId::NotBmp, L"not a BMP picture"},
    {MessageId::BmpUnusual,
     L"a compressed or unusual BMP (%1 bits per pixel, compression %2); only uncompressed ones "
     L"are read"},
    {MessageId::BmpNoSize, L"a BMP picture of no size"},
    {MessageId::BmpTooLarge,
     L"a picture larger than any panel (%1 x %2 pixels; at most %3 a side and %4 million pixels "
     L"are read)"},
    {MessageId::BmpPalette, L"a BMP picture with a damaged palette"},
    {MessageId::BmpCutShort, L"a BMP picture cut short"},
    {MessageId::MoreGaps, L" and %1 more gaps"},
    {MessageId::MarkStartsLine,
     L"a UTF-8 byte-order mark (the bytes EF BB BF) starts line %1, and the simulator may not "
     L"read past it; save the file without it (in Notepad: Save As, Encoding ANSI)"},
    {MessageId::MarkInLine,
     L"a UTF-8 byte-order mark (the bytes EF BB BF) stands in the middle of line %1, and the "
     L"simulator may not read past it; save the file without it (in Notepad: Save As, Encoding "
     L"ANSI)"},
    {MessageId::NotTextFile, L"not a text file (it holds NUL bytes); nothing changed"},
    {MessageId::CannotReadPanel, L"cannot read it: %1"},
    {MessageId::AliasLoop, L"leads back to %1: the aliases go round in a loop"},
    {MessageId::AliasNoPanel, L"names no panel (no %1)"},
    {MessageId::FileSaid, L"%1: %2"},
    {MessageId::AliasSaid, L"[fltsim] alias=%1 %2"},
    {MessageId::OutIsIn, L"is IN itself; make-sound never writes over IN, name another OUT"},
    {MessageId::FileLineSaid, L"%1 line %2: %3"},
};

const size_t MESSAGE_COUNT = sizeof MESSAGES / sizeof MESSAGES[0];
