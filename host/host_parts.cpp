// What the host's parts share: the host holding a module, text for messages
// and traces, and checks of the addresses a module hands over.
#include "host/host_parts.h"

#include <cstdarg>
#include <cstdio>

namespace host_parts {

PanelHost* activeHost = nullptr;

std::string Format(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

uint32_t Address(const void* p)
{
    return reinterpret_cast<uint32_t>(p);
}

// Whether the module handed the host memory it may read (or write).
bool Accessible(uint32_t address, uint32_t bytes, bool write)
{
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    const DWORD writable = PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    uint32_t end = address + bytes;
    if (address == 0 || end < address)
        return false;
    for (uint32_t at = address; at < end;) {
        MEMORY_BASIC_INFORMATION info;
        if (!VirtualQuery(reinterpret_cast<void*>(at), &info, sizeof info) || info.State != MEM_COMMIT ||
            (info.Protect & PAGE_GUARD) || !(info.Protect & (write ? writable : readable)))
            return false;
        at = Address(info.BaseAddress) + info.RegionSize;
    }
    return true;
}

std::string Hex(const std::vector<uint32_t>& words)
{
    std::string text;
    for (uint32_t w : words)
        text += (text.empty() ? "" : ", ") + Format("0x%08X", w);
    return text;
}

}  // namespace host_parts

PanelHost* PanelHostActive()
{
    return host_parts::activeHost;
}
