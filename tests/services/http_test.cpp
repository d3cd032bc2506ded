// What every route shares: limits, errors, loopback-only routes and what the logs may say.
#include "core/http_service.h"
#include "core/service_app.h"
#include "services/test_server.h"
#include "support/log_capture.h"

namespace {

using HttpTest = TestServer;

TEST_F(HttpTest, BodiesPast16KiBAreRefusedWithAJsonError) {
    const Answer answer = PostText("/v1/auth/login", std::string(16 * 1024 + 1, ' '));
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(answer.Json()["error"], "too_large");
    // One brace, 16382 spaces and one brace make exactly 16384 bytes. The body passes the limit
    // and, being an empty object, gets the login's usual 401.
    EXPECT_EQ(PostText("/v1/auth/login", "{" + std::string(16 * 1024 - 2, ' ') + "}").status, 401);
}

TEST_F(HttpTest, UnknownPathsMethodsAndEscapesAnswerPlainErrors) {
    EXPECT_EQ(Get("/v2/nothing").Json()["error"], "not_found");
    // A known path with the wrong method gets 405, unlike the unknown path above.
    EXPECT_EQ(Post("/v1/time", nlohmann::json::object()).status, 405);
    EXPECT_EQ(Get("/v1/users/%G1").status, 400);
    EXPECT_EQ(Get("/v1/tournament/me", "not-a-token").status, 401);
    const Answer health = Get("/healthz");
    EXPECT_EQ(health.Json()["status"], "ok");
    EXPECT_EQ(health.Json()["schema"], 3);
    // Without regions of the operator's, the one region is this server's rooms role.
    EXPECT_EQ(
        Get("/v1/regions").Json()["regions"][0],
        nlohmann::json({{"code", "local"}, {"host", "127.0.0.1"}, {"port", server->RoomsPort()}}));
}

TEST_F(HttpTest, MetricsCountRequestsByRouteTemplate) {
    // Neither user exists, so both requests end in 404. They share one counter because the label
    // holds the route's template; with real paths the series would grow with each id.
    Get("/v1/users/1");
    Get("/v1/users/2");
    const Answer metrics = Get("/metrics");
    ASSERT_EQ(metrics.status, 200);
    EXPECT_NE(
        metrics.body.find("brindle_http_requests_total{route=\"/v1/users/{id}\",status=\"404\"} 2"),
        std::string::npos)
        << metrics.body;
}

TEST_F(HttpTest, AccessLogsNameTheRouteNeverTokensPasswordsNamesOrQueries) {
    // The capture has to begin before the requests whose log lines are searched.
    LogCapture log;
    const Session session = Register("Secret Name", "hunter2hunter2");
    Post("/v1/auth/login", {{"username", "Secret Name"}, {"password", "hunter2hunter2"}});
    Get("/v1/tournament/board?week=040110012021&around=me", session.access);
    Get("/lb/6272696e646c65626f617264/pipe-get/Secret%20Name?token=querysecret");
    const std::string text = log.Text();
    for (const std::string& secret :
         {std::string("hunter2"), session.access, session.refresh, std::string("Secret"),
          std::string("querysecret"), std::string("040110012021")})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in:\n" << text;
    // These lines must be present, since an empty log would pass the searches for secrets above.
    EXPECT_NE(text.find("GET /lb/{code}/pipe-get/{name} 200"), std::string::npos) << text;
    EXPECT_NE(text.find("GET /v1/tournament/board 200"), std::string::npos) << text;
    // The newline ties the match to a whole id at the end of a line; without it, user=1 would also
    // be found inside user=12.
    EXPECT_EQ(text.find("user=" + session.id + "\n"), std::string::npos);
}

TEST_F(HttpTest, OperatorRoutesRefuseRequestsThatCameThroughAProxy) {
    // Any one of these headers is enough for a refusal, although the connection itself comes from
    // this machine.
    for (const char* header : {"X-Forwarded-For", "Forwarded", "X-Real-IP"}) {
        const auto result = client->Get("/metrics", {{header, "203.0.113.9"}});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, 403) << header;
        EXPECT_EQ(client->Get("/healthz", {{header, "203.0.113.9"}})->status, 403) << header;
    }
}

