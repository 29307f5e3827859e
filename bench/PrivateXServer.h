#pragma once
// An Xvfb of our own, a 1024 x 768 screen at 96 dpi, for as long as the object lives:
// DISPLAY names it and XDG_RUNTIME_DIR a private directory while it runs.

#include <memory>
#include <string>

#include <sys/types.h>

class PrivateXServer {
public:
    // None when Xvfb cannot be started.
    static std::unique_ptr<PrivateXServer> Start();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

private:
    PrivateXServer(pid_t pid, std::string runtimeDir) : pid_(pid), runtimeDir_(std::move(runtimeDir)) {}

    pid_t pid_;
    std::string runtimeDir_;
};
