#include "platform/storage/Codecs.h"

#include "platform/core/Settings.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <ogg/ogg.h>
#include <sndfile.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

namespace platform::storage {
namespace {

enum class PictureKind { Unknown, Png, Jpeg };

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Reads the picture's size from its header, so that a hostile file cannot make us allocate a huge
// surface before the decoder notices anything.
PictureKind Probe(const std::uint8_t* d, size_t n, int& width, int& height) {
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n >= 24 && std::memcmp(d, pngSignature, 8) == 0 && std::memcmp(d + 12, "IHDR", 4) == 0) {
        width = static_cast<int>(std::min<std::uint32_t>(BigEndian32(d + 16), 1u << 30));
        height = static_cast<int>(std::min<std::uint32_t>(BigEndian32(d + 20), 1u << 30));
        return PictureKind::Png;
    }
    if (n >= 4 && d[0] == 0xff && d[1] == 0xd8) {
        size_t i = 2;
        while (i + 4 <= n) {
            if (d[i] != 0xff) return PictureKind::Unknown;
            std::uint8_t marker = d[i + 1];
            if (marker == 0xff) {
                ++i;
                continue;
            }
            if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
                i += 2;
                continue;
            }
            size_t length = (size_t(d[i + 2]) << 8) | d[i + 3];
            if (length < 2) return PictureKind::Unknown;
            bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (frame) {
                if (i + 9 > n) return PictureKind::Unknown;
                height = (int(d[i + 5]) << 8) | d[i + 6];
                width = (int(d[i + 7]) << 8) | d[i + 8];
                return PictureKind::Jpeg;
            }
            i += 2 + length;
        }
    }
    return PictureKind::Unknown;
}

void InitImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// An SDL stream reading the input for the image library. Its PNG reader asks for whole pieces and
// ignores a short answer, going on with what its buffer held before: a truncated file can then
// decode the same chunk for ever. Here whatever lies past the end reads as zeros, which is no
// valid chunk, so the decoder stops; shortRead tells the caller the picture was incomplete.
struct PictureStream {
    const std::uint8_t* data;
    size_t size;
    size_t position = 0;
    bool shortRead = false;
};