TEST_F(HttpTest, AForgedForwardedAddressDoesNotEscapeTheLimitsOfItsConnection) {
    // Each request claims another address, yet all thirty count for the one connection, so the
    // request without the header is the one that meets the limit.
    for (int i = 0; i < 30; ++i) {
        const httplib::Headers forged = {{"X-Forwarded-For", "198.51.100." + std::to_string(i)}};
        ASSERT_EQ(client->Post("/v1/auth/refresh", forged, "{}", "application/json")->status, 400);
    }
    EXPECT_EQ(Post("/v1/auth/refresh", nlohmann::json::object()).status, 429);
}

TEST_F(HttpTest, EveryRouteCountsTowardsTheLimitOfAnAddress) {
    // This machine's own requests are not counted; forwarded ones are, by their connection.
    for (int i = 0; i < 600; ++i) ASSERT_EQ(Get("/v1/time").status, 200);
    const httplib::Headers forwarded = {{"X-Forwarded-For", "203.0.113.9"}};
    int served = 0;
    // Adds 1 for each 200. All 600 allowed requests are still available, which shows that the 600
    // direct ones before were not counted; the last one is refused.
    for (int i = 0; i < 601; ++i) served += client->Get("/v1/time", forwarded)->status == 200;
    EXPECT_EQ(served, 600);
    // Another route is refused as well, because the count belongs to the address and not to the
    // route.
    EXPECT_EQ(client->Get("/v1/regions", forwarded)->status, 429);
    Advance(std::chrono::minutes(1));
    EXPECT_EQ(client->Get("/v1/regions", forwarded)->status, 200);
}

TEST(HttpAddresses, OnlyATrustedProxyNamesThePlayersAddress) {
    httplib::Request request;
    request.remote_addr = "127.0.0.1";
    // The last entry is the one the nearest proxy added, while earlier ones may come from the
    // client. The trailing space has to be trimmed.
    request.headers.emplace("X-Forwarded-For", "10.1.1.1, 203.0.113.9 ");
    EXPECT_EQ(services::ClientAddress(request, {}), "127.0.0.1");
    EXPECT_EQ(services::ClientAddress(request, {"127.0.0.1"}), "203.0.113.9");
    // The header is ignored when the connection comes from an address that is not on the list.
    EXPECT_EQ(services::ClientAddress(request, {"10.0.0.5"}), "127.0.0.1");
    request.headers.clear();
    EXPECT_EQ(services::ClientAddress(request, {"127.0.0.1"}), "127.0.0.1");
}

TEST(HttpAddresses, PlainHttpBeyondThisMachineNeedsTlsOrAnExplicitFlag) {
    for (const char* loopback : {"127.0.0.1", "127.8.0.1", "::1", "::ffff:127.0.0.1", "localhost"})
        EXPECT_TRUE(services::IsLoopbackAddress(loopback)) << loopback;
    // The number 127 counts only as the first part of a full address, and an IPv4 address inside
    // an IPv6 one is judged by its IPv4 part.
    for (const char* other :
         {"0.0.0.0", "10.0.0.127", "::", "192.168.1.2", "127", "::ffff:10.0.0.1"})
        EXPECT_FALSE(services::IsLoopbackAddress(other)) << other;

    services::ServiceOptions options;
    EXPECT_FALSE(services::NeedsTlsRefusal(options));
    options.httpHost = "0.0.0.0";
    EXPECT_TRUE(services::NeedsTlsRefusal(options));
    options.tls = {"cert.pem", "key.pem"};
    EXPECT_FALSE(services::NeedsTlsRefusal(options));
    // The certificate is removed again so that the flag alone decides the last check.
    options.tls = {};
    options.insecurePublic = true;
    EXPECT_FALSE(services::NeedsTlsRefusal(options));
}

TEST(HttpPaths, SegmentsAreDecodedOneByOne) {
    using services::DecodePathSegments;
    // The path is split before it is decoded, so %2F stays inside its segment. The query is
    // dropped, and the closing slash leaves an empty last segment.
    EXPECT_EQ(DecodePathSegments("/lb/a%2Fb/pipe/?x=1"),
              (std::vector<std::string>{"lb", "a/b", "pipe", ""}));
    // A plus sign stays as it is; it stands for a space only in form data.
    EXPECT_EQ(DecodePathSegments("/a+b/%C3%BC"), (std::vector<std::string>{"a+b", "\xC3\xBC"}));
    EXPECT_FALSE(DecodePathSegments("/a%"));
    EXPECT_FALSE(DecodePathSegments("/a%4"));
    EXPECT_FALSE(DecodePathSegments("no-slash"));
}

}  // namespace
