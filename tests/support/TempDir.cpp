// Scratch directories and file helpers for tests.
#include "support/TempDir.hpp"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// Gives tests scratch directories, file helpers and scoped changes to process state. The scoped
// types make their change in the constructor and undo it in the destructor, so a test that leaves
// early still restores the current directory, file size limit or alarm. Those settings belong to
// the whole process, so nested objects must end in reverse order. Set-up helpers throw on failure,
// while clean-up ignores file system errors because destructors must not throw.
TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qt-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer with its
    // own terminating NUL.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = name.data();
}

TempDir::~TempDir()
{
    std::error_code ignored;
    // A test may have taken rights away from the directory; without them its entries could not be
    // listed or removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::File(const std::string& name) const
{
    return path_ + "/" + name;
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& dir)
    : previous_(std::filesystem::current_path().string())
{
    std::filesystem::current_path(dir);
}

ScopedCurrentDir::~ScopedCurrentDir()
{
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(unsigned long bytes)
{
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    oldSoft_ = old.rlim_cur;
    oldHard_ = old.rlim_max;
    // Going past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = old;
    // Lowers the soft limit and leaves the hard one, because a process without privileges could
    // not raise a hard limit again.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    struct rlimit old {};
    old.rlim_cur = oldSoft_;
    old.rlim_max = oldHard_;
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler_);
}

namespace {

// Runs as a signal handler, possibly in the middle of a blocked call, so it keeps to write and
// _exit, which are allowed there; stream output or exit are not.
void OnDeadline(int)
{
    static const char kText[] = "\nthe test ran past its deadline: a call blocked\n";
    [[maybe_unused]] const ssize_t written = ::write(2, kText, sizeof kText - 1);
    ::_exit(1);
}

} // namespace

// The handler is in place before the alarm starts. A process has one alarm, so a nested deadline
// replaces the outer one and cancels it at its end.
ScopedDeadline::ScopedDeadline(unsigned seconds)
    : oldHandler_(std::signal(SIGALRM, &OnDeadline))
{
    ::alarm(seconds);
}

// The alarm is cancelled before the old handler returns; a late SIGALRM could otherwise meet the
// default action and end the process.
ScopedDeadline::~ScopedDeadline()
{
    ::alarm(0);
    std::signal(SIGALRM, oldHandler_);
}

void MakePipe(const std::string& path)
{
    if (::mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("cannot make a pipe at " + path);
}

void MakeSocket(const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Equal length is refused too, as the last byte is needed for the NUL. The copy below adds
    // none and relies on the zeroed address.
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long: " + path);
    path.copy(address.sun_path, path.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Closed before the check, so the descriptor does not leak when bind fails. Closing does not
    // remove the name that bind created.
    if (fd >= 0)
        ::close(fd);
    if (!bound)
        throw std::runtime_error("cannot bind a socket at " + path);
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// An empty file gives an empty string, which keeps it distinct from one that cannot be opened.
std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Exists(const std::string& path)
{
    return std::filesystem::exists(path);
}

std::string ListDir(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so sorting makes the result comparable: b.xml and
    // a.xml give "a.xml b.xml", and an empty directory gives an empty string.
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names)
        joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

} // namespace testsupport
