#pragma once

#include <QProcess>

#include <csignal>
#include <sys/resource.h>

// A full disk without a small file system: files can grow no larger than a limit, so
// opening works and the writes past it fail, as on a disk that fills up mid-file. A
// symlink to /dev/full does not serve for files saved whole beside the target: running as
// root, the save would rename its temporary file over /dev/full itself.
namespace FullDisk {

// Room left on the disk for each file: past it, the disk is full.
constexpr rlim_t kRoomBytes = 1024;

inline void limitFileSize(rlim_t limit)
{
    std::signal(SIGXFSZ, SIG_IGN); // a failing write, not a killed process
    rlimit lowered{};
    getrlimit(RLIMIT_FSIZE, &lowered);
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
}

// The disk is full for this process while the scope lives.
class Scope
{
public:
    explicit Scope(rlim_t limit = kRoomBytes)
    {
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        limitFileSize(limit);
    }
    ~Scope()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
};

// The disk is full for the program the process starts, not for the test.
inline void forChild(QProcess &process)
{
    process.setChildProcessModifier([] { limitFileSize(kRoomBytes); });
}

} // namespace FullDisk
