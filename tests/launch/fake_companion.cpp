// Stands in for a companion program: notes its start in its working folder, then stays
// running until it is ended (or for at most 20 s, so a failed test leaves nothing behind).
#include <fstream>
#include <unistd.h>

int main()
{
    std::ofstream("started.txt", std::ios::app) << getpid() << '\n';
    for (int i = 0; i < 200; ++i)
        usleep(100 * 1000);
    return 0;
}
