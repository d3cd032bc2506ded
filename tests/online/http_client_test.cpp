#include "online/http_client.h"

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <thread>

#include "online_test_support.h"
#include "support/log_capture.h"
#include "test_http_server.h"

using online::HttpCall;
using online::HttpClient;
using online::HttpRequest;
using online::HttpResponse;
using online_test::TestHttpServer;

namespace {

class HttpClientTest : public online_test::OnlineSceneTest {
  protected:
    std::optional<HttpResponse> Fetch(HttpRequest request) {
        std::optional<HttpResponse> got;
        const std::thread::id mainThread = std::this_thread::get_id();
        HttpCall call = client.Get(std::move(request), [&](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread) << "answers run on the main thread";
            got = r;
        });
        EXPECT_TRUE(RunUntil([&] { return got.has_value(); }));
        EXPECT_FALSE(call.IsPending());
        return got;
    }

    TestHttpServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, AnswersCarryStatusAndBodyAndNothingOfTheRequestIsLogged) {
    LogCapture log;
    server.Answer(200, R"({"ok":true})");
    HttpRequest request{server.Url("/v1/users/secret-name?token=hunter2"), {"X-Token: hunter2"}};
    const auto ok = Fetch(request);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->Succeeded());
    EXPECT_EQ(ok->body, R"({"ok":true})");

    server.Answer(404, R"({"error":"not_found"})");
    const auto missing = Fetch(request);
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->transportOk);
    EXPECT_EQ(missing->status, 404);
    EXPECT_FALSE(missing->Succeeded());

    server.Stop();
    const auto refused = Fetch(request);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->transportOk);
    EXPECT_FALSE(refused->error.empty());
    EXPECT_EQ(refused->error.find("127.0.0.1"), std::string::npos) << refused->error;
    for (const char* secret : {"hunter2", "secret-name", "127.0.0.1"})
        EXPECT_EQ(log.Text().find(secret), std::string::npos) << log.Text();
}

// A TLS server with a certificate nobody vouches for (made on the spot for 127.0.0.1).
std::unique_ptr<httplib::Server> SelfSignedServer() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    auto server = std::make_unique<httplib::SSLServer>(cert, key);
    X509_free(cert);
    EVP_PKEY_free(key);
    return server;
}

TEST_F(HttpClientTest, AServerWhoseCertificateCannotBeVerifiedIsRefused) {
    TestHttpServer tls(SelfSignedServer());
    tls.Answer(200, "{}");
    const auto r = Fetch(HttpRequest{tls.Url("/v1/time")});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->transportOk) << "status " << r->status;
    EXPECT_EQ(tls.Requests(), 0) << "no request crossed the refused connection";
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetchedAndLongBodiesAreRefused) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", ""}) {
        const auto r = Fetch(HttpRequest{url});
        ASSERT_TRUE(r) << url;
        EXPECT_FALSE(r->transportOk) << url;
        EXPECT_TRUE(r->body.empty()) << url;
    }
    EXPECT_EQ(server.Requests(), 0);

    server.Answer(200, std::string(4096, 'x'));
    HttpRequest request{server.Url("/big")};
    request.maxBodyBytes = 1024;
    const auto big = Fetch(request);
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->transportOk);
    EXPECT_TRUE(big->body.empty());
}

TEST_F(HttpClientTest, ACancelledOrDroppedCallNeverCallsBack) {
    server.SetHandler([](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        response.set_content("{}", "application/json");
    });
    int calls = 0;
    HttpCall cancelled = client.Get(HttpRequest{server.Url("/a")}, [&](auto&) { ++calls; });
    EXPECT_TRUE(cancelled.IsPending());
    cancelled.Cancel();
    EXPECT_FALSE(cancelled.IsPending());
    {
        HttpCall dropped = client.Get(HttpRequest{server.Url("/b")}, [&](auto&) { ++calls; });
    }
    bool controlDone = false;
    HttpCall control =
        client.Get(HttpRequest{server.Url("/c")}, [&](auto&) { controlDone = true; });
    ASSERT_TRUE(RunUntil([&] { return controlDone; }));
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpClientTest, AClientThatGoesAbortsWhatIsInFlight) {
    server.Stall();
    int calls = 0;
    HttpCall call;
    {
        HttpClient owner;
        call = owner.Get(HttpRequest{server.Url("/stalled")}, [&](auto&) { ++calls; });
        ASSERT_TRUE(RunUntil([&] { return server.Requests() == 1; }));
    }  // ~HttpClient ends the stalled transfer rather than waiting for it
    server.ReleaseStalls();
    Frames(30);
    EXPECT_EQ(calls, 0);
}

}  // namespace
