#pragma once
// The server end of a named pipe, with Win32's names, over a Unix domain socket in the user's
// private runtime folder (see named_pipe_path.h). A name has one server at a time: while a server
// lives, creating another with the same name is refused (ERROR_ACCESS_DENIED with
// FILE_FLAG_FIRST_PIPE_INSTANCE, else ERROR_PIPE_BUSY); a name left behind by a server that died
// is taken over. Clients open the name with CreateFileW. ReadFile/WriteFile on the server handle
// use the connected client, taking one that has opened the name meanwhile as opening connects on
// Windows (without one they fail with ERROR_PIPE_LISTENING); CloseHandle ends the server and frees the name.
// Threading: any thread; one connection at a time per server.
#include "platform/win32/shell/handles.h"

inline constexpr DWORD PIPE_ACCESS_INBOUND = 0x1;
inline constexpr DWORD PIPE_ACCESS_OUTBOUND = 0x2;
inline constexpr DWORD PIPE_ACCESS_DUPLEX = 0x3;
inline constexpr DWORD FILE_FLAG_FIRST_PIPE_INSTANCE = 0x80000;
inline constexpr DWORD WRITE_DAC = 0x40000;
inline constexpr DWORD PIPE_TYPE_BYTE = 0x0;
inline constexpr DWORD PIPE_READMODE_BYTE = 0x0;
inline constexpr DWORD PIPE_WAIT = 0x0;
inline constexpr DWORD PIPE_REJECT_REMOTE_CLIENTS = 0x8;  // Unix domain sockets are local anyway
inline constexpr DWORD PIPE_UNLIMITED_INSTANCES = 255;
inline constexpr DWORD ERROR_PIPE_LISTENING = 536;

HANDLE CreateNamedPipeW(LPCWSTR name, DWORD openMode, DWORD pipeMode, DWORD maxInstances, DWORD outBufferSize,
                        DWORD inBufferSize, DWORD defaultTimeout, void* security);
// Waits for a client. FALSE with ERROR_PIPE_CONNECTED when one is already connected.
BOOL ConnectNamedPipe(HANDLE pipe, void* overlapped);
// Drops the connected client; the server waits for the next one.
BOOL DisconnectNamedPipe(HANDLE pipe);
