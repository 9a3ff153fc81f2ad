// Scratch directories and file helpers for tests that touch the file system.
#pragma once

#include <string>

namespace testsupport {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    // Path() + "/" + name.
    std::string File(const std::string& name) const;

private:
    std::string path_;
};

// Changes into a directory and changes back when the object goes.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::string& dir);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::string previous_;
};

// Makes every write that would grow a file past the limit fail (as on a full
// disk), for root too; the old limit comes back when the object goes.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(unsigned long bytes);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    unsigned long long oldSoft_;
    unsigned long long oldHard_;
    void (*oldHandler_)(int);
};

// Ends the process with a line saying so when it is still there after the
// seconds, so that a call that blocks for good fails its test instead of
// hanging the run.
class ScopedDeadline {
public:
    explicit ScopedDeadline(unsigned seconds);
    ~ScopedDeadline();
    ScopedDeadline(const ScopedDeadline&) = delete;
    ScopedDeadline& operator=(const ScopedDeadline&) = delete;

private:
    void (*oldHandler_)(int);
};

// Things at a path that are not files: a named pipe with no writer, and a
// socket bound there (closed again; its name stays).
void MakePipe(const std::string& path);
void MakeSocket(const std::string& path);

void WriteText(const std::string& path, const std::string& text);
// The file's bytes; "<missing>" when it cannot be read.
std::string ReadText(const std::string& path);
bool Exists(const std::string& path);
// The names in a directory, sorted, without "." and "..".
std::string ListDir(const std::string& dir);

} // namespace testsupport
