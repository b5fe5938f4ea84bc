// Every sentence the setup program says, one row an id, a column a
// language (English, then German): the one place a translator touches
// (beside the window's control texts in window.rc).
// Fields are %1, %2 ... as FormatMessage has them; %% is a percent sign.
// Each language's text has the same fields, in whatever order it needs.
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
     L"Exit status: 0 done, 1 a problem was found, 2 a bad command line.\n",
     L"VELK_Trim_Sound_Setup: baut das Gauge VELK_Trim_Sound ins Panel eines Flugzeugs ein\n"
     L"und pr\u00FCft ihren Sound, f\u00FCr den Microsoft Flight Simulator 98.\n"
     L"Im Simulatorordner starten, wo das ZIP entpackt wurde. Ohne Befehl gestartet\n"
     L"(Doppelklick) oder nur mit einer Sounddatei oder einem Simulatorordner\n"
     L"\u00F6ffnet es sein Fenster.\n"
     L"\n"
     L"  VELK_Trim_Sound_Setup add PANEL [--window NN] [--at X,Y]\n"
     L"      das Gauge in ein Panel einbauen: PANEL ist eine panel.cfg oder ein Flugzeugordner\n"
     L"  VELK_Trim_Sound_Setup remove PANEL\n"
     L"      das Gauge wieder aus dem Panel nehmen (--all: aus allen Panels)\n"
     L"  VELK_Trim_Sound_Setup uninstall [SIMFOLDER]\n"
     L"      das Gauge aus allen Panels nehmen, Modul und Sound l\u00F6schen\n"
     L"  VELK_Trim_Sound_Setup status [SIMFOLDER]\n"
     L"      Gauge, Sound und die Panels pr\u00FCfen, die sie verwenden\n"
     L"  VELK_Trim_Sound_Setup check-sound [FILE]\n"
     L"      sagen, was das Gauge mit einer Sounddatei macht\n"
     L"  VELK_Trim_Sound_Setup make-sound [--volume PERCENT] [--keep-start] IN OUT.wav\n"
     L"      eine Sounddatei (WAV oder MP3) in eine umwandeln, die das Gauge abspielt\n"
     L"\n"
     L"Nach jedem Befehl w\u00E4hlt --language de oder --language en Deutsch oder Englisch\n"
     L"(sonst die Sprache von Windows); ein Skript, das die Ausgabe liest, gibt --language en an.\n"
     L"Jeder Befehl erkl\u00E4rt sich selbst: VELK_Trim_Sound_Setup add --help\n"
     L"Exit-Code: 0 erledigt, 1 ein Problem gefunden, 2 eine fehlerhafte Befehlszeile.\n"},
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
     L"Exit status: 0 done or already there, 1 a problem, 2 a bad command line.\n",
     L"VELK_Trim_Sound_Setup add PANEL [--window NN] [--at X,Y]\n"
     L"\n"
     L"Baut das Trimmsound-Gauge ins Panel eines Flugzeugs ein: f\u00FCgt die Zeile\n"
     L"    gaugeNN=VELK_Trim_Sound, X, Y\n"
     L"in den Abschnitt [WindowNN] des Panels ein, hinter seiner letzten Gauge-Zeile,\n"
     L"mit der n\u00E4chsten Gauge-Nummer. Sonst \u00E4ndert sich nichts an der Datei.\n"
     L"\n"
     L"  PANEL        eine panel.cfg oder ein Flugzeugordner (dessen Panel\\panel.cfg)\n"
     L"  --window NN  das Fenster, in das sie kommt; sonst das Fenster, mit dem man\n"
     L"               fliegt: das mit ident MAIN_PANEL (oder 0), sonst das erste,\n"
     L"               das offen startet (visible=1), sonst [Window00]\n"
     L"  --at X,Y     wohin sie kommt, in Pixeln des Hintergrundbilds des Fensters;\n"
     L"               sonst auf die dunkelste 10 x 10 gro\u00DFe Stelle des Bilds, wo das\n"
     L"               schwarze Quadrat des Gauges nicht auff\u00E4llt\n"
     L"\n"
     L"Wenn dieses Programm eine panel.cfg zum ersten Mal \u00E4ndert, hebt es die Datei\n"
     L"daneben als panel.cfg.bak auf und \u00FCberschreibt diese nie.\n"
     L"Das Flugzeug neu laden, um die \u00C4nderung zu sehen. In einem Simulatorordner ohne\n"
     L"das Modul dieser Gauge (Gauges\\VELK_Trim_Sound.gau) wird nichts ge\u00E4ndert:\n"
     L"zuerst das Release-ZIP dort entpacken.\n"
     L"Exit-Code: 0 erledigt oder schon drin, 1 ein Problem, 2 eine fehlerhafte Befehlszeile.\n"},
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
     L"Exit status: 0 done or nothing to remove, 1 a problem, 2 a bad command line.\n",
     L"VELK_Trim_Sound_Setup remove PANEL\n"
     L"VELK_Trim_Sound_Setup remove --all [SIMFOLDER]\n"
     L"\n"
     L"Nimmt das Trimmsound-Gauge aus dem Panel eines Flugzeugs: entfernt jede Zeile\n"
     L"gaugeNN=VELK_Trim_Sound aus seinen Fensterabschnitten. Sonst \u00E4ndert sich nichts\n"
     L"an der Datei: sie ist wieder so wie vor dem Einbau des Gauges.\n"
     L"\n"
     L"  PANEL        eine panel.cfg oder ein Flugzeugordner (dessen Panel\\panel.cfg)\n"
     L"  --all        aus jedem Flugzeugpanel im Simulatorordner SIMFOLDER\n"
     L"               (sonst dieser Ordner), das sie hat; ein Panel, das sich nicht\n"
     L"               \u00E4ndern l\u00E4sst, wird genannt, die anderen trotzdem ge\u00E4ndert\n"
     L"\n"
     L"Wenn dieses Programm eine panel.cfg zum ersten Mal \u00E4ndert, hebt es die Datei\n"
     L"daneben als panel.cfg.bak auf und \u00FCberschreibt diese nie.\n"
     L"Exit-Code: 0 erledigt oder nichts zu entfernen, 1 ein Problem, 2 eine fehlerhafte Befehlszeile.\n"},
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
     L"Exit status: 0 all in place, 1 a problem found, 2 a bad command line.\n",
     L"VELK_Trim_Sound_Setup status [SIMFOLDER]\n"
     L"\n"
     L"Pr\u00FCft alles, wovon abh\u00E4ngt, ob der Trimmsound zu h\u00F6ren ist, im Simulatorordner\n"
     L"SIMFOLDER (sonst dieser Ordner):\n"
     L"  - Gauges\\VELK_Trim_Sound.gau ist da und ist dieses Gauge;\n"
     L"  - %1 ist da, und was das Gauge damit macht;\n"
     L"  - Kopien davon, wo der Simulator nicht nach ihnen sucht;\n"
     L"  - jede panel.cfg unter Aircraft\\, die das Gauge hat, und wo.\n"
     L"\n"
     L"Exit-Code: 0 alles an seinem Platz, 1 ein Problem gefunden, 2 eine fehlerhafte Befehlszeile.\n"},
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
     L"Exit status: 0 done, 1 something could not be taken away, 2 a bad command line.\n",
     L"VELK_Trim_Sound_Setup uninstall [SIMFOLDER]\n"
     L"\n"
     L"Nimmt das Trimmsound-Gauge wieder aus dem Simulatorordner SIMFOLDER\n"
     L"(sonst dieser Ordner):\n"
     L"  - jede Zeile gaugeNN=VELK_Trim_Sound aus jedem Flugzeugpanel, das sie hat\n"
     L"    (ein \u00FCber [fltsim] alias= geteiltes Panel einmal), wie remove --all;\n"
     L"  - Gauges\\VELK_Trim_Sound.gau gel\u00F6scht;\n"
     L"  - Sound\\VELK_Trim_Sound.wav gel\u00F6scht, oder, wo dieses Programm einen Sound\n"
     L"    \u00FCber einen anderen gelegt hat, der vorherige Sound aus seiner .bak zur\u00FCckgeholt\n"
     L"    (ohne Gauge-Modul ist der Sound Ihrer und bleibt).\n"
     L"Sonst wird nichts ge\u00E4ndert. Eine Datei, die sich nicht \u00E4ndern l\u00E4sst "
     L"(schreibgesch\u00FCtzt),\n"
     L"wird genannt, der Rest trotzdem erledigt. Danach sagt es, was \u00FCbrig bleibt:\n"
     L"die Sicherungen der Panels und dieses Programm.\n"
     L"\n"
     L"Exit-Code: 0 erledigt, 1 etwas lie\u00DF sich nicht entfernen, 2 eine fehlerhafte Befehlszeile.\n"},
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
     L"1 it does not, 2 a bad command line.\n",
     L"Aufruf: VELK_Trim_Sound_Setup check-sound [FILE]\n"
     L"\n"
     L"Sagt, was das Gauge mit einer Sounddatei macht: wie viel davon es spielt, oder\n"
     L"warum es stumm bleibt. FILE ist ohne Angabe %1 des\n"
     L"Simulatorordners (des aktuellen, sonst des Programmordners). Das Gauge\n"
     L"spielt reines PCM (Format-Tag 1) mit 8 oder 16 Bit, mono oder stereo, mit\n"
     L"%2 bis %3 Hz, und nur die ersten 0,7 s;\n"
     L"make-sound wandelt andere Dateien in eine solche um: andere WAV-Dateien,\n"
     L"komprimierte (ADPCM, A-law, mu-law, GSM, MP3 in einer WAV), die die Codecs\n"
     L"dieses PCs dekodieren, und MP3-Dateien.\n"
     L"\n"
     L"Danach sagt es, wie laut der Teil ist, den das Gauge spielt (sein Spitzenpegel\n"
     L"in dBFS: 0 ist Vollaussteuerung; \u00FCbersteuert oder sehr leise wird gesagt), und\n"
     L"ob vor dem Sound Stille liegt, die das Gauge mitspielt, sodass er zu sp\u00E4t kommt.\n"
     L"\n"
     L"Exit-Code: 0 das Gauge spielt unter Windows h\u00F6rbaren Sound aus dieser Datei,\n"
     L"1 es tut das nicht, 2 eine fehlerhafte Befehlszeile.\n"},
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
     L"command line.\n",
     L"Aufruf: VELK_Trim_Sound_Setup make-sound [--volume PERCENT] [--keep-start] IN OUT.wav\n"
     L"\n"
     L"Schreibt OUT.wav, einen Sound, den das Gauge spielt, aus IN: 16-Bit-PCM mit\n"
     L"derselben Abtastrate, mono bleibt mono, stereo bleibt stereo, mehr Kan\u00E4le\n"
     L"werden auf stereo heruntergemischt, bei 0,7 s abgeschnitten (mehr spielt die\n"
     L"Gauge nicht) mit 5 ms Ausblendung, damit der Schnitt nicht knackt.\n"
     L"\n"
     L"IN darf eine WAV-Datei mit PCM- (8, 16, 24 oder 32 Bit) oder Gleitkomma-Samples\n"
     L"sein, einfach oder in der Extensible-Form; eine komprimierte WAV (Microsoft-\n"
     L"oder IMA-ADPCM, A-law, mu-law, GSM 6.10, MP3 in einer WAV), dekodiert von den\n"
     L"Codecs dieses PCs; oder eine MP3-Datei. Ogg-, FLAC-, AAC-, M4A- und WMA-Dateien\n"
     L"werden nicht genommen: zuerst im Soundeditor als WAV exportieren.\n"
     L"\n"
     L"Stille vor dem Sound wird auf 5 ms gek\u00FCrzt, damit das Gauge ihn spielt,\n"
     L"w\u00E4hrend sich das Trimmrad bewegt, und nicht erst danach.\n"
     L"\n"
     L"  --volume PERCENT  lauter oder leiser: 50 ist halb so laut in den Samples,\n"
     L"                    200 doppelt; %1 bis %2, Standard 100 (unver\u00E4ndert).\n"
     L"                    Eine Lautst\u00E4rke, die \u00FCbersteuern w\u00FCrde, wird auf die\n"
     L"                    lauteste ohne \u00DCbersteuern gesenkt, und das wird gesagt.\n"
     L"  --keep-start      die Stille vor dem Sound behalten\n"
     L"\n"
     L"IN wird nie ge\u00E4ndert; OUT wird ganz oder gar nicht geschrieben. OUT als\n"
     L"Sound\\VELK_Trim_Sound.wav des Gauges wird so eingesetzt wie im Fenster: der\n"
     L"vorherige Sound wird einmal als .bak aufgehoben.\n"
     L"\n"
     L"Exit-Code: 0 OUT geschrieben, 1 ein Problem (nichts geschrieben), 2 eine\n"
     L"fehlerhafte Befehlszeile.\n"},
    {MessageId::FolderOwnTaken, L"Using the simulator folder %1 (the program's own; %2 has no Aircraft folder)",
     L"Verwende den Simulatorordner %1 (den Programmordner; %2 hat keinen Ordner Aircraft)"},
    {MessageId::FolderCurrentTaken,
     L"Using the simulator folder %1 (the current one; the program's own folder %2 is another simulator folder, used only when started where there is none)",
     L"Verwende den Simulatorordner %1 (den aktuellen; der Programmordner %2 ist ein anderer "
     L"Simulatorordner und wird nur genommen, wenn das Programm au\u00DFerhalb eines Simulatorordners gestartet "
     L"wird)"},
    {MessageId::NoAircraftFolderOne, L"%1 has no Aircraft folder",
     L"%1 hat keinen Ordner Aircraft"},
    {MessageId::NoAircraftFolderTwo, L"%1 and %2 have no Aircraft folder",
     L"%1 und %2 haben keinen Ordner Aircraft"},
    {MessageId::WindowUntitled, L"[%1]",
     L"[%1]"},
    {MessageId::WindowTitled, L"[%1] \"%2\"",
     L"[%1] \"%2\""},
    {MessageId::NoGaugeModule,
     L"%1; the gauge would not show, so nothing changed: unpack the release ZIP into this simulator folder first, then add the gauge again",
     L"%1; das Gauge w\u00FCrde nicht erscheinen, daher nichts ge\u00E4ndert: zuerst das Release-ZIP in diesen "
     L"Simulatorordner entpacken, dann das Gauge erneut einbauen"},
    {MessageId::NearNamesOne, L"did you mean %1?",
     L"meinten Sie %1?"},
    {MessageId::NearNamesTwo, L"did you mean %1 or %2?",
     L"meinten Sie %1 oder %2?"},
    {MessageId::NearNamesThree, L"did you mean %1, %2 or %3?",
     L"meinten Sie %1, %2 oder %3?"},
    {MessageId::ReleaseSoundDeleted, L"deleted (the release's own sound)",
     L"gel\u00F6scht (der Sound aus dem Release)"},
    {MessageId::PlacedSoundDeleted, L"deleted (put in place by this program, where there was no sound before)",
     L"gel\u00F6scht (von diesem Programm eingesetzt, wo vorher kein Sound war)"},
    {MessageId::PlacedOverReleaseDeleted, L"deleted (put in place by this program over the release's own sound)",
     L"gel\u00F6scht (von diesem Programm \u00FCber den Sound aus dem Release gelegt)"},
    {MessageId::SoundPutBack, L"the sound there before this program first put one in place, put back from %1",
     L"der Sound, der vor dem ersten Einsetzen durch dieses Programm da war, aus %1 zur\u00FCckgeholt"},
    {MessageId::SoundNotOurs,
     L"left as it is: not the release's own sound, and no backup says this program put it there",
     L"unver\u00E4ndert gelassen: nicht der Sound aus dem Release, und keine Sicherung zeigt, dass dieses "
     L"Programm ihn eingesetzt hat"},
    {MessageId::SoundBackupReleaseDeleted, L"deleted (it held only the release's own sound)",
     L"gel\u00F6scht (sie enthielt nur den Sound aus dem Release)"},
    {MessageId::SoundBackupMarkDeleted, L"deleted (it marked that there was no sound before)",
     L"gel\u00F6scht (sie vermerkte, dass vorher kein Sound da war)"},
    {MessageId::LeftPanelBackup, L"the panel as it was before this program first changed it",
     L"das Panel, wie es vor der ersten \u00C4nderung durch dieses Programm war"},
    {MessageId::LeftSoundBackup, L"the sound there before this program first put one in place",
     L"der Sound, der vor dem ersten Einsetzen durch dieses Programm da war"},
    {MessageId::LeftSetupProgram, L"this program; delete it when you no longer need it",
     L"dieses Programm; l\u00F6schen, wenn es nicht mehr gebraucht wird"},
    {MessageId::LeftInstallFile, L"the release's instructions; delete it when you no longer need it",
     L"die Anleitung des Release; l\u00F6schen, wenn sie nicht mehr gebraucht wird"},
    {MessageId::LeftLicenceFile, L"the release's licence; delete it when you no longer need it",
     L"die Lizenz des Release; l\u00F6schen, wenn sie nicht mehr gebraucht wird"},
    {MessageId::LeftChangesFile, L"the release's list of changes; delete it when you no longer need it",
     L"die \u00C4nderungsliste des Release; l\u00F6schen, wenn sie nicht mehr gebraucht wird"},
    {MessageId::SoundIsRelease, L"the release's own sound, as the ZIP put it in",
     L"der Sound aus dem Release, wie ihn das ZIP mitbringt"},
    {MessageId::SoundIsOther, L"not the release's own sound: one put in place, or yours",
     L"nicht der Sound aus dem Release: ein eingesetzter oder Ihr eigener"},
    {MessageId::SoundBackupMade, L"the sound as it was, kept once",
     L"der Sound, wie er war, einmal aufgehoben"},
    {MessageId::SoundMarkMade,
     L"empty: it marks that there was no sound before, so that uninstall deletes the one put in place",
     L"leer: vermerkt, dass vorher kein Sound da war, damit uninstall den eingesetzten l\u00F6scht"},
    {MessageId::StartNoSuchFile,
     L"%1: no such file; drop a WAV or MP3 file on the program's icon, or take one with Choose sound...",
     L"%1: Datei nicht gefunden; eine WAV- oder MP3-Datei auf das Programmsymbol ziehen oder mit Sound "
     L"w\u00E4hlen... eine nehmen"},
    {MessageId::StartNotASound, L"%1: not a sound file (the program takes WAV and MP3 files); nothing was offered",
     L"%1: keine Sounddatei (das Programm nimmt WAV- und MP3-Dateien); nichts angeboten"},
    {MessageId::StartSeveralFiles,
     L"Started with %1 files: one sound at a time, so none was offered; drop one on the window or the program's icon",
     L"Mit %1 Dateien gestartet: immer nur ein Sound, daher keiner angeboten; einen auf das Fenster oder "
     L"das Programmsymbol ziehen"},
    {MessageId::StartNotACommand,
     L"Started with \"%1\", which is no command and no sound file; VELK_Trim_Sound_Setup --help in a command prompt lists the commands",
     L"Mit \"%1\" gestartet, das weder Befehl noch Sounddatei ist; VELK_Trim_Sound_Setup --help in einer "
     L"Eingabeaufforderung listet die Befehle auf"},
    {MessageId::NoSuchCommand,
     L"VELK_Trim_Sound_Setup: no command \"%1\"; VELK_Trim_Sound_Setup --help lists them\n",
     L"VELK_Trim_Sound_Setup: kein Befehl \"%1\"; VELK_Trim_Sound_Setup --help listet sie auf\n"},
    {MessageId::CommandOutOfMemory, L"%1: not enough memory to read %2\n",
     L"%1: nicht genug Speicher, um %2 zu lesen\n"},
    {MessageId::CommandOutOfMemoryFile, L"its file",
     L"seine Datei"},
    {MessageId::CommandStopped, L"%1: stopped by an error of its own (%2); nothing more was done\n",
     L"%1: durch einen eigenen Fehler abgebrochen (%2); sonst wurde nichts getan\n"},
    {MessageId::ListMore, L"%1, %2",
     L"%1, %2"},
    {MessageId::SpotChosen, L"where --at put it",
     L"wo --at sie hingesetzt hat"},
    {MessageId::SpotDarkest, L"on the darkest spot of %1",
     L"auf die dunkelste Stelle von %1"},
    {MessageId::SpotNoPicture, L"at 0, 0: %1 names no background picture (file=)",
     L"bei 0, 0: %1 nennt kein Hintergrundbild (file=)"},
    {MessageId::SpotPictureUnreadable, L"at 0, 0: cannot read %1: %2",
     L"bei 0, 0: %1 l\u00E4sst sich nicht lesen: %2"},
    {MessageId::BackupMade, L"the file as it was",
     L"die Datei, wie sie war"},
    {MessageId::CannotBeChanged, L"cannot be changed: %1; nothing changed",
     L"l\u00E4sst sich nicht \u00E4ndern: %1; nichts ge\u00E4ndert"},
    {MessageId::NothingChanged, L"%1; nothing changed",
     L"%1; nichts ge\u00E4ndert"},
    {MessageId::GaugeRemoved, L"removed %1 from %2",
     L"%1 aus %2 entfernt"},
    {MessageId::SharesPanel, L"shares the panel of %1 ([fltsim] alias=%2)",
     L"teilt das Panel von %1 ([fltsim] alias=%2)"},
    {MessageId::NoSuchFileOrFolder, L"no such file or folder",
     L"Datei oder Ordner nicht gefunden"},
    {MessageId::NoSuchFileOrFolderNear, L"no such file or folder; %1",
     L"Datei oder Ordner nicht gefunden; %1"},
    {MessageId::NoPanelFolder, L"no Panel\\panel.cfg in this folder; name the panel.cfg itself",
     L"kein Panel\\panel.cfg in diesem Ordner; die panel.cfg selbst angeben"},
    {MessageId::SeveralPanels, L"this aircraft has %1 panels; name the one you mean:",
     L"dieses Flugzeug hat %1 Panels; das gemeinte angeben:"},
    {MessageId::SeveralPanelsOne, L"    %1",
     L"    %1"},
    {MessageId::GaugeAdded, L"added %1 to %2, %3",
     L"%1 in %2 eingebaut, %3"},
    {MessageId::WindowFlownWith, L"%1 is the window you fly with (its ident= names the main panel)",
     L"%1 ist das Fenster, mit dem man fliegt (sein ident= nennt das Hauptpanel)"},
    {MessageId::WindowFirstOpen, L"%1 is the first window that starts open (visible=1)",
     L"%1 ist das erste Fenster, das offen startet (visible=1)"},
    {MessageId::GaugeGap,
     L"warning: %1 has no gauge%2; the simulator may stop reading a window's gauges at a gap, so "
     L"renumber its gauges if this one does not show",
     L"Warnung: %1 hat kein gauge%2; der Simulator h\u00F6rt bei einer L\u00FCcke wom\u00F6glich auf, das Gauges eines "
     L"Fensters zu lesen, also dessen Gauges neu nummerieren, falls diese nicht erscheint"},
    {MessageId::LoadAgainGauge, L"Load the aircraft again to see the gauge.",
     L"Das Flugzeug neu laden, um das Gauge zu sehen."},
    {MessageId::AlreadyThere, L"%1 already has the gauge (%2); nothing changed",
     L"%1 hat das Gauge schon (%2); nichts ge\u00E4ndert"},
    {MessageId::LoadAgainChange, L"Load the aircraft again to see the change.",
     L"Das Flugzeug neu laden, um die \u00C4nderung zu sehen."},
    {MessageId::NotThere, L"no window has the gauge; nothing changed",
     L"kein Fenster hat das Gauge; nichts ge\u00E4ndert"},
    {MessageId::NoSuchWindow, L"no %1 section (its windows: %2); nothing changed",
     L"kein Abschnitt %1 (seine Fenster: %2); nichts ge\u00E4ndert"},
    {MessageId::NoWindows, L"no %1 section (it has no window sections); nothing changed",
     L"kein Abschnitt %1 (es hat keine Fensterabschnitte); nichts ge\u00E4ndert"},
    {MessageId::OnlyVirtualCockpits,
     L"only virtual-cockpit sections (%1), no 2D window ([WindowNN]) for the gauge; nothing "
     L"changed",
     L"nur Abschnitte des virtuellen Cockpits (%1), kein 2D-Fenster ([WindowNN]) f\u00FCr das Gauge; nichts "
     L"ge\u00E4ndert"},
    {MessageId::FileNotThere, L"not there",
     L"nicht vorhanden"},
    {MessageId::FileDeleted, L"deleted",
     L"gel\u00F6scht"},
    {MessageId::CannotBeDeleted, L"cannot be deleted: %1; left as it is",
     L"l\u00E4sst sich nicht l\u00F6schen: %1; unver\u00E4ndert gelassen"},
    {MessageId::NoPanelHasGauge, L"No aircraft's panel.cfg has the gauge.",
     L"Keine panel.cfg eines Flugzeugs hat das Gauge."},
    {MessageId::Left, L"Left: %1 (%2)",
     L"\u00DCbrig: %1 (%2)"},
    {MessageId::NotAllTakenAway, L"Not all of it could be taken away: see the refusals above.",
     L"Nicht alles lie\u00DF sich entfernen: siehe die Meldungen oben."},
    {MessageId::StartsClosedOpenInFlight,
     L"%1 starts closed (visible=0): the trim sound plays only while it is open; open it in "
     L"flight to hear it",
     L"%1 startet geschlossen (visible=0): der Trimmsound spielt nur, solange es offen ist; im Flug "
     L"\u00F6ffnen, um ihn zu h\u00F6ren"},
    {MessageId::StartsClosedAddAgain,
     L"%1 starts closed (visible=0): the trim sound plays only while it is open; remove it and "
     L"add it again to put it on %2, the window you fly with",
     L"%1 startet geschlossen (visible=0): der Trimmsound spielt nur, solange es offen ist; das Gauge "
     L"entfernen und erneut einbauen, damit es in %2 kommt, das Fenster, mit dem man fliegt"},
    {MessageId::StartsClosedAddWithoutWindow,
     L"%1 starts closed (visible=0): the trim sound plays only while it is open; remove it and "
     L"add it again without --window to put it on %2, the window you fly with",
     L"%1 startet geschlossen (visible=0): der Trimmsound spielt nur, solange es offen ist; das Gauge "
     L"entfernen und ohne --window erneut einbauen, damit es in %2 kommt, das Fenster, mit dem man fliegt"},
    {MessageId::StartsClosedCheckAgain,
     L"%1 starts closed (visible=0): the trim sound plays only while it is open; uncheck the "
     L"panel and check it again to put it on %2, the window you fly with",
     L"%1 startet geschlossen (visible=0): der Trimmsound spielt nur, solange es offen ist; das H\u00E4kchen "
     L"beim Panel entfernen und wieder setzen, damit sie in %2 kommt, das Fenster, mit dem man fliegt"},
    {MessageId::CopyOfGauge, L"not used; the simulator loads only %1",
     L"nicht benutzt; der Simulator l\u00E4dt nur %1"},
    {MessageId::CopyOfSound, L"not used; the gauge plays only %1 of the simulator folder",
     L"nicht benutzt; das Gauge spielt nur %1 des Simulatorordners"},
    {MessageId::NoAircraftFolderHere, L"missing; is this the simulator folder?",
     L"fehlt; ist das der Simulatorordner?"},
    {MessageId::NoAircraftFolderThere, L"missing; is %1 the simulator folder?",
     L"fehlt; ist %1 der Simulatorordner?"},
    {MessageId::HasGauge, L"%1 has the gauge (%2)",
     L"%1 hat das Gauge (%2)"},
    {MessageId::SkipsNumber, L"%1 skips a gauge number; the simulator may stop reading its gauges at a gap",
     L"%1 \u00FCberspringt eine Gauge-Nummer; der Simulator h\u00F6rt bei einer L\u00FCcke wom\u00F6glich auf, seine Gauges zu "
     L"lesen"},
    {MessageId::SharesPanelWithGauge, L"shares the panel of %1 ([fltsim] alias=%2), which has the gauge in %3",
     L"teilt das Panel von %1 ([fltsim] alias=%2), das das Gauge in %3 hat"},
    {MessageId::StatusOnlyVirtualCockpits, L"only virtual-cockpit sections ([VCockpitNN]), no 2D window ([WindowNN]) for the gauge",
     L"nur Abschnitte des virtuellen Cockpits ([VCockpitNN]), kein 2D-Fenster ([WindowNN]) f\u00FCr das "
     L"Gauge"},
    {MessageId::StatusNoPanelHasGauge, L"no aircraft's panel.cfg has the gauge",
     L"keine panel.cfg eines Flugzeugs hat das Gauge"},
    {MessageId::AllInPlace, L"All in place: load the aircraft and move the trim to hear it.",
     L"Alles an seinem Platz: das Flugzeug laden und die Trimmung bewegen, um den Trimmsound zu h\u00F6ren."},
    {MessageId::FileLine, L"%1: %2\n",
     L"%1: %2\n"},
    {MessageId::NoSuchFolder, L"%1: no such folder\n",
     L"%1: Ordner nicht gefunden\n"},
    {MessageId::NoAircraftFolderThisFolder, L"this folder: no Aircraft folder; is this the simulator folder?\n",
     L"dieser Ordner: kein Ordner Aircraft; ist das der Simulatorordner?\n"},
    {MessageId::NoAircraftFolderIsThis, L"%1: no Aircraft folder; is this the simulator folder?\n",
     L"%1: kein Ordner Aircraft; ist das der Simulatorordner?\n"},
    {MessageId::BadCommandLine, L"VELK_Trim_Sound_Setup %1: %2; see VELK_Trim_Sound_Setup %1 --help\n",
     L"VELK_Trim_Sound_Setup %1: %2; siehe VELK_Trim_Sound_Setup %1 --help\n"},
    {MessageId::OneNameOnly, L"one %1 only; a name with spaces goes in quotes: VELK_Trim_Sound_Setup %2 \"%3\"",
     L"nur ein %1; ein Name mit Leerzeichen kommt in Anf\u00FChrungszeichen: VELK_Trim_Sound_Setup %2 "
     L"\"%3\""},
    {MessageId::UnknownOption, L"unknown option %1",
     L"unbekannte Option %1"},
    {MessageId::WindowNeedsNumber, L"--window needs a window number, such as 00 or 1",
     L"--window braucht eine Fensternummer, etwa 00 oder 1"},
    {MessageId::AtNeedsPlace, L"--at needs a place in pixels, such as 12,340",
     L"--at braucht eine Stelle in Pixeln, etwa 12,340"},
    {MessageId::NamePanel, L"name the panel.cfg or the aircraft folder",
     L"die panel.cfg oder den Flugzeugordner angeben"},
    {MessageId::NothingWritten, L"%1; nothing written",
     L"%1; nichts geschrieben"},
    {MessageId::VolumeNeedsPercent, L"--volume needs a percent from %1 to %2, such as 60 or 150",
     L"--volume braucht Prozent von %1 bis %2, etwa 60 oder 150"},
    {MessageId::LanguageNeedsCode, L"--language needs a code: the languages are de (Deutsch) and en (English)",
     L"--language braucht einen Code: die Sprachen sind de (Deutsch) und en (English)"},
    {MessageId::LanguageUnknown, L"no language \"%1\": the languages are de (Deutsch) and en (English)",
     L"keine Sprache \"%1\": die Sprachen sind de (Deutsch) und en (English)"},
    {MessageId::MakeSoundNeedsTwo, L"make-sound: needs IN and OUT.wav (try make-sound --help)\n",
     L"make-sound: braucht IN und OUT.wav (siehe make-sound --help)\n"},
    {MessageId::MakeSoundNeedsTwoSpaces,
     L"make-sound: needs IN and OUT.wav; a name with spaces goes in quotes (try make-sound "
     L"--help)\n",
     L"make-sound: braucht IN und OUT.wav; ein Name mit Leerzeichen kommt in Anf\u00FChrungszeichen (siehe "
     L"make-sound --help)\n"},
    {MessageId::CheckSoundOneFile, L"check-sound: one file at a time (try check-sound --help)\n",
     L"check-sound: immer nur eine Datei (siehe check-sound --help)\n"},
    {MessageId::ConsoleConvertSound, L"make one with make-sound",
     L"mit make-sound einen erstellen"},
    {MessageId::ConsoleAddGauge, L"add it with VELK_Trim_Sound_Setup add %1",
     L"mit VELK_Trim_Sound_Setup add %1 einbauen"},
    {MessageId::ConsoleChangeVolume, L"make-sound --volume PERCENT makes one louder or quieter",
     L"make-sound --volume PERCENT macht einen lauter oder leiser"},
    {MessageId::ConsoleCutStart, L"make-sound cuts it",
     L"make-sound schneidet sie weg"},
    {MessageId::ConsoleRunAsAdministrator, L"right-click the setup program, Run as administrator",
     L"Rechtsklick auf das Setup-Programm, Als Administrator ausf\u00FChren"},
    {MessageId::WindowConvertSound, L"Choose sound... converts one as it puts it in place",
     L"Sound w\u00E4hlen... wandelt einen beim Einsetzen um"},
    {MessageId::WindowAddGauge, L"check a panel in the list",
     L"ein Panel in der Liste ankreuzen"},
    {MessageId::WindowChangeVolume, L"Volume, beside Play, makes it louder or quieter",
     L"Lautst\u00E4rke, neben Abspielen, macht ihn lauter oder leiser"},
    {MessageId::WindowCutStart, L"Choose sound... cuts it as it puts a sound in place",
     L"Sound w\u00E4hlen... schneidet sie beim Einsetzen weg"},
    {MessageId::WindowRunAsAdministrator, L"Run as administrator, below, opens this window again as administrator",
     L"Als Administrator starten, unten, \u00F6ffnet dieses Fenster erneut als Administrator"},
    {MessageId::ColumnUnspellable, L"unusable until renamed: letters this PC cannot spell",
     L"unbrauchbar bis zum Umbenennen: Zeichen, die dieser PC nicht darstellen kann"},
    {MessageId::ColumnShares, L"shares %1: %2",
     L"teilt %1: %2"},
    {MessageId::ColumnNotOnItVirtual, L"not on it (only virtual-cockpit sections, no 2D window)",
     L"nicht drin (nur Abschnitte des virtuellen Cockpits, kein 2D-Fenster)"},
    {MessageId::ColumnNotOnIt, L"not on it",
     L"nicht drin"},
    {MessageId::ColumnIn, L"in %1",
     L"in %1"},
    {MessageId::ColumnLine, L", line %1",
     L", Zeile %1"},
    {MessageId::ColumnStartsClosed, L", starts closed: silent until opened",
     L", startet geschlossen: stumm, bis es ge\u00F6ffnet wird"},
    {MessageId::ColumnUnreadable, L"; cannot read it: %1",
     L"; l\u00E4sst sich nicht lesen: %1"},
    {MessageId::ColumnNotText, L" (not a text file)",
     L" (keine Textdatei)"},
    {MessageId::ColumnMarkStarts, L" (a UTF-8 byte-order mark starts line %1)",
     L" (eine UTF-8-Byte-Order-Mark steht am Anfang von Zeile %1)"},
    {MessageId::ColumnMarkIn, L" (a UTF-8 byte-order mark is in line %1)",
     L" (eine UTF-8-Byte-Order-Mark steht in Zeile %1)"},
    {MessageId::ColumnAdminOnly, L" (only an administrator can change it)",
     L" (nur ein Administrator kann es \u00E4ndern)"},
    {MessageId::ColumnReadOnly, L" (read-only)",
     L" (schreibgesch\u00FCtzt)"},
    {MessageId::ColumnCannotBeChanged, L"; cannot be changed: %1",
     L"; l\u00E4sst sich nicht \u00E4ndern: %1"},
    {MessageId::Percent, L"%1 %%",
     L"%1 %%"},
    {MessageId::AtVolume, L" at %1 volume",
     L" mit %1 Lautst\u00E4rke"},
    {MessageId::AtVolumeLimited, L" at %1 volume, the loudest it goes without clipping (%2 asked)",
     L" mit %1 Lautst\u00E4rke, so laut es ohne \u00DCbersteuern geht (%2 verlangt)"},
    {MessageId::WithAdvice, L"%1; %2",
     L"%1; %2"},
    {MessageId::PlanCopy, L"Not in place yet: Put it in place copies it as it is.",
     L"Noch nicht eingesetzt: Einsetzen kopiert ihn unver\u00E4ndert."},
    {MessageId::PlanConvert, L"Not in place yet: Put it in place converts it to %1.",
     L"Noch nicht eingesetzt: Einsetzen wandelt ihn in %1 um."},
    {MessageId::PlanStartCut, L", %1 of silence at the start cut",
     L", %1 Stille am Anfang weggeschnitten"},
    {MessageId::PlanDecodedPart, L", the part before the damage",
     L", der Teil vor der besch\u00E4digten Stelle"},
    {MessageId::PlanRefuse, L"It cannot be used: %1; Put it in place is off.",
     L"Nicht verwendbar: %1; Einsetzen ist aus."},
    {MessageId::PlaysAtVolume, L"Play plays it%1; Put it in place writes it so.",
     L"Abspielen spielt ihn%1; Einsetzen schreibt ihn so."},
    {MessageId::NoFolderFound, L"none found here: choose it with Folder...",
     L"hier keiner gefunden: mit Ordner... ausw\u00E4hlen"},
    {MessageId::OfferRefused, L"%1: cannot be used: %2; Put it in place is off",
     L"%1: nicht verwendbar: %2; Einsetzen ist aus"},
    {MessageId::Offered, L"%1: offered; listen with Play, then Put it in place makes it the gauge's sound",
     L"%1: angeboten; mit Abspielen anh\u00F6ren, dann macht Einsetzen ihn zum Sound des Gauges"},
    {MessageId::SoundAlready, L"is the sound already; nothing changed",
     L"ist schon der Sound; nichts ge\u00E4ndert"},
    {MessageId::CannotReadIt, L"cannot read it: %1; nothing changed",
     L"l\u00E4sst sich nicht lesen: %1; nichts ge\u00E4ndert"},
    {MessageId::CannotBeUsed, L"cannot be used: %1; nothing changed",
     L"nicht verwendbar: %1; nichts ge\u00E4ndert"},
    {MessageId::CannotMakeFolder, L"cannot make the folder: %1; nothing changed",
     L"Ordner l\u00E4sst sich nicht anlegen: %1; nichts ge\u00E4ndert"},
    {MessageId::PlacedCopy, L"now %1, as it is (%2)",
     L"jetzt %1, unver\u00E4ndert (%2)"},
    {MessageId::PlacedConverted, L"now %1, converted as make-sound does (%2)",
     L"jetzt %1, umgewandelt wie mit make-sound (%2)"},
    {MessageId::AtPercent, L"at %1",
     L"bei %1"},
    {MessageId::LevelQuestion, L"%1\n\nPut it in place all the same? (No: move Volume, beside Play, first.)",
     L"%1\n"
     L"\n"
     L"Trotzdem einsetzen? (Nein: zuerst Lautst\u00E4rke neben Abspielen verstellen.)"},
    {MessageId::CannotBePutBack, L"cannot be put back: %1; nothing changed",
     L"l\u00E4sst sich nicht zur\u00FCcklegen: %1; nichts ge\u00E4ndert"},
    {MessageId::NotPutInPlace, L"%1: not put in place; nothing changed",
     L"%1: nicht eingesetzt; nichts ge\u00E4ndert"},
    {MessageId::PlayConverted, L"%1, converted as make-sound does (%2)",
     L"%1, umgewandelt wie mit make-sound (%2)"},
    {MessageId::NoSoundDevice, L"No sound device: DirectSound cannot be opened, so the gauge is silent on this PC too",
     L"Kein Soundger\u00E4t: DirectSound l\u00E4sst sich nicht \u00F6ffnen, daher bleibt auch das Gauge auf diesem PC "
     L"stumm"},
    {MessageId::NothingToPlay, L"%1 (nothing to play)",
     L"%1 (nichts abzuspielen)"},
    {MessageId::Playing, L"Playing %1",
     L"Spiele %1"},
    {MessageId::NotElevatedNo, L"Not started as administrator: No was chosen",
     L"Nicht als Administrator gestartet: Nein wurde gew\u00E4hlt"},
    {MessageId::NotElevated, L"Not started as administrator: %1",
     L"Nicht als Administrator gestartet: %1"},
    {MessageId::NoAircraftFolderIsThisLine, L"%1: no Aircraft folder; is this the simulator folder?",
     L"%1: kein Ordner Aircraft; ist das der Simulatorordner?"},
    {MessageId::OneSoundAtATime, L"One sound at a time: took the first of %1 files",
     L"Immer nur ein Sound: die erste von %1 Dateien genommen"},
    {MessageId::ElevatedNoDrag,
     L"Running as administrator: a sound dragged from Explorer does not reach this window; take "
     L"it with Choose sound... or drop it on the program's icon",
     L"L\u00E4uft als Administrator: ein aus dem Explorer gezogener Sound erreicht dieses Fenster nicht; ihn "
     L"mit Sound w\u00E4hlen... nehmen oder auf das Programmsymbol ziehen"},
    {MessageId::ChooseFolder, L"%1: choose the simulator folder with Folder...",
     L"%1: den Simulatorordner mit Ordner... ausw\u00E4hlen"},
    {MessageId::WorkingOn, L"Working on the simulator folder %1",
     L"Arbeite im Simulatorordner %1"},
    {MessageId::OutOfMemoryTheFile, L"not enough memory to read the file; nothing more was done",
     L"nicht genug Speicher, um die Datei zu lesen; sonst wurde nichts getan"},
    {MessageId::OutOfMemory, L"not enough memory to read %1; nothing more was done",
     L"nicht genug Speicher, um %1 zu lesen; sonst wurde nichts getan"},
    {MessageId::StoppedByError, L"stopped by an error of its own (%1); nothing more was done",
     L"durch einen eigenen Fehler abgebrochen (%1); sonst wurde nichts getan"},
    {MessageId::ChooseFolderFirst, L"Choose the simulator folder first (Folder...)",
     L"Zuerst den Simulatorordner ausw\u00E4hlen (Ordner...)"},
    {MessageId::LevelQuestionTitle, L"Put this sound in place?",
     L"Diesen Sound einsetzen?"},
    {MessageId::UnreadNoSuchFile, L"cannot open: no such file",
     L"l\u00E4sst sich nicht \u00F6ffnen: Datei nicht gefunden"},
    {MessageId::UnreadCannotOpen, L"cannot open",
     L"l\u00E4sst sich nicht \u00F6ffnen"},
    {MessageId::UnreadNotRiffWave, L"not a RIFF WAVE file",
     L"keine RIFF-WAVE-Datei"},
    {MessageId::UnreadNoFormatChunk, L"no format chunk",
     L"kein Format-Chunk"},
    {MessageId::UnreadFormatDamaged, L"the format chunk is damaged (too short, or its extra bytes missing)",
     L"der Format-Chunk ist besch\u00E4digt (zu kurz, oder seine Zusatzbytes fehlen)"},
    {MessageId::UnreadEndsInFormat, L"the file ends inside its format chunk",
     L"die Datei endet mitten in ihrem Format-Chunk"},
    {MessageId::UnreadNoMemory, L"not enough memory to read the format",
     L"nicht genug Speicher, um das Format zu lesen"},
    {MessageId::UnreadOpenError, L"the file cannot be read (error %1)",
     L"die Datei l\u00E4sst sich nicht lesen (Fehler %1)"},
    {MessageId::CodecNone, L", and this PC has no codec to decode it",
     L", und dieser PC hat keinen Codec, um sie zu dekodieren"},
    {MessageId::CodecRefused,
     L", and this PC's codec refuses its format record (damaged, or a rate or channel count the "
     L"codec does not take)",
     L", und der Codec dieses PCs lehnt ihren Format-Record ab (besch\u00E4digt, oder eine Rate oder Kanalzahl, "
     L"die der Codec nicht nimmt)"},
    {MessageId::CodecDamaged, L", and nothing of its data decodes: the file is damaged",
     L", und nichts von ihren Daten l\u00E4sst sich dekodieren: die Datei ist besch\u00E4digt"},
    {MessageId::SilentMp3TagPastEnd,
     L"silent: an MP3 file whose ID3 tag runs past its end; the gauge plays plain PCM WAV files "
     L"only",
     L"stumm: eine MP3-Datei, deren ID3-Tag \u00FCber ihr Ende hinausreicht; das Gauge spielt nur reine "
     L"PCM-WAV-Dateien"},
    {MessageId::SilentMp3NoAudio, L"silent: an MP3 file without MPEG Layer III audio; the gauge plays plain PCM WAV files only",
     L"stumm: eine MP3-Datei ohne MPEG-Layer-III-Audio; das Gauge spielt nur reine PCM-WAV-Dateien"},
    {MessageId::SilentMp3, L"silent: an MP3 file (%1); the gauge plays plain PCM WAV files only%2",
     L"stumm: eine MP3-Datei (%1); das Gauge spielt nur reine PCM-WAV-Dateien%2"},
    {MessageId::SilentOtherKind, L"silent: %1; the gauge plays plain PCM WAV files only",
     L"stumm: %1; das Gauge spielt nur reine PCM-WAV-Dateien"},
    {MessageId::Silent, L"silent: %1",
     L"stumm: %1"},
    {MessageId::SilentNotPlainPcm, L"silent: %1; the gauge plays plain PCM only (tag 1)%2",
     L"stumm: %1; das Gauge spielt nur reines PCM (Tag 1)%2"},
    {MessageId::SilentTooWide, L"silent: %1-bit PCM samples; the gauge plays 8- or 16-bit PCM (Wine up to %2 bits)",
     L"stumm: PCM-Samples mit %1 Bit; das Gauge spielt PCM mit 8 oder 16 Bit (Wine bis %2 Bit)"},
    {MessageId::SilentNoData, L"silent: no data chunk",
     L"stumm: kein Daten-Chunk"},
    {MessageId::SilentChannelsBits, L"silent: DirectSound refuses a format of %1 channels of %2 bits",
     L"stumm: DirectSound lehnt ein Format mit %1 Kan\u00E4len zu %2 Bit ab"},
    {MessageId::SilentBlockAlign, L"silent: DirectSound refuses the format: block align %1, not %2 (%3 channels x %4 bits / 8)",
     L"stumm: DirectSound lehnt das Format ab: Block-Align %1 statt %2 (%3 Kan\u00E4le x %4 Bit / 8)"},
    {MessageId::SilentByteRate,
     L"silent: DirectSound refuses the format: %1 bytes per second, not %2 (%3 Hz x %4-byte "
     L"blocks)",
     L"stumm: DirectSound lehnt das Format ab: %1 Bytes pro Sekunde statt %2 (%3 Hz x %4-Byte-Bl\u00F6cke)"},
    {MessageId::SilentBuffer, L"silent: DirectSound refuses a buffer of %1 bytes",
     L"stumm: DirectSound lehnt einen Puffer von %1 Bytes ab"},
    {MessageId::SilentWindowsBits,
     L"silent on Windows: its DirectSound takes plain PCM of 8 or 16 bits only, not %1 (Wine's "
     L"plays it)",
     L"stumm unter Windows: dessen DirectSound nimmt nur reines PCM mit 8 oder 16 Bit, nicht %1 (das von "
     L"Wine spielt es)"},
    {MessageId::SilentWindowsChannels,
     L"silent on Windows: its DirectSound takes plain PCM of one or two channels only, not %1 "
     L"(Wine 8's plays it, Wine 10's does not)",
     L"stumm unter Windows: dessen DirectSound nimmt nur reines PCM mit einem oder zwei Kan\u00E4len, nicht %1 "
     L"(das von Wine 8 spielt es, das von Wine 10 nicht)"},
    {MessageId::SilenceDataCut, L"%1 s of silence: the data chunk announces %2 bytes, the file holds %3",
     L"%1 s Stille: der Daten-Chunk k\u00FCndigt %2 Bytes an, die Datei enth\u00E4lt %3"},
    {MessageId::SilenceDataUnreadable, L"%1 s of silence: the data cannot be read (error %2)",
     L"%1 s Stille: die Daten lassen sich nicht lesen (Fehler %2)"},
    {MessageId::SilenceDataEmpty, L"%1 s of silence: the data chunk is empty",
     L"%1 s Stille: der Daten-Chunk ist leer"},
    {MessageId::SilenceAll, L"%1 s of silence: every sample it plays is silence",
     L"%1 s Stille: jedes Sample, das sie spielt, ist still"},
    {MessageId::PlaysFirst, L"plays the first %1 of %2 of %3; the rest is cut",
     L"spielt die ersten %1 von %2 %3; der Rest wird abgeschnitten"},
    {MessageId::PlaysThenSilence, L"plays %1 of %2, then %3 of silence",
     L"spielt %1 %2, danach %3 Stille"},
    {MessageId::Plays, L"plays %1 of %2",
     L"spielt %1 %2"},
    {MessageId::PlaysDataCut, L" (the data chunk announces %1 bytes, the file holds %2)",
     L" (der Daten-Chunk k\u00FCndigt %1 Bytes an, die Datei enth\u00E4lt %2)"},
    {MessageId::RateWords, L"a sample rate of %1 Hz; the gauge plays %2 to %3 Hz only",
     L"eine Abtastrate von %1 Hz; das Gauge spielt nur %2 bis %3 Hz"},
    {MessageId::PeakAtVolume, L"%1 it peaks at %2 dBFS",
     L"%1 liegt ihr Spitzenpegel bei %2 dBFS"},
    {MessageId::PeakConverted, L"once converted, it peaks at %1 dBFS",
     L"umgewandelt liegt ihr Spitzenpegel bei %1 dBFS"},
    {MessageId::Peak, L"the part the gauge plays peaks at %1 dBFS",
     L"der Teil, den das Gauge spielt, hat seinen Spitzenpegel bei %1 dBFS"},
    {MessageId::Clipped, L"clipped: %1, with %2 samples in runs at full scale",
     L"\u00FCbersteuert: %1, mit %2 Samples in Folgen bei Vollaussteuerung"},
    {MessageId::VeryQuiet, L"very quiet: %1, lost under the simulator's own sound",
     L"sehr leise: %1, geht im Eigenger\u00E4usch des Simulators unter"},
    {MessageId::LateStartConverted, L"once converted, it starts after %1 of silence",
     L"umgewandelt beginnt sie nach %1 Stille"},
    {MessageId::LateStart, L"starts after %1 of silence: the gauge plays it that late",
     L"beginnt nach %1 Stille: so sp\u00E4t spielt das Gauge sie"},
    {MessageId::OutIsFolder, L"is a folder",
     L"ist ein Ordner"},
    {MessageId::OutReadOnly, L"is read-only; nothing written",
     L"ist schreibgesch\u00FCtzt; nichts geschrieben"},
    {MessageId::OutNoSuchFolder, L"no such folder",
     L"Ordner nicht gefunden"},
    {MessageId::OutFolderUnwritable, L"the folder cannot be written",
     L"in den Ordner l\u00E4sst sich nicht schreiben"},
    {MessageId::OutCannotWrite, L"cannot write it (disk full, or the file read-only or in use?)",
     L"l\u00E4sst sich nicht schreiben (Datentr\u00E4ger voll, oder die Datei schreibgesch\u00FCtzt oder in "
     L"Benutzung?)"},
    {MessageId::Mp3Name, L"MP3",
     L"MP3"},
    {MessageId::ThroughCodec, L" through this PC's codec (%1)",
     L" \u00FCber den Codec dieses PCs (%1)"},
    {MessageId::SourceChannels, L"%1-channel %2",
     L"%1-Kanal-%2"},
    {MessageId::SourceMp3, L"an MP3 file (%1)",
     L"eine MP3-Datei (%1)"},
    {MessageId::Converted, L"%1 of %2 from %3",
     L"%1 %2 aus %3"},
    {MessageId::ConvertedDamaged, L", the %1 before its damaged data",
     L", die %1 vor ihren besch\u00E4digten Daten"},
    {MessageId::CutAtOf, L", cut at %1 of %2 with a %3 ms fade",
     L", bei %1 von %2 abgeschnitten mit %3 ms Ausblendung"},
    {MessageId::CutAt, L", cut at %1 with a %2 ms fade",
     L", bei %1 abgeschnitten mit %2 ms Ausblendung"},
    {MessageId::ConvertedVolume, L", at %1 volume",
     L", mit %1 Lautst\u00E4rke"},
    {MessageId::ConvertedLimited, L", at %1 volume, the loudest that does not clip (%2 would)",
     L", mit %1 Lautst\u00E4rke, der lautesten ohne \u00DCbersteuern (%2 w\u00FCrde \u00FCbersteuern)"},
    {MessageId::FormatDoesNotAddUp, L"its format does not add up: block align %1 for %2 channels of %3 bits",
     L"ihr Format geht nicht auf: Block-Align %1 f\u00FCr %2 Kan\u00E4le zu %3 Bit"},
    {MessageId::CannotConvert, L"cannot convert %1",
     L"%1 l\u00E4sst sich nicht umwandeln"},
    {MessageId::NoCodecFor, L"%1: this PC has no codec to decode it",
     L"%1: dieser PC hat keinen Codec, um sie zu dekodieren"},
    {MessageId::CodecRefusesRecord,
     L"the PC's codec refuses its %1 format record (damaged, or a rate or channel count the codec "
     L"does not take)",
     L"der Codec des PCs lehnt ihren %1-Format-Record ab (besch\u00E4digt, oder eine Rate oder Kanalzahl, die "
     L"der Codec nicht nimmt)"},
    {MessageId::NothingDecodes, L"damaged: nothing of its %1 data decodes",
     L"besch\u00E4digt: nichts von ihren %1-Daten l\u00E4sst sich dekodieren"},
    {MessageId::CannotConvertKind, L"cannot convert %1; make-sound takes WAV and MP3 files",
     L"%1 l\u00E4sst sich nicht umwandeln; make-sound nimmt WAV- und MP3-Dateien"},
    {MessageId::Mp3NoFrame, L"an MP3 file without MPEG Layer III audio: nothing to decode",
     L"eine MP3-Datei ohne MPEG-Layer-III-Audio: nichts zu dekodieren"},
    {MessageId::Mp3TagPastEnd, L"an MP3 file whose ID3 tag runs past its end: no audio in it",
     L"eine MP3-Datei, deren ID3-Tag \u00FCber ihr Ende hinausreicht: kein Audio darin"},
    {MessageId::NoDataChunk, L"no data chunk",
     L"kein Daten-Chunk"},
    {MessageId::NoSamples, L"no samples in its data chunk",
     L"keine Samples in ihrem Daten-Chunk"},
    {MessageId::SamplesUnreadable, L"its samples cannot be read",
     L"ihre Samples lassen sich nicht lesen"},
    {MessageId::AllSilenceShort, L"every sample of its first 0.7 s is silence: nothing to make",
     L"jedes Sample ihrer ersten 0,7 s ist still: nichts zu erstellen"},
    {MessageId::AllSilenceRead, L"every sample of its first %1 is silence: nothing to make",
     L"jedes Sample ihrer ersten %1 ist still: nichts zu erstellen"},
    {MessageId::DataCutWarning, L"warning: the data chunk announces %1 bytes, the file holds %2",
     L"Warnung: der Daten-Chunk k\u00FCndigt %1 Bytes an, die Datei enth\u00E4lt %2"},
    {MessageId::TagPcm, L"PCM",
     L"PCM"},
    {MessageId::TagAdpcm, L"Microsoft ADPCM",
     L"Microsoft ADPCM"},
    {MessageId::TagFloat, L"floating-point samples",
     L"Gleitkomma-Samples"},
    {MessageId::TagAlaw, L"A-law",
     L"A-law"},
    {MessageId::TagMulaw, L"mu-law",
     L"mu-law"},
    {MessageId::TagImaAdpcm, L"IMA ADPCM",
     L"IMA ADPCM"},
    {MessageId::TagGsm, L"GSM 6.10",
     L"GSM 6.10"},
    {MessageId::TagMpeg, L"MPEG audio",
     L"MPEG-Audio"},
    {MessageId::ExtensibleUnknown, L"extensible format (tag 0xFFFE) of an unknown kind",
     L"Extensible-Format (Tag 0xFFFE) unbekannter Art"},
    {MessageId::ExtensibleBits, L"extensible format (tag 0xFFFE) holding %1-bit %2",
     L"Extensible-Format (Tag 0xFFFE) mit %2 zu %1 Bit"},
    {MessageId::ExtensibleHolding, L"extensible format (tag 0xFFFE) holding %1",
     L"Extensible-Format (Tag 0xFFFE) mit %1"},
    {MessageId::FormatBits, L"%1-bit %2 (format tag %3)",
     L"%2 mit %1 Bit (Format-Tag %3)"},
    {MessageId::FormatNamed, L"%1 (format tag %2)",
     L"%1 (Format-Tag %2)"},
    {MessageId::FormatTag, L"format tag %1 (0x%2)",
     L"Format-Tag %1 (0x%2)"},
    {MessageId::PcmMono, L"%1-bit mono %2 Hz PCM",
     L"PCM mono mit %1 Bit und %2 Hz"},
    {MessageId::PcmStereo, L"%1-bit stereo %2 Hz PCM",
     L"PCM stereo mit %1 Bit und %2 Hz"},
    {MessageId::PcmChannels, L"%1-bit %2-channel %3 Hz PCM",
     L"PCM mit %1 Bit, %2 Kan\u00E4len und %3 Hz"},
    {MessageId::Seconds, L"%1 s",
     L"%1 s"},
    {MessageId::KindMp3, L"an MP3 file",
     L"eine MP3-Datei"},
    {MessageId::KindWave, L"a WAV file",
     L"eine WAV-Datei"},
    {MessageId::KindOgg, L"an Ogg file (Vorbis, Opus or FLAC inside)",
     L"eine Ogg-Datei (Vorbis, Opus oder FLAC darin)"},
    {MessageId::KindFlac, L"a FLAC file",
     L"eine FLAC-Datei"},
    {MessageId::KindAac, L"an AAC file",
     L"eine AAC-Datei"},
    {MessageId::KindMp4, L"an M4A or MP4 file (AAC or ALAC inside)",
     L"eine M4A- oder MP4-Datei (AAC oder ALAC darin)"},
    {MessageId::KindWma, L"a WMA file",
     L"eine WMA-Datei"},
    {MessageId::KindUnknown, L"a file of an unknown kind",
     L"eine Datei unbekannter Art"},
    {MessageId::Mono, L"mono",
     L"mono"},
    {MessageId::Stereo, L"stereo",
     L"stereo"},
    {MessageId::Mp3Variable, L"MPEG-%1 Layer III, %2 Hz %3, variable bit rate",
     L"MPEG-%1 Layer III, %2 Hz %3, variable Bitrate"},
    {MessageId::Mp3Constant, L"MPEG-%1 Layer III, %2 Hz %3, %4 kbit/s",
     L"MPEG-%1 Layer III, %2 Hz %3, %4 kbit/s"},
    {MessageId::Milliseconds, L"%1 ms",
     L"%1 ms"},
    {MessageId::VolumeNotTaken, L"a volume of %1 %% is not taken (from %2 to %3 %%)",
     L"eine Lautst\u00E4rke von %1 %% geht nicht (von %2 bis %3 %%)"},
    {MessageId::ErrorAccessDenied, L"access denied (read-only?)",
     L"Zugriff verweigert (schreibgesch\u00FCtzt?)"},
    {MessageId::ErrorSharing, L"another program has it open",
     L"ein anderes Programm hat sie ge\u00F6ffnet"},
    {MessageId::ErrorDiskFull, L"the disk is full",
     L"der Datentr\u00E4ger ist voll"},
    {MessageId::ErrorWriteProtect, L"the disk is write-protected",
     L"der Datentr\u00E4ger ist schreibgesch\u00FCtzt"},
    {MessageId::ErrorNumber, L"error %1",
     L"Fehler %1"},
    {MessageId::ProblemReadOnly, L"it is read-only",
     L"sie ist schreibgesch\u00FCtzt"},
    {MessageId::ProblemIsFolder, L"it is a folder",
     L"es ist ein Ordner"},
    {MessageId::ProblemAdminOnly, L"Windows lets only an administrator change files here",
     L"Windows l\u00E4sst hier nur einen Administrator Dateien \u00E4ndern"},
    {MessageId::ProblemTooLarge, L"larger than the %1 MB it reads",
     L"gr\u00F6\u00DFer als die %1 MB, die gelesen werden"},
    {MessageId::StepBackup, L"cannot make a backup beside it: %1",
     L"daneben l\u00E4sst sich keine Sicherung anlegen: %1"},
    {MessageId::StepScratch, L"cannot write the new file beside it: %1",
     L"die neue Datei l\u00E4sst sich daneben nicht schreiben: %1"},
    {MessageId::StepReplace, L"cannot replace it: %1",
     L"l\u00E4sst sich nicht ersetzen: %1"},
    {MessageId::StepPlace, L"cannot put it in place: %1",
     L"l\u00E4sst sich nicht einsetzen: %1"},
    {MessageId::StepDelete, L"cannot delete it: %1",
     L"l\u00E4sst sich nicht l\u00F6schen: %1"},
    {MessageId::AdviceExportPcm16, L"export it as 16-bit PCM WAV from your sound editor",
     L"im Soundeditor als 16-Bit-PCM-WAV exportieren"},
    {MessageId::AdviceExportPcm, L"export it as PCM (16 or 24 bits) from your sound editor",
     L"im Soundeditor als PCM (16 oder 24 Bit) exportieren"},
    {MessageId::AdviceResample, L"resample it (22050 or 44100 Hz)",
     L"neu abtasten (22050 oder 44100 Hz)"},
    {MessageId::AdviceUpdateGauge, L"unpack this program's release ZIP into the simulator folder to update it",
     L"zum Aktualisieren das Release-ZIP dieses Programms in den Simulatorordner entpacken"},
    {MessageId::AdviceOwnSetup, L"use the setup program that came with it",
     L"das Setup-Programm verwenden, das dazu geh\u00F6rt"},
    {MessageId::UnspellableName,
     L"its name has letters this PC's code page cannot spell (shown as ?); neither this program "
     L"nor the simulator can use it until it is renamed",
     L"ihr Name hat Zeichen, die die Codepage dieses PCs nicht darstellen kann (als ? gezeigt); weder "
     L"dieses Programm noch der Simulator k\u00F6nnen sie verwenden, bis sie umbenannt ist"},
    {MessageId::NotWindowsModule, L"not a 32-bit Windows module",
     L"kein 32-Bit-Windows-Modul"},
    {MessageId::CannotLoad, L"cannot load it: %1",
     L"l\u00E4sst sich nicht laden: %1"},
    {MessageId::ExportNameOutside, L"the export directory's name lies outside the module",
     L"der Name des Export-Verzeichnisses liegt au\u00DFerhalb des Moduls"},
    {MessageId::DamageNoMzHeader, L"no MZ header",
     L"kein MZ-Header"},
    {MessageId::DamagePeHeaderOutside, L"the PE header lies outside the headers",
     L"der PE-Header liegt au\u00DFerhalb der Header"},
    {MessageId::DamageNoPe32Header, L"no 32-bit PE header",
     L"kein 32-Bit-PE-Header"},
    {MessageId::DamageDirectoryOutside, L"the export directory lies outside the module",
     L"das Export-Verzeichnis liegt au\u00DFerhalb des Moduls"},
    {MessageId::DamageFunctionsOutside, L"the table of exported functions lies outside the module",
     L"die Tabelle der exportierten Funktionen liegt au\u00DFerhalb des Moduls"},
    {MessageId::DamageNamesOutside, L"the table of export names lies outside the module",
     L"die Tabelle der Exportnamen liegt au\u00DFerhalb des Moduls"},
    {MessageId::DamageOrdinalsOutside, L"the table of export ordinals lies outside the module",
     L"die Tabelle der Export-Ordinalzahlen liegt au\u00DFerhalb des Moduls"},
    {MessageId::DamageFunctionOutside, L"an exported function lies outside the module",
     L"eine exportierte Funktion liegt au\u00DFerhalb des Moduls"},
    {MessageId::DamageNameOutside, L"an export name lies outside the module",
     L"ein Exportname liegt au\u00DFerhalb des Moduls"},
    {MessageId::DamageNameLeadsNowhere, L"an export name leads to no function",
     L"ein Exportname f\u00FChrt zu keiner Funktion"},
    {MessageId::DamageNotMapped, L"not a mapped module",
     L"kein geladenes Modul"},
    {MessageId::ModuleDamaged, L"damaged (%1); unpack it again from the release ZIP",
     L"besch\u00E4digt (%1); erneut aus dem Release-ZIP entpacken"},
    {MessageId::NotGaugeModule, L"not a gauge module (a gauge exports ImportTable and Linkage)",
     L"kein Gauge-Modul (ein Gauge exportiert ImportTable und Linkage)"},
    {MessageId::OtherGaugeModule, L"a gauge module, but not this one (it calls itself \"%1\")",
     L"ein Gauge-Modul, aber nicht dieses (es nennt sich \"%1\")"},
    {MessageId::Missing, L"missing",
     L"fehlt"},
    {MessageId::NotThisGauge, L"not this gauge (%1)",
     L"nicht dieses Gauge (%1)"},
    {MessageId::VersionUnknown,
     L"its version is unknown (it has no version resource); this setup program is %1; unpack it "
     L"again from the release ZIP",
     L"ihre Version ist unbekannt (keine Versionsressource); dieses Setup-Programm ist %1; erneut aus dem "
     L"Release-ZIP entpacken"},
    {MessageId::VersionSame, L"version %1, same as this setup program (%2)",
     L"Version %1, dieselbe wie dieses Setup-Programm (%2)"},
    {MessageId::VersionOlder, L"version %1, older than this setup program (%2)",
     L"Version %1, \u00E4lter als dieses Setup-Programm (%2)"},
    {MessageId::VersionNewer, L"version %1, newer than this setup program (%2)",
     L"Version %1, neuer als dieses Setup-Programm (%2)"},
    {MessageId::GaugeMissing, L"missing; the simulator loads gauges from its Gauges folder only",
     L"fehlt; der Simulator l\u00E4dt Gauges nur aus seinem Ordner Gauges"},
    {MessageId::TheTrimGauge, L"the trim sound gauge",
     L"das Trimmsound-Gauge"},
    {MessageId::SoundMissing, L"missing; without it the gauge is silent",
     L"fehlt; ohne ihn bleibt das Gauge stumm"},
    {MessageId::NotBmp, L"not a BMP picture",
     L"kein BMP-Bild"},
    {MessageId::BmpUnusual,
     L"a compressed or unusual BMP (%1 bits per pixel, compression %2); only uncompressed ones "
     L"are read",
     L"ein komprimiertes oder ungew\u00F6hnliches BMP (%1 Bit pro Pixel, Kompression %2); nur unkomprimierte "
     L"werden gelesen"},
    {MessageId::BmpNoSize, L"a BMP picture of no size",
     L"ein BMP-Bild ohne Gr\u00F6\u00DFe"},
    {MessageId::BmpTooLarge,
     L"a picture larger than any panel (%1 x %2 pixels; at most %3 a side and %4 million pixels "
     L"are read)",
     L"ein Bild, gr\u00F6\u00DFer als jedes Panel (%1 x %2 Pixel; gelesen werden h\u00F6chstens %3 je Seite und %4 "
     L"Millionen Pixel)"},
    {MessageId::BmpPalette, L"a BMP picture with a damaged palette",
     L"ein BMP-Bild mit besch\u00E4digter Palette"},
    {MessageId::BmpCutShort, L"a BMP picture cut short",
     L"ein abgeschnittenes BMP-Bild"},
    {MessageId::MoreGaps, L" and %1 more gaps",
     L" und %1 weitere L\u00FCcken"},
    {MessageId::MarkStartsLine,
     L"a UTF-8 byte-order mark (the bytes EF BB BF) starts line %1, and the simulator may not "
     L"read past it; save the file without it (in Notepad: Save As, Encoding ANSI)",
     L"eine UTF-8-Byte-Order-Mark (die Bytes EF BB BF) steht am Anfang von Zeile %1, und der Simulator "
     L"liest wom\u00F6glich nicht dar\u00FCber hinaus; die Datei ohne sie speichern (im Editor: Speichern unter, "
     L"Codierung ANSI)"},
    {MessageId::MarkInLine,
     L"a UTF-8 byte-order mark (the bytes EF BB BF) stands in the middle of line %1, and the "
     L"simulator may not read past it; save the file without it (in Notepad: Save As, Encoding "
     L"ANSI)",
     L"eine UTF-8-Byte-Order-Mark (die Bytes EF BB BF) steht mitten in Zeile %1, und der Simulator liest "
     L"wom\u00F6glich nicht dar\u00FCber hinaus; die Datei ohne sie speichern (im Editor: Speichern unter, Codierung "
     L"ANSI)"},
    {MessageId::NotTextFile, L"not a text file (it holds NUL bytes); nothing changed",
     L"keine Textdatei (sie enth\u00E4lt NUL-Bytes); nichts ge\u00E4ndert"},
    {MessageId::CannotReadPanel, L"cannot read it: %1",
     L"l\u00E4sst sich nicht lesen: %1"},
    {MessageId::AliasLoop, L"leads back to %1: the aliases go round in a loop",
     L"f\u00FChrt zur\u00FCck zu %1: die Aliase drehen sich im Kreis"},
    {MessageId::AliasNoPanel, L"names no panel (no %1)",
     L"nennt kein Panel (kein %1)"},
    {MessageId::FileSaid, L"%1: %2",
     L"%1: %2"},
    {MessageId::AliasSaid, L"[fltsim] alias=%1 %2",
     L"[fltsim] alias=%1 %2"},
    {MessageId::OutIsIn, L"is IN itself; make-sound never writes over IN, name another OUT",
     L"ist IN selbst; make-sound \u00FCberschreibt IN nie, ein anderes OUT angeben"},
    {MessageId::FileLineSaid, L"%1 line %2: %3",
     L"%1 Zeile %2: %3"},
    {MessageId::ColumnPanel, L"Panel", L"Panel"},
    {MessageId::ColumnGauge, L"Trim sound gauge", L"Trimmsound-Gauge"},
    {MessageId::ColumnShared, L"Shared with", L"Mitbenutzt von"},
    {MessageId::VolumeLabel, L"&Volume: %1 %%", L"&Lautst\u00E4rke: %1 %%"},
    {MessageId::SoundDialogTitle, L"Choose the trim sound", L"Trimmsound ausw\u00E4hlen"},
    {MessageId::SoundDialogFilter, L"Sound files (*.wav, *.mp3)|*.wav;*.mp3|All files|*.*|",
     L"Sounddateien (*.wav, *.mp3)|*.wav;*.mp3|Alle Dateien|*.*|"},
    {MessageId::FolderDialogPrompt, L"The simulator folder (the one that holds Aircraft and Gauges):",
     L"Der Simulatorordner (der mit den Ordnern Aircraft und Gauges):"},
};

// Counted from the table itself, so adding a row needs no change here. MessageTextIn uses it as
// its upper bound: an id at or past the count gets an empty text instead of a read beyond the last
// row. The count alone does not show that the rows fit the ids, since a row left out in the middle
// lowers it by one and also shifts the rows after it, which then fail the id check. The line must
// stay below the table, where the array's full size is known to sizeof.
const size_t MESSAGE_COUNT = sizeof MESSAGES / sizeof MESSAGES[0];
