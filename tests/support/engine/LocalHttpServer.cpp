/*
 * Runs an HTTP server on one background thread while the test's own thread scripts the answers and
 * watches what arrives. Run accepts a connection and hands it to Serve, which reads the head,
 * records the request, waits out delay and hold, and then answers. HoldReplies and the destructor
 * set a flag under _mutex and then write a byte to a pipe, so that a poll in progress returns and
 * the flag is read again. News in the other direction, a new request or an abandoned one, goes
 * through _changed. A held answer also keeps later clients waiting in the listen queue.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace Aeon::Testing {
namespace {

using Clock = std::chrono::steady_clock;

const char* ReasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// The cast drops fractions, so one is added: 0.4 ms left gives 1 and not 0, and poll neither spins
// nor returns before the deadline. A deadline a millisecond or more in the past gives 0, which
// makes poll return at once.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left) + 1;
}

void SendAll(int fd, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // send may take only part of the text, hence the offset. MSG_NOSIGNAL turns a closed peer
        // into an error return; without it SIGPIPE would end the test process.
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return; // the client went away; nothing to tell it
        }
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

LocalHttpServer::LocalHttpServer() {
    int wake[2];
    // Both ends must be non-blocking: DrainWake reads until the pipe is empty, and Wake must not
    // stall when it is full.
    if (::pipe2(wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error("LocalHttpServer: cannot create its wake-up pipe");
    }
    _wakeRead = wake[0];
    _wakeWrite = wake[1];

    _listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname writes the chosen one back into
    // address.
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (_listenFd < 0 || ::bind(_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(_listenFd, 8) != 0 || ::getsockname(_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // A constructor that throws gets no destructor call, so the descriptors are closed here.
        if (_listenFd >= 0) {
            ::close(_listenFd);
        }
        ::close(_wakeRead);
        ::close(_wakeWrite);
        throw std::runtime_error("LocalHttpServer: cannot listen on 127.0.0.1");
    }
    _port = ntohs(address.sin_port);
    // The socket already listens here, so a client may connect before the thread first reaches
    // accept4.
    _thread = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    {
        // The flag is set before the wake: a byte drained while the flag was still false would
        // leave the thread in poll and join waiting forever. The descriptors are closed only after
        // join, as the thread polls them.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    Wake();
    _thread.join();
    ::close(_listenFd);
    ::close(_wakeRead);
    ::close(_wakeWrite);
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(path);
}

// Serve copies the reply when it records a request, so a change here affects later requests and
// not one already waiting for its answer.
void LocalHttpServer::SetReply(Reply reply) {
    std::lock_guard lock(_mutex);
    _reply = std::move(reply);
}

void LocalHttpServer::HoldReplies(bool hold) {
    {
        std::lock_guard lock(_mutex);
        _hold = hold;
    }
    Wake();
}

std::vector<LocalHttpServer::ReceivedRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t LocalHttpServer::AbandonedCount() const {
    std::lock_guard lock(_mutex);
    return _abandoned;
}

// The count is a total since construction, so a number already reached returns at once. The wait
// releases _mutex, which lets the server thread add requests.
bool LocalHttpServer::WaitForRequests(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, limit, [&] { return _requests.size() >= count; });
}

bool LocalHttpServer::WaitForAbandoned(std::size_t count, std::chrono::milliseconds limit) const {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, limit, [&] { return _abandoned >= count; });
}

void LocalHttpServer::Wake() {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(_wakeWrite, &byte, 1); // a full pipe already wakes
}

void LocalHttpServer::DrainWake() {
    char bytes[64];
    while (::read(_wakeRead, bytes, sizeof(bytes)) > 0) {
    }
}

void LocalHttpServer::Run() {
    for (;;) {
        pollfd fds[2] = {{_listenFd, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) {
            return;
        }
        // Drained before the flag is read: a byte written after this point stays in the pipe and
        // ends the next poll.
        DrainWake();
        {
            std::lock_guard lock(_mutex);
            if (_stopping) {
                return;
            }
        }
        if ((fds[0].revents & POLLIN) == 0) {
            continue;
        }
        const int client = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
            Serve(client);
            ::close(client);
        }
    }
}

bool LocalHttpServer::ReadHead(int client, std::string& head) {
    // One deadline covers the whole head, so a client that trickles bytes cannot extend it.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd fds[2] = {{client, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
        const int ready = ::poll(fds, 2, MillisecondsUntil(deadline));
        if (ready == 0) {
            return false;
        }
        // The pipe is watched here too, so that stopping need not wait for a slow client. A wake
        // from HoldReplies just goes round the loop again.
        if (fds[1].revents & POLLIN) {
            DrainWake();
            std::lock_guard lock(_mutex);
            if (_stopping) {
                return false;
            }
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) {
                return false;
            }
            head.append(buffer, static_cast<std::size_t>(n));
        }
    }
    return true;
}

void LocalHttpServer::Serve(int client) {
    std::string head;
    if (!ReadHead(client, head)) {
        return;
    }
    ReceivedRequest request;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the method is "GET" and the target is
    // the two characters from 4, "/a".
    const std::size_t firstSpace = head.find(' ');
    const std::size_t secondSpace = head.find(' ', firstSpace + 1);
    request.method = head.substr(0, firstSpace);
    if (firstSpace != std::string::npos && secondSpace != std::string::npos) {
        request.target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    }

    Reply reply;
    {
        std::lock_guard lock(_mutex);
        // Recorded before the delay and hold, so a test can wait for the request while its answer
        // is still held back.
        _requests.push_back(request);
        reply = _reply;
    }
    _changed.notify_all();

    // Wait out the delay and any hold, watching for the client to hang up and for the server to stop.
    const auto deadline = Clock::now() + reply.delay;
    for (;;) {
        bool hold = false;
        {
            std::lock_guard lock(_mutex);
            // Stopping drops the connection unanswered and does not count it as abandoned.
            if (_stopping) {
                return;
            }
            hold = _hold;
        }
        const bool delayOver = Clock::now() >= deadline;
        if (delayOver && !hold) {
            break;
        }
        // Once the delay is over only the hold remains, and its release writes to the pipe, so
        // poll needs no time limit.
        pollfd fds[2] = {{client, POLLIN, 0}, {_wakeRead, POLLIN, 0}};
        ::poll(fds, 2, delayOver ? -1 : MillisecondsUntil(deadline));
        if (fds[1].revents & POLLIN) {
            DrainWake();
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char byte;
            // Bytes that still arrive, such as a request body, are read and dropped one at a time.
            // Zero or an error means the client has closed its side.
            const ssize_t n = ::recv(client, &byte, 1, 0);
            if (n <= 0) {
                {
                    std::lock_guard lock(_mutex);
                    ++_abandoned;
                }
                _changed.notify_all();
                return;
            }
        }
    }

    std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status) + "\r\n";
    answer += "Content-Type: text/plain\r\n";
    answer += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    answer += "Connection: close\r\n\r\n";
    // An answer to HEAD keeps the Content-Length of the body but leaves the body out.
    if (request.method != "HEAD") {
        answer += reply.body;
    }
    SendAll(client, answer);
    ::shutdown(client, SHUT_WR);
}

} // namespace Aeon::Testing
