// POSIX file access behind the game's backslash paths.
#include "platform/Files.hpp"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

std::string NativePath(std::string_view gamePath)
{
    std::string path(gamePath);
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

bool ReadWholeFile(std::string_view gamePath, std::string& bytes)
{
    const std::string path = NativePath(gamePath);
    // Opened without blocking and looked at once open: the open of a pipe
    // would wait for a writer, and a look before the open could be answered
    // by another file than the one opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return false;
        }
        if (n == 0)
            break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    bytes = std::move(data);
    return true;
}

namespace {

// Where a write to the path lands: the file a symbolic link (or a chain of
// them) leads to, or the path itself. Empty for a loop of links.
std::string LinkTarget(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size())
            return std::string();
        std::string link(buffer.data(), static_cast<std::size_t>(n));
        const std::size_t slash = path.rfind('/');
        if (link.empty() || link[0] == '/' || slash == std::string::npos)
            path = link;
        else
            path = path.substr(0, slash + 1) + link;
    }
    return std::string();
}

// True when the file exists and may not be written: no write permission in
// its mode (even for a user who could override it), or none for this user.
bool ReadOnly(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// The writer's temporary files are the target's name, this mark and the six
// letters or digits that mkstemp puts in place of its X's.
constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempLetters = 6;

bool IsTemporaryOf(std::string_view name, std::string_view target)
{
    if (name.size() != target.size() + kTempMark.size() + kTempLetters || !name.starts_with(target) ||
        name.substr(target.size(), kTempMark.size()) != kTempMark)
        return false;
    for (const char c : name.substr(target.size() + kTempMark.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Removes the plain files beside the path that are named as the writer's
// temporary files for it.
void RemoveTemporariesOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string target = slash == std::string::npos ? path : path.substr(slash + 1);
    if (target.empty())
        return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsTemporaryOf(entry->d_name, target))
            continue;
        // unlinkat never follows a link, and a link or a folder of that name
        // is not the writer's.
        struct stat st {};
        if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(dir);
}

} // namespace

bool WriteFileAtomic(std::string_view gamePath, std::string_view bytes)
{
    const std::string path = LinkTarget(NativePath(gamePath));
    if (path.empty() || ReadOnly(path))
        return false;
    std::string temp = path + std::string(kTempMark) + std::string(kTempLetters, 'X');
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return false;
    temp.assign(name.data());

    bool ok = true;
    std::size_t written = 0;
    while (ok && written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    // Keep the permissions an existing target had; new files get 0644.
    struct stat st {};
    const mode_t mode = ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (ok && ::fchmod(fd, mode) != 0)
        ok = false;
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

void RemoveStaleTemporaries(std::string_view gamePath)
{
    const std::string path = NativePath(gamePath);
    RemoveTemporariesOf(path);
    const std::string target = LinkTarget(path);
    if (!target.empty() && target != path)
        RemoveTemporariesOf(target);
}

bool FileExists(std::string_view gamePath)
{
    struct stat st {};
    return ::stat(NativePath(gamePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

PathKind KindOf(std::string_view gamePath)
{
    struct stat st {};
    if (::lstat(NativePath(gamePath).c_str(), &st) != 0)
        return errno == ENOENT ? PathKind::None : PathKind::Other;
    if (S_ISREG(st.st_mode))
        return PathKind::File;
    if (S_ISDIR(st.st_mode))
        return PathKind::Folder;
    if (S_ISLNK(st.st_mode))
        return PathKind::Link;
    return PathKind::Special;
}

bool IsReadOnly(std::string_view gamePath)
{
    return ReadOnly(LinkTarget(NativePath(gamePath)));
}

std::string RenameAside(std::string_view gamePath, std::string_view suffix)
{
    const std::string from = NativePath(gamePath);
    constexpr int kMaxTries = 1000;
    for (int n = 0; n < kMaxTries; ++n) {
        std::string name = std::string(gamePath) + std::string(suffix);
        if (n > 0)
            name += "." + std::to_string(n);
        const std::string to = NativePath(name);
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0)
            continue;
        if (errno != ENOENT)
            return std::string();
        return ::rename(from.c_str(), to.c_str()) == 0 ? name : std::string();
    }
    return std::string();
}

std::string CurrentDirectory()
{
    std::vector<char> buffer(256);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()))
            return std::string(buffer.data());
        if (errno != ERANGE)
            return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace platform
