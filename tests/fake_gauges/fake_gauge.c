/* A small gauge module for the panel host's tests. Built once per variant:
   FAKE_WELL behaves; every other variant breaks one rule of the host. The
   well-behaved one makes the service calls in the simulator's order and
   plays a short silent buffer whenever the trim has moved 400 units. */
#include <windows.h>
#include <mmsystem.h>
#include <dsound.h>
#include <stdint.h>

typedef uint32_t(__stdcall* Service1)(const void*);
typedef uint32_t(__stdcall* Service2)(const void*, const void*);
typedef uint32_t(__stdcall* Service3)(const void*, const void*, const void*);

typedef struct {
    uint32_t version;
    void* const* services;
    uint32_t reserved[2];
} ImportRecord;

typedef struct {
    uint32_t version;
    void* init;
    void* deinit;
    uint32_t reserved[3];
    const void* gauges[2];
} LinkageRecord;

typedef struct {
    uint32_t version;
    const char* name;
    const void* rootCell;
    void* routines[7];
    uint32_t rest[12];
} HeaderRecord;

typedef struct {
    uint32_t words0to7[8];
    const void* header;
    uint32_t words9to14[6];
    uint32_t hostRecord; /* word 15, filled by service 25 */
    uint32_t words16to19[4];
} ElementRecord;

typedef struct {
    uint32_t token;
    uint32_t reserved[2];
    uint32_t value[2]; /* a double at byte 12 */
    uint32_t rest[3];
} VariableRecord;

#ifdef FAKE_NO_EXPORTS
#define EXPORTED
__declspec(dllexport) int NotAGauge = 1;
#else
#define EXPORTED __declspec(dllexport)
#endif

#ifdef FAKE_INSTALL_KEEPS_ARGUMENT
#define INSTALL_CONVENTION __cdecl
#else
#define INSTALL_CONVENTION __stdcall
#endif

EXPORTED ImportRecord ImportTable = {0x0F, 0, {0, 0}};

static HeaderRecord header;
static ElementRecord element = {{0, 2}, &header, {0, 0, 0, 0x11}, 0, {0}};
static const void* const rootElementCell = &element;
static uint32_t mouseAreas[33] = {1, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0,
                                  3, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0};
static VariableRecord trimVar = {319, {0, 0}, {0, 0}, {0, 0, 0}};
static VariableRecord tickVar = {1, {0, 0}, {0, 0}, {0, 0, 0}};

static IDirectSound* device;
static IDirectSoundBuffer* buffer;
static double lastTrim;

static void* Service(unsigned index)
{
    return ImportTable.services[index];
}

static double Value(const VariableRecord* v)
{
    double d;
    __builtin_memcpy(&d, v->value, sizeof d);
    return d;
}

static void __stdcall __attribute__((unused)) ModuleInit(void)
{
}

static uint32_t __stdcall GaugeQuery(void)
{
    return ((Service1)Service(24))(rootElementCell);
}

static void INSTALL_CONVENTION GaugeInstall(uint32_t argument)
{
    const void* root = rootElementCell;
#ifdef FAKE_BAD_ELEMENT
    root = (const void*)0x10;
#endif
    ((Service1)Service(38))(&trimVar);
    ((Service1)Service(38))(&tickVar);
    ((Service1)Service(40))(&trimVar);
    lastTrim = Value(&trimVar);
    ((Service2)Service(25))(root, (const void*)argument);
    ((Service3)Service(32))(mouseAreas, &header, (const void*)(element.hostRecord + 4));
    ((Service2)Service(33))(mouseAreas, &header);
    if (DirectSoundCreate(NULL, &device, NULL) == DS_OK)
        IDirectSound_SetCooperativeLevel(device, FindWindowA("FS98MAIN", NULL), DSSCL_NORMAL);
}

static void __stdcall GaugeInitialize(void)
{
}

static void Play(void)
{
    static WAVEFORMATEX format = {WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
    DSBUFFERDESC description = {sizeof description, 0xE0, 2205 * 2, 0, &format};
    void* region;
    DWORD length;
    if (buffer)
        IDirectSoundBuffer_Release(buffer);
    buffer = NULL;
    if (!device || IDirectSound_CreateSoundBuffer(device, &description, &buffer, NULL) != DS_OK)
        return;
    if (IDirectSoundBuffer_Lock(buffer, 0, description.dwBufferBytes, &region, &length, NULL, NULL, 0) == DS_OK) {
        for (DWORD i = 0; i < length; ++i)
            ((volatile BYTE*)region)[i] = 0;
        IDirectSoundBuffer_Unlock(buffer, region, length, NULL, 0);
    }
    IDirectSoundBuffer_Play(buffer, 0, 0, 0);
}

#ifdef FAKE_UPDATE_TAKES_WORD
static void __stdcall GaugeUpdate(uint32_t unused)
{
    (void)unused;
#else
static void __stdcall GaugeUpdate(void)
{
#endif
    double trim;
    ((Service1)Service(40))(&trimVar);
    ((Service1)Service(40))(&tickVar);
    ((Service1)Service(27))(rootElementCell);
#ifdef FAKE_UPDATE_UNOFFERED
    ((Service1)Service(26))(rootElementCell);
#endif
    trim = Value(&trimVar);
    if (trim >= lastTrim + 400 || trim <= lastTrim - 400) {
        Play();
        lastTrim = trim;
    }
}

static uint32_t __stdcall GaugeGenerate(uint32_t argument)
{
    return ((Service2)Service(28))(rootElementCell, (const void*)argument);
}

#ifdef FAKE_DRAW_CHANGES_EBX
uint32_t __stdcall GaugeDraw(void);
__asm__(".text\n.globl _GaugeDraw@0\n_GaugeDraw@0:\n\tmovl $0x0BADF00D, %ebx\n\txorl %eax, %eax\n\tret\n");
#else
static uint32_t __stdcall GaugeDraw(void)
{
#ifdef FAKE_DRAW_FAULTS
    static volatile uint32_t* volatile nowhere = (volatile uint32_t*)0x10;
    *nowhere = 1;
#endif
    return ((Service1)Service(29))(rootElementCell);
}
#endif

static void __stdcall GaugeKill(void)
{
    ((Service2)Service(34))(mouseAreas, &header);
    ((Service1)Service(31))(rootElementCell);
    if (buffer)
        IDirectSoundBuffer_Release(buffer);
    buffer = NULL;
    if (device)
        IDirectSound_Release(device);
    device = NULL;
}

static HeaderRecord header = {
    610,
    "Fake gauge",
    &rootElementCell,
    {(void*)GaugeQuery, (void*)GaugeInstall, (void*)GaugeInitialize, (void*)GaugeUpdate, (void*)GaugeGenerate,
     (void*)GaugeDraw, (void*)GaugeKill},
    {0, 10},
};
#ifdef FAKE_BAD_GAUGE_POINTER
#define GAUGE ((const void*)0x1000)
#else
#define GAUGE (&header)
#endif

#ifndef FAKE_NO_LINKAGE
EXPORTED LinkageRecord Linkage = {0x13, (void*)ModuleInit, (void*)ModuleInit, {0, 0, 0}, {GAUGE, 0}};
#endif

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved)
{
    (void)instance;
    (void)reason;
    (void)reserved;
    return TRUE;
}
