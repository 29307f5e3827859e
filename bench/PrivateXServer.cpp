/*
 * Forks a child that execs Xvfb with -displayfd, learns its display number over a pipe, and points
 * DISPLAY and XDG_RUNTIME_DIR at it and at a fresh temporary directory. The destructor sends
 * SIGTERM, reaps the child and removes that directory.
 */
#include "PrivateXServer.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Xvfb writes its display number, then a line break, to the descriptor it is given.
std::string ReadDisplayNumber(int fd)
{
    std::string number;
    char c = 0;
    // Reads one byte at a time until a newline or end of file. An Xvfb that exits before writing
    // yields an empty string.
    while (read(fd, &c, 1) == 1 && c != '\n') {
        number += c;
    }
    return number;
}

}  // namespace

std::unique_ptr<PrivateXServer> PrivateXServer::Start()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return nullptr;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        return nullptr;
    }
    if (pid == 0) {
        close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-dpi", "96", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        // 127 if exec fails. The parent then reads end of file, gets an empty number and reaps the
        // child.
        _exit(127);
    }
    // The parent closes its write end, so read sees end of file once the child's copy is closed.
    close(pipeFds[1]);
    const std::string number = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) {
        waitpid(pid, nullptr, 0);
        return nullptr;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    std::string runtimeDir = (std::filesystem::temp_directory_path() / "kalvento-bench-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place. When it fails the path is cleared, so the destructor
    // removes nothing.
    if (mkdtemp(runtimeDir.data()) != nullptr) {
        setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
    } else {
        runtimeDir.clear();
    }
    return std::unique_ptr<PrivateXServer>(new PrivateXServer(pid, runtimeDir));
}

PrivateXServer::~PrivateXServer()
{
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    if (!runtimeDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir_, ignored);
    }
}
