// The few platform types and memory calls the gauge's wave reader uses,
// for its native fuzz target only: this folder stands in for the
// platform's headers there. Sizes as on 32-bit Windows (DWORD and LONG
// are 32 bits, as they are not natively).
#pragma once

#include <cstdint>
#include <cstring>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef char* LPSTR;
typedef char* HPSTR;
typedef void* HGLOBAL;

constexpr UINT GMEM_FIXED = 0;
// GlobalAlloc and GlobalFree over the C heap, so that the sanitizer sees a
// block freed twice or never.
void* GlobalAlloc(UINT flags, size_t bytes);
void* GlobalFree(void* block);
#define CopyMemory(to, from, bytes) std::memcpy((to), (from), (bytes))
