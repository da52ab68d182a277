#include "SessionFiles.h"

#include "ErrnoError.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// rw-r--r--, less the umask: a record is to be read by anyone who checks the installation.
constexpr mode_t kRecordMode = 0644;

SystemError LastError() { return ErrnoError(errno); }

// Closes the descriptor as the call ends, keeping the error of the call that failed.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : m_descriptor(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (m_descriptor >= 0) close(m_descriptor);
    }
    int Descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

FileRead ReadWhole(const std::string& path, size_t mostBytes) {
    const OpenFile file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Descriptor() < 0) return FileRead{std::nullopt, LastError()};
    struct stat status {};
    if (fstat(file.Descriptor(), &status) != 0) return FileRead{std::nullopt, LastError()};
    if (status.st_size > 0 && size_t(status.st_size) > mostBytes) return FileRead{std::nullopt, {}, true};
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(file.Descriptor(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return FileRead{std::nullopt, LastError()};
        if (got == 0) break;
        if (contents.size() + size_t(got) > mostBytes) return FileRead{std::nullopt, {}, true};
        contents.append(buffer, size_t(got));
    }
    return FileRead{std::move(contents), {}};
}

NewFileWrite WriteNew(const std::string& path, const std::string& contents) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kRecordMode);
    if (descriptor < 0) {
        const bool existed = errno == EEXIST;
        return NewFileWrite{LastError(), existed};
    }
    SystemError failed;
    {
        const OpenFile file(descriptor);
        for (size_t written = 0; written < contents.size() && failed.Ok();) {
            const ssize_t put = write(file.Descriptor(), contents.data() + written, contents.size() - written);
            if (put < 0 && errno != EINTR) failed = LastError();
            if (put > 0) written += size_t(put);
        }
    }
    // A record cut short would pass for a whole one: it goes, as the file was this call's own.
    if (!failed.Ok()) unlink(path.c_str());
    return NewFileWrite{failed};
}

}  // namespace

TouchReportSystem LinuxTouchReportSystem() {
    return TouchReportSystem{ReadWhole, WriteNew, [] { return int64_t(std::time(nullptr)); }};
}
