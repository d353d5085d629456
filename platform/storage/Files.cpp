/*
 * Wraps POSIX and std::filesystem calls for reading, writing, moving and deleting files, reporting
 * failures as false with an optional error text. Writing goes through StagedFile: Open creates a
 * temporary file beside the target, Write appends to it, and Commit syncs it and renames it over
 * the target. Readers thus see the old content or the complete new one. Without a successful
 * Commit, Discard or the destructor removes the temporary file. SafeJoin stands apart and keeps a
 * relative path inside a base folder.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace platform::storage {
namespace {

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// Reads errno, so build the text before any further call that could change it.
std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Syncs the folder so that a rename inside it survives a power cut as well as a crash.
void SyncFolder(const fs::path& folder) {
    // A bare file name has an empty parent, which stands for the current folder. A folder that
    // cannot be opened is skipped silently, as the rename itself has already happened.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The name lies in the target's folder because rename cannot cross file systems. For "data/a.bin"
// it looks like "data/.a.bin.part-" plus 16 hex digits. The generator is per thread and needs no
// lock.
std::string TempNameBeside(const fs::path& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(random()));
    return (target.parent_path() / ("." + target.filename().string() + ".part-" + suffix)).string();
}

// A write may take only part of the data: of 10000 bytes it may accept 4096, and the loop goes on
// with the other 5904. A signal before any byte was written just repeats the call.
bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

// The error code overload keeps this from throwing, so a path that cannot be examined reads as
// absent. Links are followed, and a dangling one does not exist.
bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool Files::IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool Files::IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool Files::CreateFolders(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // The outcome is judged by what is there now, so a folder that already existed, or that
    // another process made meanwhile, counts as success.
    return fs::is_directory(path, ec);
}

bool Files::ReadBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string* error) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, ErrnoText("Cannot open", path));
        return false;
    }
    struct stat st {};
    // Opening a folder for reading succeeds, so it is caught here with a clear message instead of
    // failing at the first read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        SetError(error, "Is a folder: " + path);
        return false;
    }
    // The size only saves reallocations. The loop reads to the real end, so a file that grows
    // meanwhile, or one under /proc that reports size 0, is still read.
    if (st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
    std::uint8_t buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Built before close, which may change errno.
            SetError(error, ErrnoText("Cannot read", path));
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return true;
}

bool Files::ReadText(const std::string& path, std::string& out, std::string* error) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(path, bytes, error)) {
        out.clear();
        return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
}

// Replaces the whole file or leaves the old one. On an early return the destructor of the staged
// file removes the temporary one.
bool Files::WriteBytes(const std::string& path, const void* data, size_t size, std::string* error) {
    StagedFile file;
    if (!file.Open(path, error)) return false;
    if (!file.Write(data, size)) {
        SetError(error, ErrnoText("Cannot write", path));
        return false;
    }
    return file.Commit(error);
}

bool Files::Rename(const std::string& from, const std::string& to, std::string* error) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        SetError(error, ErrnoText("cannot move " + from + " to", to));
        return false;
    }
    SyncFolder(fs::path(to).parent_path());
    return true;
}

// The aim is that the file is gone, so an already missing file is a success. A folder gives false,
// since unlink does not remove folders.
bool Files::Delete(const std::string& path) {
    if (path.empty()) return true;
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    return false;
}

// Two checks: the text of the relative path must not climb or be absolute, and the resolved result
// must lie under the resolved base. If the base does not exist yet, only the first applies. On
// refusal out is empty.
bool Files::SafeJoin(const std::string& base, const std::string& relative, std::string& out) {
    out.clear();
    // A zero byte would end the path early once it is passed on as a C string.
    if (base.empty() || relative.empty() || relative.find('\0') != std::string::npos) return false;
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return false;
    for (const auto& part : rel) {
        // Refuses each ".." even where the result would stay inside, as in "a/../b".
        if (part == "..") return false;
    }
    fs::path joined = fs::path(base) / rel;
    // A link inside the base may lead elsewhere: compare the resolved paths when the base exists.
    std::error_code ec;
    if (fs::exists(base, ec)) {
        fs::path realBase = fs::canonical(base, ec);
        if (ec) return false;
        // Resolves the part that exists and appends the rest, so the target itself need not exist
        // yet.
        fs::path realJoined = fs::weakly_canonical(joined, ec);
        if (ec) return false;
        auto b = realBase.begin();
        auto j = realJoined.begin();
        // Compares whole components, not characters: with base "/data/app", the path
        // "/data/apple/x" fails at "apple", though its text begins the same.
        for (; b != realBase.end(); ++b, ++j) {
            if (j == realJoined.end() || *b != *j) return false;
        }
    }
    // Returns the joined path tidied as text, not the resolved one, so links in it stay: base "/d"
    // and "a/./b" give "/d/a/b".
    out = joined.lexically_normal().string();
    return true;
}

StagedFile::~StagedFile() { Discard(); }

// Starts a new file and drops an uncommitted earlier one. The target is not touched before Commit.
bool StagedFile::Open(const std::string& target, std::string* error) {
    Discard();
    fs::path t(target);
    if (t.filename().empty()) {
        SetError(error, "Not a file path: " + target);
        return false;
    }
    if (!t.parent_path().empty() && !Files::CreateFolders(t.parent_path().string())) {
        SetError(error, ErrnoText("Cannot create the folder of", target));
        return false;
    }
    temp_ = TempNameBeside(t);
    // O_EXCL fails if the name is taken, so no other file is overwritten. The mode lets only the
    // owner read and write, and the committed file keeps it, since rename does not change
    // permissions.
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        SetError(error, ErrnoText("Cannot create", temp_));
        // Without this, Discard would delete a file that this object did not create.
        temp_.clear();
        return false;
    }
    target_ = target;
    written_ = 0;
    flushed_ = 0;
    failed_ = false;
    return true;
}

bool StagedFile::Write(const void* data, size_t size) {
    if (fd_ < 0 || failed_) return false;
    if (!WriteAll(fd_, data, size)) {
        // Part of the data may already be in the file, so the failure sticks: later writes are
        // refused, and so is Commit.
        failed_ = true;
        return false;
    }
    written_ += size;
    // Hands each finished stretch to the disk while the rest still arrives, so that the sync of
    // Commit finds little left to write instead of the whole file at once.
    if (written_ - flushed_ >= WritebackStretch) {
        ::sync_file_range(fd_, static_cast<off_t>(flushed_), static_cast<off_t>(written_ - flushed_),
                          SYNC_FILE_RANGE_WRITE);
        // The call above only starts the writing and does not wait for it, so Commit still needs
        // its fsync. From here the next stretch is counted.
        flushed_ = written_;
    }
    return true;
}

// Ends the staging whether it succeeds or fails; writing again needs a new Open.
bool StagedFile::Commit(std::string* error) {
    if (fd_ < 0) {
        SetError(error, "Nothing to commit");
        return false;
    }
    if (failed_) {
        SetError(error, "A write to " + target_ + " failed");
        Discard();
        return false;
    }
    // The content must reach the disk before the rename does, or a power cut could leave the
    // target's name on an incomplete file.
    if (::fsync(fd_) != 0) {
        SetError(error, ErrnoText("Cannot sync", temp_));
        Discard();
        return false;
    }
    ::close(fd_);
    // Keeps Discard from closing this number again, which may by then belong to another file.
    fd_ = -1;
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
        SetError(error, ErrnoText("Cannot rename over", target_));
        ::unlink(temp_.c_str());
        temp_.clear();
        return false;
    }
    // The temporary name no longer exists after the rename, so Discard must have nothing left to
    // unlink.
    temp_.clear();
    SyncFolder(fs::path(target_).parent_path());
    return true;
}

// May be called repeatedly: each step resets its own field, so a second call, or one after a
// successful Commit, does nothing.
void StagedFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

} // namespace platform::storage
