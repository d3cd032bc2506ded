#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/accounts/account_client.h"
#include "online/http_client.h"

namespace online {

// The players' profiles on our services: anyone's read (`GET /v1/users/{id}`), the signed-in
// player's own written (`PUT /v1/users/me`: a display name under the profile rules and a built-in
// picture id; no photo address exists). Answers run on the main thread; destroying the client
// withdraws what is in flight and none of its callbacks runs afterwards.
class BackendClient {
  public:
    using UserDone = std::function<void(const AccountResult&, const std::optional<AccountUser>&)>;

    // `servicesUrl`: the services' base address. The player's own writes sign in through
    // PlayerSession::Current().
    explicit BackendClient(std::string servicesUrl);
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    void GetUser(const std::string& id, UserDone done);
    // Changes what is given; a name or picture the rules refuse is refused here, without a
    // request. On success the account client (when there is one) shows the new profile.
    void UpdateMe(std::optional<std::string> name, std::optional<int> avatar, UserDone done);

    // Why the rules refuse this display name, or nothing when they accept it.
    static std::optional<std::string> NameProblem(const std::string& name);

  private:
    void Request(std::string method, std::string url, std::string body, std::string token,
                 UserDone done);

    std::string servicesUrl_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::unique_ptr<HttpClient> http_;
    std::vector<HttpCall> calls_;
};

}  // namespace online
