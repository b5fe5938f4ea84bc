// The ids of every sentence the setup program says; their texts are the
// table's (messages.cpp), read through message_text.h.
#pragma once

#include <cstddef>

enum class MessageId {
    Help,
    AddHelp,
    RemoveHelp,
    StatusHelp,
    UninstallHelp,
    CheckSoundHelp,
    MakeSoundHelp,
    FolderOwnTaken,
    FolderCurrentTaken,
    NoAircraftFolderOne,
    NoAircraftFolderTwo,
    WindowUntitled,
    WindowTitled,
    NoGaugeModule,
    NearNamesOne,
    NearNamesTwo,
    NearNamesThree,
    ReleaseSoundDeleted,
    PlacedSoundDeleted,
    PlacedOverReleaseDeleted,
    SoundPutBack,
    SoundNotOurs,
    SoundBackupReleaseDeleted,
    SoundBackupMarkDeleted,
    LeftPanelBackup,
    LeftSoundBackup,
    LeftSetupProgram,
    LeftInstallFile,
    LeftLicenceFile,
    LeftChangesFile,
    SoundIsRelease,
    SoundIsOther,
    SoundBackupMade,
    SoundMarkMade,
    StartNoSuchFile,
    StartNotASound,
    StartSeveralFiles,
    StartNotACommand,
    NoSuchCommand,
    CommandOutOfMemory,
    CommandOutOfMemoryFile,
    CommandStopped,
};

// One row of the table: a sentence, with its fields %1, %2 ... unfilled.
struct Message {
    MessageId id;
    const wchar_t* english;
};

// The rows, one an id, in the order of the ids.
extern const Message MESSAGES[];
extern const size_t MESSAGE_COUNT;
