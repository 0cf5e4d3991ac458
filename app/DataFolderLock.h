#pragma once
#include <string>

// One copy of the game per data folder: two copies writing one settings file lose each
// other's progress. The lock is an advisory lock on the file "game.lock" in the folder, held
// for the run; the system drops it when the process ends however it ends, so the lock of a
// copy that was killed or crashed is simply taken over by the next one.
class DataFolderLock {
public:
    enum class Outcome {
        Held,    // this copy has the folder
        Busy,    // another running copy has it
        NoLock,  // no lock file can be made (a read-only folder); the game runs without one
    };

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries to take the lock of the folder dir, which must exist. Logs what it finds.
    Outcome Take(const std::string& dir);

private:
    int m_fd = -1;
    bool m_writable = false;
};