SDL_RWops* OpenPictureStream(PictureStream& stream) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &stream;
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return Sint64(static_cast<PictureStream*>(c->hidden.unknown.data1)->size);
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto* s = static_cast<PictureStream*>(c->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s->position) : Sint64(s->size);
        if (base + offset < 0 || base + offset > Sint64(s->size)) return -1;
        s->position = size_t(base + offset);
        return Sint64(s->position);
    };
    rw->read = [](SDL_RWops* c, void* ptr, size_t size, size_t count) -> size_t {
        auto* s = static_cast<PictureStream*>(c->hidden.unknown.data1);
        if (size == 0 || count == 0) return 0;
        if (count > SIZE_MAX / size) count = SIZE_MAX / size;
        const size_t wanted = size * count;
        const size_t given = std::min(wanted, s->size - s->position);
        std::memcpy(ptr, s->data + s->position, given);
        s->position += given;
        if (given < wanted) {
            std::memset(static_cast<std::uint8_t*>(ptr) + given, 0, wanted - given);
            s->shortRead = true;
        }
        return given / size;
    };
    rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* c) -> int {
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

// An SDL stream writing into a vector.
struct VectorStream {
    std::vector<std::uint8_t>* out;
    size_t position = 0;
};

SDL_RWops* OpenVectorStream(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new VectorStream{&out};
    rw->size = [](SDL_RWops* c) -> Sint64 {
        return static_cast<Sint64>(static_cast<VectorStream*>(c->hidden.unknown.data1)->out->size());
    };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        auto* s = static_cast<VectorStream*>(c->hidden.unknown.data1);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s->position) : Sint64(s->out->size());
        if (base + offset < 0) return -1;
        s->position = static_cast<size_t>(base + offset);
        return Sint64(s->position);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        auto* s = static_cast<VectorStream*>(c->hidden.unknown.data1);
        size_t bytes = size * count;
        if (s->out->size() < s->position + bytes) s->out->resize(s->position + bytes);
        std::memcpy(s->out->data() + s->position, data, bytes);
        s->position += bytes;
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        delete static_cast<VectorStream*>(c->hidden.unknown.data1);
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

bool Encode(const Image& image, bool png, int quality, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    if (image.Empty() || image.rgba.size() != size_t(image.width) * image.height * 4) {
        error = "No picture to encode";
        return false;
    }
    InitImageLibrary();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_RWops* rw = OpenVectorStream(out);
    int rc =
        rw ? (png ? IMG_SavePNG_RW(surface, rw, 1) : IMG_SaveJPG_RW(surface, rw, 1, std::clamp(quality, 1, 100))) : -1;
    SDL_FreeSurface(surface);
    if (rc != 0 || out.empty()) {
        error = std::string("Cannot encode the picture: ") + SDL_GetError();
        out.clear();
        return false;
    }
    return true;
}

// libsndfile reading from memory.
struct MemoryReader {
    const std::uint8_t* data;
    sf_count_t size;
    sf_count_t position = 0;
};

SF_VIRTUAL_IO ReaderIo() {
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* u) { return static_cast<MemoryReader*>(u)->size; };
    io.seek = [](sf_count_t offset, int whence, void* u) -> sf_count_t {
        auto* r = static_cast<MemoryReader*>(u);
        sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? r->position : r->size;
        r->position = std::clamp<sf_count_t>(base + offset, 0, r->size);
        return r->position;
    };
    io.read = [](void* ptr, sf_count_t count, void* u) -> sf_count_t {
        auto* r = static_cast<MemoryReader*>(u);
        sf_count_t n = std::min(count, r->size - r->position);
        if (n <= 0) return 0;
        std::memcpy(ptr, r->data + r->position, static_cast<size_t>(n));
        r->position += n;
        return n;
    };
    io.write = [](const void*, sf_count_t, void*) -> sf_count_t { return 0; };
    io.tell = [](void* u) { return static_cast<MemoryReader*>(u)->position; };
    return io;
}

struct MemoryWriter {
    std::vector<std::uint8_t>* out;
    sf_count_t position = 0;
};

SF_VIRTUAL_IO WriterIo() {
    SF_VIRTUAL_IO io{};
    io.get_filelen = [](void* u) { return sf_count_t(static_cast<MemoryWriter*>(u)->out->size()); };
    io.seek = [](sf_count_t offset, int whence, void* u) -> sf_count_t {
        auto* w = static_cast<MemoryWriter*>(u);
        sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? w->position : sf_count_t(w->out->size());
        w->position = std::max<sf_count_t>(0, base + offset);
        return w->position;
    };
    io.read = [](void* ptr, sf_count_t count, void* u) -> sf_count_t {
        auto* w = static_cast<MemoryWriter*>(u);
        sf_count_t n = std::min(count, sf_count_t(w->out->size()) - w->position);
        if (n <= 0) return 0;
        std::memcpy(ptr, w->out->data() + w->position, size_t(n));
        w->position += n;
        return n;
    };
    io.write = [](const void* ptr, sf_count_t count, void* u) -> sf_count_t {
        auto* w = static_cast<MemoryWriter*>(u);
        size_t end = size_t(w->position + count);
        if (w->out->size() < end) w->out->resize(end);
        std::memcpy(w->out->data() + w->position, ptr, size_t(count));
        w->position += count;
        return count;
    };
    io.tell = [](void* u) { return static_cast<MemoryWriter*>(u)->position; };
    return io;
}

} // namespace

