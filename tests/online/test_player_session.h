#pragma once

#include <httplib.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/main_thread_dispatcher.h"
#include "online/player_session.h"

namespace online_test {

// A player registered on a real services instance over HTTP, as the online features see it:
// signs up on first use, provides itself as the session and withdraws itself when it goes.
class TestPlayerSession : public online::PlayerSession {
  public:
    TestPlayerSession(int port, std::string name) : port_(port), name_(std::move(name)) {
        Provide(*this);
    }
    ~TestPlayerSession() override { Withdraw(*this); }

    std::string AccessToken() const override { return token_; }
    void EnsureSignedIn(std::function<void(bool)> done) override {
        if (token_.empty()) SignUp();
        const bool signedIn = !token_.empty();
        framework::MainThreadDispatcher::Enqueue([done, signedIn] { done(signedIn); });
    }
    // Signs up now (the test's own requests need the token and id).
    const std::string& SignUp() {
        if (!token_.empty()) return id_;
        httplib::Client client("127.0.0.1", port_);
        const auto answer = client.Post(
            "/v1/auth/register",
            nlohmann::json{{"username", name_}, {"password", "long enough secret"}}.dump(),
            "application/json");
        if (answer && answer->status == 200) {
            const auto json = nlohmann::json::parse(answer->body);
            token_ = json["accessToken"];
            id_ = json["user"]["id"];
        }
        return id_;
    }
    // Signs in again, as a session does once its token ran out (an hour of the services' clock).
    void SignInAgain() {
        httplib::Client client("127.0.0.1", port_);
        const auto answer = client.Post(
            "/v1/auth/login",
            nlohmann::json{{"username", name_}, {"password", "long enough secret"}}.dump(),
            "application/json");
        token_ = answer && answer->status == 200
                     ? nlohmann::json::parse(answer->body)["accessToken"].get<std::string>()
                     : std::string();
    }
    const std::string& Id() const { return id_; }

  private:
    int port_;
    std::string name_, token_, id_;
};

}  // namespace online_test
