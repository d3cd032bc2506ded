/*
 * Relays HTTP requests over plain POSIX sockets so that a test can lose an answer at will. The
 * constructor listens on a free port and starts one thread, which takes connections one after
 * another, reads a request from each, repeats it to the real server and writes back a short JSON
 * reply. The test thread and that thread share atomic flags and a counter, so Cut() may be called
 * while requests are running. The destructor stops the loop and joins the thread.
 */
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace online_test {

// A front of a real server on 127.0.0.1 that passes requests through, or, once Cut(), lets the
// server do the work and then closes the connection without a word: the server went away in
// the middle of the request, after acting on it and before its answer arrived.
class CuttingProxy {
  public:
    explicit CuttingProxy(int serverPort) : serverPort_(serverPort) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The system picks the port, and getsockname below reads which one. The socket already
        // listens when the constructor returns, so a client may connect before the thread reaches
        // its first accept.
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 16);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~CuttingProxy() {
        // Set before the shutdown: that call wakes the blocked accept, and the loop must then find
        // the flag already true. Otherwise it would go round again and the join would wait.
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    CuttingProxy(const CuttingProxy&) = delete;
    CuttingProxy& operator=(const CuttingProxy&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Every request from now on reaches the server, and its answer never comes back.
    void Cut(bool on = true) { cut_ = on; }
    // Raised after the server has been asked, so once it shows 1 the first cut request has already
    // been passed on.
    int CutRequests() const { return cutRequests_; }

  private:
    void Run() {
        while (!stopping_) {
            const int connection = accept(listener_, nullptr, nullptr);
            if (connection < 0) continue;
            Serve(connection);
            close(connection);
        }
    }

    // One request per connection (the answer says "Connection: close").
    void Serve(int connection) {
        std::string data;
        char buffer[4096];
        size_t headerEnd = std::string::npos, length = 0;
        // Reads on until the headers, the 4 bytes of the blank line and the body are all in. With
        // the headers ending at 100 and a length of 20, that is 124 bytes. Without a length header
        // the body counts as empty.
        while (headerEnd == std::string::npos || data.size() < headerEnd + 4 + length) {
            const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            data.append(buffer, size_t(n));
            if (headerEnd == std::string::npos &&
                (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                const std::string head = data.substr(0, headerEnd);
                for (const char* key : {"Content-Length: ", "content-length: "})
                    if (size_t at = head.find(key); at != std::string::npos)
                        length = std::stoul(head.substr(at + std::strlen(key)));
            }
        }
        const std::string head = data.substr(0, headerEnd);
        httplib::Request request;
        // For "POST /a HTTP/1.1" the spaces are at 4 and 7, so the method is the first 4
        // characters and the path the 2 between them.
        const size_t space = head.find(' '), second = head.find(' ', space + 1);
        request.method = head.substr(0, space);
        request.path = head.substr(space + 1, second - space - 1);
        for (size_t at = head.find("\r\n"); at != std::string::npos;) {
            const size_t next = head.find("\r\n", at + 2);
            const std::string line =
                head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
            if (const size_t colon = line.find(": "); colon != std::string::npos)
                request.headers.emplace(line.substr(0, colon), line.substr(colon + 2));
            at = next;
        }
        request.body = data.substr(headerEnd + 4, length);
        httplib::Client server("127.0.0.1", serverPort_);
        // Sent before the cut is looked at, so the server does the work in either case.
        auto answer = server.send(request);
        if (cut_) {
            ++cutRequests_;
            return;  // closed without an answer
        }
        if (!answer) return;
        const std::string reply = "HTTP/1.1 " + std::to_string(answer->status) +
                                  " X\r\nContent-Type: application/json\r\nContent-Length: " +
                                  std::to_string(answer->body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + answer->body;
        // MSG_NOSIGNAL turns writing to a client that has gone into an error instead of a signal
        // that would end the process.
        send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int serverPort_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false}, cut_{false};
    std::atomic<int> cutRequests_{0};
    std::thread thread_;
};

}  // namespace online_test
