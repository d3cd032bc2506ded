/*
 * Gives each test its own running server and an HTTP client for it. SetUp starts the server
 * through StartServer, which reads the limits and the folder held in the fixture, and then points
 * the client at the port the system chose. The request helpers turn replies into plain Answer
 * values, and Register and Refreshed build sessions whose tokens feed later requests. The server
 * reads its time from `now`, so tests cross expiry times by changing that number and not by
 * sleeping.
 */
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/service_app.h"
#include "online_common/utc_time.h"
#include "support/scoped_temp_dir.h"

// A real server in this process on 127.0.0.1, port 0, with a temporary SQLite file, a clock the
// test sets, and a cheap password cost.
class TestServer : public testing::Test {
  protected:
    // A status of 0 means that no reply came at all.
    struct Answer {
        int status = 0;
        std::string body;
        // With exceptions turned off, text that isn't JSON gives a discarded value, for which
        // is_object() is false.
        nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
    };
    struct Session {
        std::string access, refresh, id;
    };

    void SetUp() override { StartServer(); }

    void StartServer(int dailyLimit = 5) {
        services::ServiceOptions options;
        options.httpPort = 0;
        options.roomsLimits = roomsLimits;
        options.dataDir = dir.path();
        options.contentDir = std::string(BRINDLE_SOURCE_DIR) + "/resources";
        options.passwordCost = services::PasswordCost::CheapForTests();
        options.dailyEntryLimit = dailyLimit;
        options.runWorker = false;
        options.latestVersion = 3;
        options.minVersion = 2;
        // Reads `now` at each call, so SetNow and Advance take effect on a server that is already
        // running.
        options.clock = [this] { return std::chrono::sys_seconds{std::chrono::seconds{now}}; };
        server = std::make_unique<services::ServiceApp>(options);
        std::string error;
        // A failure leaves `client` null. When this is called from SetUp, the fatal failure also
        // keeps the test body from running.
        ASSERT_TRUE(server->Start(error)) << error;
        client = std::make_unique<httplib::Client>("127.0.0.1", server->HttpPort());
    }

    void SetNow(const char* utc) {
        now = online_common::ParseUtc(utc).value().time_since_epoch().count();
    }
    void Advance(std::chrono::seconds by) { now += by.count(); }

    static httplib::Headers Auth(const std::string& token) {
        // An empty token sends no header at all, which is how tests make requests without signing
        // in.
        return token.empty() ? httplib::Headers{}
                             : httplib::Headers{{"Authorization", "Bearer " + token}};
    }
    Answer Get(const std::string& path, const std::string& token = "") {
        const auto result = client->Get(path.c_str(), Auth(token));
        return result ? Answer{result->status, result->body} : Answer{};
    }
    Answer Post(const std::string& path, const nlohmann::json& body,
                const std::string& token = "") {
        return PostText(path, body.dump(), token);
    }
    Answer PostText(const std::string& path, const std::string& body,
                    const std::string& token = "") {
        // The text is sent as it stands, so a test can also send a body that isn't valid JSON.
        const auto result = client->Post(path.c_str(), Auth(token), body, "application/json");
        return result ? Answer{result->status, result->body} : Answer{};
    }
    Answer Put(const std::string& path, const nlohmann::json& body, const std::string& token) {
        const auto result = client->Put(path.c_str(), Auth(token), body.dump(), "application/json");
        return result ? Answer{result->status, result->body} : Answer{};
    }

    Session Register(const std::string& name, const std::string& password = "correct horse") {
        const Answer answer =
            Post("/v1/auth/register", {{"username", name}, {"password", password}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        const auto json = answer.Json();
        // The EXPECT above doesn't stop the test, so a failed registration gives an empty session
        // instead of an exception from a missing field.
        if (!json.is_object() || !json.contains("user")) return {};
        return {json["accessToken"], json["refreshToken"], json["user"]["id"]};
    }

    // A session after time has passed: access tokens live an hour, so the player refreshes.
    Session Refreshed(const Session& session) {
        const Answer answer = Post("/v1/auth/refresh", {{"refreshToken", session.refresh}});
        EXPECT_EQ(answer.status, 200) << answer.body;
        const auto json = answer.Json();
        if (!json.is_object() || !json.contains("user")) return {};
        // The tokens are new, while the id is carried over from the old session.
        return {json["accessToken"], json["refreshToken"], session.id};
    }

    test_support::ScopedTempDir dir;
    services::RoomsLimits roomsLimits;
    // Atomic because the test changes it while the server reads it on other threads.
    std::atomic<std::int64_t> now{
        online_common::ParseUtc("2021-01-06T12:00:00Z").value().time_since_epoch().count()};
    // Declared after `now` and `dir`, so it is destroyed before the clock and the folder it uses.
    std::unique_ptr<services::ServiceApp> server;
    std::unique_ptr<httplib::Client> client;
};
