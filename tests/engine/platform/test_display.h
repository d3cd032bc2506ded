#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

// A display for window tests, for the lifetime of the object: a private X server (Xvfb), so the
// tests run anywhere without touching the user's display; SDL is pointed at it through DISPLAY
// and SDL_VIDEODRIVER. Sanitizer builds use SDL's dummy video driver with the software renderer
// instead: on X11 the system's GL driver and D-Bus keep allocations past shutdown that the leak
// checker would report, and they are not ours to free.
class TestDisplay {
  public:
    TestDisplay() {
#ifdef __SANITIZE_ADDRESS__
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        display_ = "dummy";
#else
        Start();
#endif
    }
    ~TestDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    TestDisplay(const TestDisplay&) = delete;

    bool Ok() const {
        return !display_.empty();
    }
    const std::string& Reason() const {
        return reason_;
    }

  private:
    void Start() {
        const char* server = nullptr;
        for (const char* candidate : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
            if (access(candidate, X_OK) == 0) server = candidate;
        if (!server) {
            reason_ = "Xvfb is not installed (scripts/install-deps.sh installs it)";
            return;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            reason_ = "pipe failed";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execl(server, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                  "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number it picked once it accepts connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 15000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            reason_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + number;
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    pid_t pid_ = -1;
    std::string display_;
    std::string reason_;
};

}  // namespace testing_support
