// What the host's parts share among themselves and no module or test needs:
// the host holding a module, text for messages and traces, and checks of the
// addresses a module hands over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/panel_host.h"

namespace host_parts {

// The host holding a module, or none; Load and Unload set it.
extern PanelHost* activeHost;

std::string Format(const char* format, ...) __attribute__((format(gnu_printf, 1, 2)));
uint32_t Address(const void* p);
// Whether the module handed the host memory it may read (or write).
bool Accessible(uint32_t address, uint32_t bytes, bool write);
// The trace's name of an offered service; null for one not offered.
const char* ServiceName(unsigned index);
// "0x00000001, 0x00000002" for a trace.
std::string Hex(const std::vector<uint32_t>& words);

}  // namespace host_parts
