// The records the simulator's panel system reads from the module. Their
// layout is the simulator's: 32-bit little-endian words, byte for byte.
#pragma once

#include <windows.h>

#include <cstddef>

constexpr DWORD TRIM_TOKEN = 319;  // the trim position
constexpr DWORD TICK_TOKEN = 1;    // the host's tick count

struct GaugeHeaderRecord;
struct ImageElementRecord;

using GaugeRoutine = DWORD(__stdcall*)();
using GaugeRoutineWithArgument = DWORD(__stdcall*)(DWORD);

struct LinkageRecord {
    DWORD version;
    void(__stdcall* moduleInit)();
    void(__stdcall* moduleInitAgain)();
    DWORD reserved3[3];
    GaugeHeaderRecord* gauge;
    DWORD reserved7;
};
static_assert(sizeof(LinkageRecord) == 8 * 4);
static_assert(offsetof(LinkageRecord, gauge) == 6 * 4);

struct ImportTableRecord {
    DWORD version;
    void* const* hostServiceTable;  // stored by the host before any call
    DWORD reserved2[2];
};
static_assert(sizeof(ImportTableRecord) == 4 * 4);
static_assert(offsetof(ImportTableRecord, hostServiceTable) == 1 * 4);

struct GaugeHeaderRecord {
    DWORD version;
    const char* name;
    ImageElementRecord** rootElement;
    GaugeRoutine query;
    GaugeRoutineWithArgument install;
    GaugeRoutine initialize;
    GaugeRoutine update;
    GaugeRoutineWithArgument generate;
    GaugeRoutine draw;
    GaugeRoutine kill;
    DWORD reserved10;
    DWORD word11;
    DWORD reserved12[10];
};
static_assert(sizeof(GaugeHeaderRecord) == 22 * 4);
static_assert(offsetof(GaugeHeaderRecord, rootElement) == 2 * 4);
static_assert(offsetof(GaugeHeaderRecord, kill) == 9 * 4);
static_assert(offsetof(GaugeHeaderRecord, word11) == 11 * 4);

struct ImageElementRecord {
    DWORD word0;
    DWORD bitmap;  // number of the bitmap resource
    DWORD reserved2[6];
    GaugeHeaderRecord* gauge;
    DWORD reserved9[3];
    DWORD word12;
    DWORD reserved13[2];
    BYTE* hostRecord;  // stored by the host when it installs the element
    DWORD reserved16[4];
};
static_assert(sizeof(ImageElementRecord) == 20 * 4);
static_assert(offsetof(ImageElementRecord, gauge) == 8 * 4);
static_assert(offsetof(ImageElementRecord, word12) == 12 * 4);
static_assert(offsetof(ImageElementRecord, hostRecord) == 15 * 4);

struct MouseAreaRecord {
    DWORD kind;
    DWORD reserved1[4];
    DWORD word5;
    DWORD reserved6[5];
};
static_assert(sizeof(MouseAreaRecord) == 11 * 4);
static_assert(offsetof(MouseAreaRecord, word5) == 5 * 4);

// The host writes the double at byte 12, on a 4-byte boundary: natural
// alignment would put it at 16.
#pragma pack(push, 4)
struct HostVariable {
    DWORD token;
    DWORD reserved4[2];
    double value;
    DWORD reserved20[3];
};
#pragma pack(pop)
static_assert(sizeof(HostVariable) == 32);
static_assert(offsetof(HostVariable, value) == 12);

extern "C" {
extern LinkageRecord Linkage;
extern ImportTableRecord ImportTable;
}
extern GaugeHeaderRecord GaugeHeader;
extern ImageElementRecord* rootElementCell;
extern ImageElementRecord ImageElement;
extern MouseAreaRecord MouseAreaList[3];
extern HostVariable trimVar;
extern HostVariable tickVar;

void __stdcall ModuleInit();
