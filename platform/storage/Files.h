#pragma once
// File and folder helpers. Every write is whole-or-nothing: the bytes go to a temporary file in the
// target's folder, are flushed to the disk and then renamed over the target, so a crash or a failed
// download leaves either the old file or nothing, never a cut one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::storage {

class Files {
public:
    static bool Exists(const std::string& path); // a file or a folder
    static bool IsFile(const std::string& path);
    static bool IsFolder(const std::string& path);
    // Creates the folder and its parents when missing. True when it exists afterwards.
    static bool CreateFolders(const std::string& path);
    static bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string* error = nullptr);
    static bool ReadText(const std::string& path, std::string& out, std::string* error = nullptr);
    // Whole-or-nothing writes; the folder is created when missing.
    static bool WriteBytes(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
    static bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes,
                           std::string* error = nullptr) {
        return WriteBytes(path, bytes.data(), bytes.size(), error);
    }
    static bool WriteText(const std::string& path, std::string_view text, std::string* error = nullptr) {
        return WriteBytes(path, text.data(), text.size(), error);
    }
    // Deletes a file; a missing file is not an error. False only when the file stays.
    static bool Delete(const std::string& path);
    // Moves a file over another in the same folder in one step (the target is replaced whole), and
    // syncs the folder so the move survives a power cut.
    static bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);

    // Joins a relative path that came from data (a scene, an archive, a URL) under a base folder.
    // Refuses (false) an absolute path, any ".." part, an empty or NUL-bearing path, and a
    // symbolic link inside the base that points out of it.
    static bool SafeJoin(const std::string& base, const std::string& relative, std::string& out);
};

// A file being written in pieces (a download): a temporary file beside the target that becomes the
// target on Commit and disappears on Discard or when the object goes away uncommitted.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool Open(const std::string& target, std::string* error = nullptr);
    bool Write(const void* data, size_t size);
    bool Commit(std::string* error = nullptr); // flush, sync, rename over the target
    void Discard();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Target() const { return target_; }
    std::uint64_t Written() const { return written_; }

private:
    int fd_ = -1;
    std::string target_;
    std::string temp_;
    static constexpr std::uint64_t WritebackStretch = 8u << 20;
    std::uint64_t written_ = 0;
    std::uint64_t flushed_ = 0; // handed to the disk's writeback so far
    bool failed_ = false;
};

} // namespace platform::storage
