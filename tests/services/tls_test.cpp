// The server over TLS, with a certificate made for the test.
#include <cstdlib>

#include "core/service_app.h"
#include "core/service_tables.h"
#include "services/test_server.h"

namespace {

TEST(TlsServer, ServesOverTlsAndRefusesUnreadableCertificates) {
    test_support::ScopedTempDir dir;
    const auto cert = dir.path() / "cert.pem", key = dir.path() / "key.pem";
    // The -nodes option leaves the key without a passphrase, so it can be read with nobody there
    // to type one. The CN is the address the client connects to below.
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
        key.string() + "' -out '" + cert.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);

    services::ServiceOptions options;
    // Port 0 lets the system choose a free port, which HttpPort() reports after Start.
    options.httpPort = 0;
    options.dataDir = dir.path() / "data";
    options.contentDir = services::ServiceTables::DefaultContentDir();
    options.runWorker = false;
    options.passwordCost = services::PasswordCost::CheapForTests();
    options.tls = {cert.string(), key.string()};
    services::ServiceApp app(options);
    std::string error;
    ASSERT_TRUE(app.Start(error)) << error;
    httplib::SSLClient client("127.0.0.1", app.HttpPort());
    // The certificate signs itself, so the client gets the same file as its CA; otherwise
    // verification would fail before an answer came.
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    const auto answer = client.Get("/v1/time?platform=0&version=1");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
    httplib::Client plain("127.0.0.1", app.HttpPort());
    EXPECT_FALSE(plain.Get("/v1/time"));  // no plain HTTP on a TLS port

    // The key file still exists, so the missing certificate is what makes Start return false.
    options.tls = {(dir.path() / "missing.pem").string(), key.string()};
    services::ServiceApp broken(options);
    EXPECT_FALSE(broken.Start(error));
    EXPECT_NE(error.find("TLS"), std::string::npos) << error;
}

}  // namespace
