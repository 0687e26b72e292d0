#pragma once
// Which software encoder writes a codec. Stateless; any thread.
struct AVCodec;

// FFmpeg's encoder for `codecId`, except that MPEG-4 Part 2 prefers "libxvid" and takes the
// native encoder only where that library is missing. Null when there is none.
const AVCodec* FindSoftwareEncoder(int codecId);
