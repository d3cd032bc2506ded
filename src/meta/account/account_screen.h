#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "online/accounts/account_client.h"

namespace online {
class BackendClient;
}

// The account screen, opened from the settings. It shows who plays (a guest by default, or the
// logged-in account) with the display name and picture, and offers register, log in, link (the
// guest keeps its scores and gets a name and password) and log out, the display name and the
// built-in picture. While a request runs the blocking indicator shows (it ends by itself after
// 15 s) and the buttons wait; the outcome is said in the message line: a wrong password gets the
// server's one generic message, no connection the offline state with a retry. What the player
// typed stays until a request succeeds (the password is then cleared); it is never stored.
class AccountScreen : public engine::Component {
  public:
    static constexpr int kBlockingSeconds = 15;

    static AccountScreen& Create(engine::Scene& scene, engine::Transform& parent);
    ~AccountScreen() override;

    void Show();
    void Hide();
    bool IsShown() const;

    void Register();
    void LogIn();
    void Link();
    void LogOut();
    // Signs in again (guest or session refresh) after the offline state.
    void Retry();
    // Writes the display name field as the player's name.
    void SaveName();
    // Writes the built-in picture `id` as the player's avatar.
    void PickAvatar(int id);

    engine::ui::InputField* AccountNameField() const { return accountName_.Get(); }
    engine::ui::InputField* PasswordField() const { return password_.Get(); }
    engine::ui::InputField* DisplayNameField() const { return displayName_.Get(); }
    engine::ui::Button* ButtonNamed(const std::string& name) const;
    engine::ui::Button* AvatarButton(int id) const;
    // "GUEST", "LOGGED IN", "OFFLINE", "CONNECTING…", "SESSION ENDED".
    std::string StatusText() const;
    std::string ShownName() const;
    std::string MessageText() const;
    // The drawable of the large picture.
    std::string ShownAvatar() const;

    void Update() override;

  private:
    using Done = online::AccountClient::Done;
    // Starts a request with the indicator up; `done` runs with its result.
    void Run(const std::function<void(Done)>& request, bool clearPasswordOnSuccess);
    void Ended(const online::AccountResult& result, bool clearPasswordOnSuccess);
    void SetMessage(const std::string& text, bool good);
    void Refresh();
    void KeepFocus();
    bool CheckFields();

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::ui::InputField> accountName_, password_, displayName_;
    engine::Ref<engine::ui::Text> status_, name_, message_, accountHint_;
    engine::Ref<engine::ui::Image> avatar_;
    std::vector<engine::Ref<engine::ui::Button>> buttons_;
    std::vector<engine::Ref<engine::ui::Button>> avatarButtons_;
    std::unique_ptr<online::BackendClient> backend_;
    std::uint64_t shownRevision_ = ~std::uint64_t{0};
    bool waiting_ = false;
};