namespace {

// Whether every chunk of a PNG up to its end chunk lies within the data. The picture library
// makes room for a chunk as its length claims before reading it: a 43-byte file announcing a
// 2 GB text chunk took 2 GB of memory. A chunk that runs past the end is a cut or forged file.
bool PngChunksFit(const std::uint8_t* data, size_t size) {
    size_t pos = 8;
    while (pos + 12 <= size) {
        const std::uint64_t length =
            std::uint64_t(data[pos]) << 24 | data[pos + 1] << 16 | data[pos + 2] << 8 | data[pos + 3];
        if (length > size - pos - 12) return false;
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return true;
        pos += 12 + size_t(length);
    }
    return false;
}

} // namespace

bool ImageCodec::Decode(const std::uint8_t* data, size_t size, Image& out, std::string& error) {
    out = Image();
    int width = 0, height = 0;
    PictureKind kind = data ? Probe(data, size, width, height) : PictureKind::Unknown;
    if (kind == PictureKind::Unknown) {
        error = "Not a PNG or JPEG picture";
        return false;
    }
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide || std::int64_t(width) * height > MaxPixels) {
        error = "Picture size " + std::to_string(width) + "x" + std::to_string(height) + " is out of bounds";
        return false;
    }
    if (kind == PictureKind::Png && !PngChunksFit(data, size)) {
        error = "Cannot decode the picture: a chunk runs past the end of the data";
        return false;
    }
    InitImageLibrary();
    PictureStream stream{data, size};
    SDL_RWops* rw = OpenPictureStream(stream);
    // The loader of the kind found above, never one the library picks by content: IMG_Load_RW
    // and even IMG_LoadTyped_RW try every format's detector first, so a JPEG header over an SVG
    // body would be drawn as an SVG of any size.
    SDL_Surface* loaded = !rw ? nullptr : kind == PictureKind::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    if (rw) SDL_RWclose(rw);
    // A JPEG decoder ends a short file itself (it pads it with an end marker); a PNG that ends
    // early is refused.
    if (loaded && kind == PictureKind::Png && stream.shortRead) {
        SDL_FreeSurface(loaded);
        loaded = nullptr;
        SDL_SetError("the file ends early");
    }
    if (!loaded) {
        error = std::string("Cannot decode the picture: ") + SDL_GetError();
        return false;
    }
    if (loaded->w != width || loaded->h != height) {
        error = "The decoded picture is " + std::to_string(loaded->w) + "x" + std::to_string(loaded->h) + ", not the " +
                std::to_string(width) + "x" + std::to_string(height) + " of its header";
        SDL_FreeSurface(loaded);
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("Cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    out = Image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.Pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool ImageCodec::EncodePng(const Image& image, std::vector<std::uint8_t>& out, std::string& error) {
    return Encode(image, true, 100, out, error);
}

bool ImageCodec::EncodeJpeg(const Image& image, int quality, std::vector<std::uint8_t>& out, std::string& error) {
    return Encode(image, false, quality, out, error);
}

namespace {

bool DecodeSound(const std::uint8_t* data, size_t size, AudioData& out, std::string& error);

// Whether an Ogg file may hold a Vorbis stream: it starts as Ogg and carries a Vorbis
// identification header anywhere. Not only right after the first page's header: the sound library
// skips damaged bytes to the next page and opens a Vorbis stream found there.
bool IsOggVorbis(const std::uint8_t* data, size_t size) {
    if (size < 27 || std::memcmp(data, "OggS", 4) != 0) return false;
    static constexpr std::string_view kIdentification("\x01vorbis", 7);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    return bytes.find(kIdentification) != std::string_view::npos;
}

// Reads the three Vorbis headers (identification, comment, setup) as the sound library does.
// When it refuses a file at its headers it keeps what it allocated for them (the codec setup,
// about 5.8 KB a time): its Vorbis opener installs its clean-up only once the headers are read,
// and a failed open gives us no handle to close. So such files are refused here, where
// everything is released.
bool OggVorbisHeadersIntact(const std::uint8_t* data, size_t size) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, long(size));
    if (!buffer) {
        ogg_sync_clear(&sync);
        return false;
    }
    std::memcpy(buffer, data, size);
    ogg_sync_wrote(&sync, long(size));
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    ogg_stream_state stream;
    bool streamOpen = false, broken = false;
    int headers = 0;
    ogg_page page;
    while (headers < 3 && !broken) {
        const int got = ogg_sync_pageout(&sync, &page);
        if (got == 0) break; // no whole page left
        if (got < 0) {       // bytes skipped: a damaged page among the headers
            broken = true;
            break;
        }
        if (!streamOpen) {
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamOpen = true;
        }
        if (ogg_page_serialno(&page) != stream.serialno) continue;
        if (ogg_stream_pagein(&stream, &page) != 0) break;
        ogg_packet packet;
        while (headers < 3) {
            const int out = ogg_stream_packetout(&stream, &packet);
            if (out == 0) break;
            if (out < 0 || vorbis_synthesis_headerin(&info, &comment, &packet) != 0) {
                broken = true;
                break;
            }
            ++headers;
        }
    }
    if (streamOpen) ogg_stream_clear(&stream);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ogg_sync_clear(&sync);
    return !broken && headers == 3;
}

