// The call thunk: calls a module routine with its arguments on the stack and
// checks, on return, the stack and the registers the calling convention keeps.
#include "host/call_thunk.h"

#include <windows.h>

extern "C" {

HostCallFrame* hostCallFrame = nullptr;

// Sits in the exception chain during a call: any exception the module and
// the system below it leave unhandled ends the call, not the process.
EXCEPTION_DISPOSITION __cdecl HostCallHandler(EXCEPTION_RECORD* record, void* establisher, CONTEXT*, void*)
{
    if (record->ExceptionFlags & (EXCEPTION_UNWINDING | EXCEPTION_EXIT_UNWIND))
        return ExceptionContinueSearch;
    HostCallFrame* frame = hostCallFrame;
    if (!frame || frame->thread != GetCurrentThreadId())
        return ExceptionContinueSearch;
    frame->exceptionCode = record->ExceptionCode;
    frame->exceptionAddress = reinterpret_cast<uint32_t>(record->ExceptionAddress);
    // Let the frames inside the call clean up, as an __except would.
    RtlUnwind(establisher, nullptr, record, nullptr);
    HostCallAbort();
}

}  // extern "C"

// Stack on the way in, from the record up: next record, handler, frame,
// EDI, ESI, EBX, EBP, return address, routine, args, count.
__asm__(R"(
    .intel_syntax noprefix
    .text
    .globl _HostCallThunk
    .def _HostCallThunk; .scl 2; .type 32; .endef
_HostCallThunk:
    push ebp
    mov ebp, esp
    push ebx
    push esi
    push edi
    mov ecx, dword ptr [_hostCallFrame]
    push ecx
    push OFFSET _HostCallHandler
    push dword ptr fs:[0]
    mov dword ptr fs:[0], esp
    mov [ecx], esp
    # The routine gets its argument words at a 16-byte boundary.
    mov edx, [ebp+16]
    shl edx, 2
    mov eax, esp
    sub eax, edx
    and eax, -16
    add eax, edx
    mov esp, eax
    mov [ecx+4], esp
    mov esi, [ebp+12]
    mov edx, [ebp+16]
1:
    test edx, edx
    jz 2f
    push dword ptr [esi+edx*4-4]
    dec edx
    jmp 1b
2:
    mov eax, [ebp+8]
    mov [ecx+16], ebx
    mov [ecx+20], esi
    mov [ecx+24], edi
    mov [ecx+28], ebp
    call eax
    # Nothing but EAX and ESP can be trusted here.
    mov ecx, dword ptr [_hostCallFrame]
    mov [ecx+12], eax
    mov [ecx+8], esp
    mov [ecx+32], ebx
    mov [ecx+36], esi
    mov [ecx+40], edi
    mov [ecx+44], ebp
HostCallResume:
    mov esp, [ecx]
    pop dword ptr fs:[0]
    add esp, 8
    mov eax, [ecx+12]
    pop edi
    pop esi
    pop ebx
    pop ebp
    ret

    .globl _HostCallAbort
    .def _HostCallAbort; .scl 2; .type 32; .endef
_HostCallAbort:
    mov ecx, dword ptr [_hostCallFrame]
    mov dword ptr [ecx+48], 1
    jmp HostCallResume
    .att_syntax prefix
)");
