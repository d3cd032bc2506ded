/*
 * Runs HTTP transfers on one libcurl worker thread and brings each answer back to the main thread.
 * Send makes a shared call state, Submit queues it for the worker, Run drives the transfers, and
 * Finish passes the result to Deliver, which queues the callback for the main thread. The caller's
 * HttpCall holds the same state, so cancelling is a flag that both threads look at. The client's
 * alive flag does the same for all its calls at once.
 */
#include "online/http_client.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "framework/main_thread_dispatcher.h"

namespace online {

namespace detail {

// Shared by the caller's HttpCall, the worker's job and the queued delivery, so it lives until the
// last of them lets go. The cancelled flag is atomic because the main thread sets it while the
// worker reads it; finished is used on the main thread only.
struct HttpCallState {
    std::atomic<bool> cancelled{false};
    // Main thread only: the worker never touches the callback.
    HttpClient::Callback callback;
    bool finished = false;
};

}  // namespace detail

using detail::HttpCallState;

HttpCall& HttpCall::operator=(HttpCall&& other) noexcept {
    if (this != &other) {
        // Assigning a new call to a handle withdraws the one it held, so an owner can restart a
        // request by plain assignment.
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

void HttpCall::Cancel() {
    if (!state_) return;
    state_->cancelled = true;
    state_->callback = nullptr;
    state_.reset();
}

bool HttpCall::IsPending() const {
    return state_ && !state_->cancelled && !state_->finished;
}

namespace {

// The callback of `state` with `response`, on the main thread, unless the call or its client went.
void Deliver(const std::shared_ptr<HttpCallState>& state,
             const std::shared_ptr<std::atomic<bool>>& clientAlive, HttpResponse response) {
    const bool queued = framework::MainThreadDispatcher::Enqueue(
        [state, clientAlive, response = std::move(response)] {
            // Tested at delivery as well as on the worker: the call may be cancelled, or the
            // client destroyed, after the answer was queued.
            if (!*clientAlive || state->cancelled || state->finished) return;
            // Set before the callback runs, so IsPending() is already false inside it.
            state->finished = true;
            // Moved into a local first, because the callback may replace its own HttpCall, as the
            // leaderboard's profile chain does. That clears state->callback, which would otherwise
            // destroy the function while it runs.
            auto callback = std::move(state->callback);
            state->callback = nullptr;
            if (callback) callback(response);
        });
    if (!queued) spdlog::error("HttpClient: an answer was lost: no main-thread dispatcher");
}

HttpResponse Failure(std::string why) {
    HttpResponse response;
    response.error = std::move(why);
    return response;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// Owns the curl multi handle and its thread. The mutex guards incoming_ and stopping_; active_ and
// the transfers need no lock, as they belong to the thread. From other threads the multi handle is
// only woken while the thread runs.
class HttpClient::Worker {
  public:
    Worker() : multi_(curl_multi_init()) {
        // Started in the body, not the initialiser list: thread_ is declared before the mutex,
        // queue and map that Run() uses, and these must exist first.
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        // Run() releases its transfers before it returns, so the join must come before the multi
        // handle is cleaned up.
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Submit(HttpRequest request, std::shared_ptr<HttpCallState> state,
                std::shared_ptr<std::atomic<bool>> clientAlive) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back({std::move(request), std::move(state), std::move(clientAlive)});
        }
        curl_multi_wakeup(multi_);
    }

  private:
    struct Job {
        HttpRequest request;
        std::shared_ptr<HttpCallState> state;
        std::shared_ptr<std::atomic<bool>> clientAlive;
    };
    // libcurl keeps raw pointers to this object and its header list, so it is held by unique_ptr:
    // its address stays the same when it moves into active_.
    struct Transfer {
        Job job;
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        std::string body;
        bool tooLong = false;
    };

    static size_t Write(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t bytes = size * count;
        // A body of exactly the limit passes. With the default of 1048576 bytes, 1048000 held and
        // 1000 arriving make 1049000, so the transfer ends and tooLong lets Finish() name the
        // reason.
        if (t->body.size() + bytes > t->job.request.maxBodyBytes) {
            t->tooLong = true;
            return 0;  // ends the transfer with an error
        }
        t->body.append(data, bytes);
        return bytes;
    }

    static int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        // A non-zero result makes libcurl abort the transfer.
        return static_cast<Transfer*>(user)->job.state->cancelled ? 1 : 0;
    }

    void Start(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        CURL* easy = curl_easy_init();
        if (!easy) {
            Deliver(t->job.state, t->job.clientAlive, Failure("cannot start a transfer"));
            return;
        }
        t->easy = easy;
        const HttpRequest& r = t->job.request;
        for (const std::string& header : r.headers)
            t->headers = curl_slist_append(t->headers, header.c_str());
        const long limitMs = static_cast<long>(r.timeout.count());
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for its time limits, which does not suit a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limitMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limitMs);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Worker::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        // Progress() is only called with this switched off; libcurl's default is on.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Worker::Progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "brindle");
        // A post body given on its own (postBody) or a method with its body.
        const std::string& body = r.postBody ? *r.postBody : r.body;
        // postBody wins over the method, so a request given to Get() still goes out as a POST when
        // it is set; the leaderboard's writes rely on this.
        const std::string& method = r.postBody ? std::string("POST") : r.method;
        if (method == "POST") {
            // The size must be set before the copy: libcurl then copies that many bytes instead of
            // stopping at the first zero byte.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
        } else if (method != "GET") {
            // Replaces only the method's name, so a PUT with a body is sent like a POST under the
            // name PUT.
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
            if (!body.empty()) {
                curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
                curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
            }
        }
        if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Deliver(t->job.state, t->job.clientAlive, Failure("cannot start a transfer"));
            Release(*t);
            return;
        }
        active_.emplace(easy, std::move(t));
    }

    void Release(Transfer& t) {
        if (t.easy) {
            // The handle leaves the multi handle before its cleanup, and the header list is freed
            // last because the handle refers to it.
            curl_multi_remove_handle(multi_, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }

    void Finish(CURL* easy, CURLcode code) {
        auto it = active_.find(easy);
        if (it == active_.end()) return;
        Transfer& t = *it->second;
        HttpResponse response;
        if (code == CURLE_OK) {
            // Any HTTP status counts as an answer: a 404 gives transportOk true with status 404,
            // and Succeeded() is false.
            response.transportOk = true;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
            response.body = std::move(t.body);
        } else {
            // The library's general words only: its detailed buffer names the host.
            response.error = t.tooLong ? "the answer is too long" : curl_easy_strerror(code);
        }
        if (!t.job.state->cancelled) Deliver(t.job.state, t.job.clientAlive, std::move(response));
        Release(t);
        active_.erase(it);
    }

    void DropCancelled() {
        for (auto it = active_.begin(); it != active_.end();) {
            if (it->second->job.state->cancelled) {
                Release(*it->second);
                it = active_.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Run() {
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) break;
                // The lock covers only the swap, so Submit() on the main thread does not wait for
                // network work.
                jobs.swap(incoming_);
            }
            for (Job& job : jobs) {
                if (!job.state->cancelled) Start(std::move(job));
            }
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            // Finish() gets the handle and result by value, since msg is no longer valid once the
            // handle is removed.
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
                if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
            DropCancelled();
            // A wake-up (new request, shutdown) or socket activity ends the wait early; the
            // bound lets cancellations be noticed.
            curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
        // What is still running at shutdown is dropped without an answer.
        for (auto& [easy, transfer] : active_) Release(*transfer);
        active_.clear();
    }

    CURLM* multi_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Job> incoming_;
    bool stopping_ = false;
    // Worker thread only.
    std::map<CURL*, std::unique_ptr<Transfer>> active_;
};

namespace {

bool HasWebScheme(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

HttpClient::HttpClient() {
    InitCurlOnce();
    worker_ = std::make_unique<Worker>();
}

HttpClient::~HttpClient() {
    *alive_ = false;
    // The alive flag is lowered first, so answers already queued are ignored when their turn
    // comes; the reset then waits for the thread to end.
    worker_.reset();
}

HttpCall HttpClient::Get(HttpRequest request, Callback onDone) {
    request.method = "GET";
    request.body.clear();
    return Send(std::move(request), std::move(onDone));
}

HttpCall HttpClient::Send(HttpRequest request, Callback onDone) {
    auto state = std::make_shared<HttpCallState>();
    state->callback = std::move(onDone);
    if (!HasWebScheme(request.url)) {
        // Refusals also go through the dispatcher, so the callback does not run before the caller
        // has stored the returned HttpCall.
        Deliver(state, alive_, Failure("the address is not an http:// or https:// address"));
    } else if (request.method != "GET" && request.method != "POST" && request.method != "PUT" &&
               request.method != "DELETE") {
        Deliver(state, alive_, Failure("the request method is not supported"));
    } else {
        worker_->Submit(std::move(request), state, alive_);
    }
    // The caller must keep this: a discarded HttpCall cancels its request at once.
    return HttpCall(state);
}

}  // namespace online