// Whether every chunk of a RIFF (or big-endian RIFX) file but the samples fits in the file. The
// sound library reads a chunk that claims more than there is for ever (a 158-byte file with a
// 4 GB "LIST" chunk kept it busy for minutes), so such a file is refused before it sees it. The
// samples may be cut short: the library stops at the end of the data.
// The same holds inside a "LIST" chunk: each of its sub-chunks must fit in the list (a 73-byte
// file whose "INFO" list holds a 4 GB sub-chunk kept the library busy just as long).
bool RiffChunksFit(const std::uint8_t* data, size_t size) {
    if (size < 12) return true;
    const bool little = std::memcmp(data, "RIFF", 4) == 0, big = std::memcmp(data, "RIFX", 4) == 0;
    if (!little && !big) return true;
    auto lengthAt = [&](size_t pos) -> std::uint64_t {
        const std::uint8_t* b = data + pos + 4;
        return little ? (b[0] | b[1] << 8 | b[2] << 16 | std::uint64_t(b[3]) << 24)
                      : (b[3] | b[2] << 8 | b[1] << 16 | std::uint64_t(b[0]) << 24);
    };
    // Whether every chunk from begin up to end fits before end; the samples may run past it.
    auto chunksFit = [&](size_t begin, size_t end, bool samplesMayRunOver, auto& self) -> bool {
        size_t pos = begin;
        while (pos + 8 <= end) {
            const std::uint64_t length = lengthAt(pos);
            if (length > end - pos - 8) return samplesMayRunOver && std::memcmp(data + pos, "data", 4) == 0;
            if (std::memcmp(data + pos, "LIST", 4) == 0 && length >= 4 &&
                !self(pos + 12, pos + 8 + size_t(length), false, self))
                return false;
            pos += 8 + size_t(length) + size_t(length & 1);
        }
        return true;
    };
    return chunksFit(12, size, true, chunksFit);
}

} // namespace

bool AudioCodec::Decode(const std::uint8_t* data, size_t size, AudioData& out, std::string& error) {
    // The contract is false with an error, whatever the file claims: nothing may escape.
    try {
        return DecodeSound(data, size, out, error);
    } catch (const std::exception& e) {
        out = AudioData();
        error = std::string("Cannot decode the sound: ") + e.what();
        return false;
    }
}

