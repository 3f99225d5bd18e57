#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Aeon::Testing {

// A tiny HTTP/1.1 server on 127.0.0.1 and a port of the system's choosing, for tests of web clients. It serves
// one connection at a time on a thread of its own: reads the request head, waits as told, answers with the set
// status and body, and closes the connection. It notices a client that hangs up before the answer.
class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body = "ok";
        std::chrono::milliseconds delay{0}; // between reading the request and answering
    };

    struct ReceivedRequest {
        std::string method;
        std::string target;
    };

    LocalHttpServer(); // listening when it returns; throws std::runtime_error when it cannot
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    uint16_t Port() const { return _port; }
    std::string Url(std::string_view path = "/") const;

    void SetReply(Reply reply);
    // While held, answers wait (after any delay) until released or until the server stops.
    void HoldReplies(bool hold);

    std::vector<ReceivedRequest> Requests() const;
    std::size_t AbandonedCount() const;
    // Wait until that many requests have arrived, or clients hung up; false when the limit passed first.
    bool WaitForRequests(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;
    bool WaitForAbandoned(std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const;

private:
    void Run();
    void Serve(int client);
    bool ReadHead(int client, std::string& head);
    void Wake();
    void DrainWake();

    int _listenFd = -1;
    int _wakeRead = -1;
    int _wakeWrite = -1;
    uint16_t _port = 0;

    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    Reply _reply;
    bool _hold = false;
    bool _stopping = false;
    std::vector<ReceivedRequest> _requests;
    std::size_t _abandoned = 0;

    std::thread _thread; // last: started once everything above exists
};

} // namespace Aeon::Testing
