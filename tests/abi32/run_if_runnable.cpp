// Runs the 32-bit test, or reports it skipped (exit 77) when this machine
// cannot run 32-bit programs at all: a kernel without 32-bit support refuses
// the executable's format. Built for the build machine, not with -m32.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    pid_t child = 0;
    char* childArgs[] = {argv[1], nullptr};
    const int error = posix_spawn(&child, argv[1], nullptr, nullptr, childArgs, environ);
    if (error == ENOEXEC) {
        std::printf("SKIPPED: this machine cannot run 32-bit x86 programs (%s); the 32-bit code was built\n",
                    std::strerror(error));
        return 77;
    }
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[1], std::strerror(error));
        return 1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        std::fprintf(stderr, "waitpid: %s\n", std::strerror(errno));
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
