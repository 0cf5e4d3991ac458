#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace {

// The process id the last holder wrote into the file, or 0.
long ReadHolder(int fd) {
    char text[32] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    char* end = nullptr;
    long pid = std::strtol(text, &end, 10);
    return pid > 0 ? pid : 0;
}

} // namespace

// A clean end empties the file, so only a copy that was killed leaves its id behind.
DataFolderLock::~DataFolderLock() {
    if (m_fd < 0) return;
    if (m_writable && ftruncate(m_fd, 0) != 0) {
        // Nothing to do: the next copy only logs the id as taken over.
    }
    close(m_fd);
}

DataFolderLock::Outcome DataFolderLock::Take(const std::string& dir) {
    const std::string path = (std::filesystem::path(dir) / "game.lock").string();
    bool writable = true;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder that cannot be written may still hold the file of an earlier run.
        writable = false;
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        eng::Log::Warning("Cannot make the lock file ", path, " (", std::strerror(errno),
                          "); another copy of the game on this folder would go unnoticed");
        return Outcome::NoLock;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const long holder = ReadHolder(fd);
        close(fd);
        if (error == EWOULDBLOCK) {
            eng::Log::Error("Another copy of the game is using ", dir, holder ? " (process " + std::to_string(holder) + ")" : "");
            return Outcome::Busy;
        }
        eng::Log::Warning("Cannot lock ", path, " (", std::strerror(error), "); another copy of the game on this folder would go unnoticed");
        return Outcome::NoLock;
    }
    // A clean end empties the file, so an id left in it is a copy that was killed or crashed;
    // the lock is ours now, so that copy holds it no more.
    const long previous = ReadHolder(fd);
    if (previous && previous != getpid())
        eng::Log::Info("Took over the lock of ", dir, " from process ", previous, ", which did not end cleanly");
    if (writable) {
        const std::string pid = std::to_string(getpid()) + "\n";
        if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size()))
            eng::Log::Warning("Cannot write the process id into ", path, ": ", std::strerror(errno));
    }
    m_fd = fd;
    m_writable = writable;
    return Outcome::Held;
}