namespace {

bool DecodeSound(const std::uint8_t* data, size_t size, AudioData& out, std::string& error) {
    out = AudioData();
    if (!data || size < 4) {
        error = "Not a sound file";
        return false;
    }
    if (IsOggVorbis(data, size) && !OggVorbisHeadersIntact(data, size)) {
        error = "Cannot decode the sound: broken Ogg Vorbis headers";
        return false;
    }
    if (!RiffChunksFit(data, size)) {
        error = "Cannot decode the sound: a broken WAV (a chunk runs past the end of the file)";
        return false;
    }
    MemoryReader reader{data, static_cast<sf_count_t>(size)};
    SF_VIRTUAL_IO io = ReaderIo();
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (!file) {
        error = std::string("Cannot decode the sound: ") + sf_strerror(nullptr);
        return false;
    }
    // Closed on every way out, a throw included.
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(file, sf_close);
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1000 || info.samplerate > 384000) {
        closer.reset();
        error = "Sound format out of bounds";
        return false;
    }
    // Integer sources are scaled to -1..1 exactly as the mixer expects.
    sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
    sf_count_t maxFrames = static_cast<sf_count_t>(AudioCodec::MaxSeconds * info.samplerate);
    const double maxDecodedBytes = Settings::GetNumber("maxDecodedAudioBytes", 256.0 * 1024 * 1024);
    bool sizeBound = false;
    if (maxDecodedBytes > 0) {
        const auto framesInBytes =
            static_cast<sf_count_t>(maxDecodedBytes / (static_cast<double>(sizeof(float)) * info.channels));
        if (framesInBytes < maxFrames) {
            maxFrames = framesInBytes;
            sizeBound = true;
        }
    }
    const std::string tooLong = sizeBound ? "The sound decodes to more than the " +
                                                std::to_string(static_cast<std::uint64_t>(maxDecodedBytes)) +
                                                " bytes allowed (the setting maxDecodedAudioBytes)"
                                          : std::string("Sound longer than the limit");
    if (info.frames > maxFrames) {
        closer.reset();
        out = AudioData();
        error = tooLong;
        return false;
    }
    out.sampleRate = info.samplerate;
    out.channels = info.channels;
    // The header's length is only a claim: a few bytes can announce an hour of eight channels.
    // Room for what it claims is made only up to a modest size; the samples really decoded grow
    // the buffer past it, within the length bound checked below.
    constexpr sf_count_t kMaxReservedSamples = sf_count_t(1) << 22;
    if (info.frames > 0 && info.frames <= maxFrames)
        out.samples.reserve(size_t(std::min<sf_count_t>(info.frames * info.channels, kMaxReservedSamples)));
    std::vector<float> chunk(size_t(4096) * info.channels);
    sf_count_t total = 0;
    for (;;) {
        sf_count_t n = sf_readf_float(file, chunk.data(), 4096);
        if (n <= 0) break;
        total += n;
        if (total > maxFrames) {
            closer.reset();
            out = AudioData();
            error = tooLong;
            return false;
        }
        out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + n * info.channels);
    }
    int status = sf_error(file);
    closer.reset();
    if (out.samples.empty()) {
        error = std::string("The sound holds no samples") + (status ? std::string(": ") + sf_error_number(status) : "");
        out = AudioData();
        return false;
    }
    return true;
}

} // namespace

bool AudioCodec::Encode(const AudioData& audio, Format format, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    if (audio.channels < 1 || audio.sampleRate < 1 || audio.Frames() == 0) {
        error = "No sound to encode";
        return false;
    }
    SF_INFO info{};
    info.channels = audio.channels;
    info.samplerate = audio.sampleRate;
    switch (format) {
    case Format::Wav: info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16; break;
    case Format::Ogg: info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS; break;
    case Format::Mp3: info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III; break;
    }
    MemoryWriter writer{&out};
    SF_VIRTUAL_IO io = WriterIo();
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &writer);
    if (!file) {
        error = std::string("Cannot encode the sound: ") + sf_strerror(nullptr);
        return false;
    }
    sf_count_t frames = static_cast<sf_count_t>(audio.Frames());
    bool ok = sf_writef_float(file, audio.samples.data(), frames) == frames;
    sf_close(file);
    if (!ok || out.empty()) {
        error = "Cannot encode the sound";
        out.clear();
        return false;
    }
    return true;
}

} // namespace platform::storage
