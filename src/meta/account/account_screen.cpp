/*
 * Builds the account panel and turns its buttons into sign-in and profile requests. Create
 * assembles the widgets once and leaves the panel hidden; Show and Hide then only switch it on and
 * off. The request buttons lead to Run, which lets one request through at a time, and the answer
 * comes back through Ended. Refresh is where the client's state becomes visible texts, buttons and
 * fields; Update calls it when the client's revision has moved, while Run and Ended call it
 * themselves because waiting_ is not part of that revision. Callbacks that may outlive the screen
 * hold a Ref and test it first.
 */
#include "meta/account/account_screen.h"

#include "engine/ui/focus_scope.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_objects.h"
#include "framework/ui_builders.h"
#include "meta/popup.h"
#include "online/accounts/backend_client.h"
#include "online/avatar_pictures.h"
#include "online_common/profile_rules.h"

using namespace engine;
namespace ub = framework::ui_builders;
using online::AccountClient;

namespace {

// SetMessage picks between these two for success and failure.
const Color kGood = Color::FromRgba8(120, 220, 120);
const Color kBad = Color::FromRgba8(255, 110, 90);
const Color kHint = Color{0.6f, 0.66f, 0.78f, 1};
// Enforced by the password field itself, which is why CheckFields tests only the lower bound. The
// number also appears in the message there.
constexpr int kPasswordLimit = 128;

// Makes one text input: a background image, a mask that clips long text to the box, and two
// labels, one for the typed text and one for the hint. The position is relative to the parent's
// top centre. The limit is the largest number of characters the field takes.
ui::InputField& Field(Scene& scene, Transform& parent, const char* name, const char* hint,
                      Vec2 size, Vec2 position, int limit) {
    ui::RectTransform& rt = ui::CreateUiObject(scene, name, parent);
    rt.Place({0.5f, 0}, size, position);
    rt.gameObject().AddComponent<ui::Image>("Art/Ui/field");
    rt.gameObject().AddComponent<ui::Mask>();
    auto& field = rt.gameObject().AddComponent<ui::InputField>();
    auto& typed = ub::Label(scene, rt.transform(), "Text", "", 24, {0, 0.5f}, size, {},
                            ui::TextAnchor::MiddleLeft);
    // Typed text and placeholder get identical insets, so the first typed letter appears where the
    // hint began.
    typed.GetComponent<ui::RectTransform>()->Stretch(14, 0, 14, 0);
    auto& placeholder = ub::Label(scene, rt.transform(), "Placeholder", hint, 24, {0, 0.5f}, size,
                                  {}, ui::TextAnchor::MiddleLeft);
    placeholder.GetComponent<ui::RectTransform>()->Stretch(14, 0, 14, 0);
    placeholder.SetColor(kHint);
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(limit);
    return field;
}

// May be null when the run has no online client. It is looked up at each use instead of being
// stored, so callers test the result.
AccountClient* Client() {
    return AccountClient::Instance();
}

}  // namespace

// Defined in this source file, where BackendClient is a complete type, because destroying backend_
// has to delete one.
AccountScreen::~AccountScreen() = default;

// Builds the whole screen under parent and returns it hidden. The widgets belong to the scene; the
// screen keeps only Refs to them, which is why the other methods test a Ref before using it.
AccountScreen& AccountScreen::Create(Scene& scene, Transform& parent) {
    ui::RectTransform& root = ui::CreateUiObject(scene, "Account Screen", parent);
    root.Stretch();
    auto& screen = root.gameObject().AddComponent<AccountScreen>();
    Ref<AccountScreen> self(screen);
    // Wraps a member function as a click handler. The handler tests self first, so a click that
    // arrives after the screen is gone does nothing.
    auto act = [self](void (AccountScreen::*what)()) {
        return [self, what] {
            if (self) (self.Get()->*what)();
        };
    };

    auto& shade = ub::Panel(scene, root.transform(), "Panel", Color{0, 0, 0, 0.7f});
    // Keeps the pointer from reaching whatever lies behind the panel while it is open.
    shade.SetBlocksInput(true);
    auto& box =
        ub::Picture(scene, shade.transform(), "Box", "Art/Menu/panel", {0.5f, 0.5f}, {1200, 680});
    box.SetPreserveAspect(false);
    box.SetRaycastTarget(true);
    Transform& b = box.transform();
    ub::Label(scene, b, "Title", "ACCOUNT", 42, {0.5f, 0}, {600, 56}, {0, 44});

    // Who plays: picture, state and name, then the profile's name and picture.
    auto& avatar =
        ub::Picture(scene, b, "Avatar", AvatarPicture(0), {0.5f, 0}, {110, 110}, {-470, 120});
    auto& status = ub::Label(scene, b, "Status", "", 26, {0.5f, 0}, {380, 40}, {-200, 124},
                             ui::TextAnchor::MiddleLeft);
    status.SetColor(Color::FromRgba8(255, 214, 92));
    auto& name = ub::Label(scene, b, "Name", "", 30, {0.5f, 0}, {380, 44}, {-200, 170},
                           ui::TextAnchor::MiddleLeft);
    name.SetRichText(false);  // a name is shown as typed, never read as markup
    ub::Label(scene, b, "Display Caption", "DISPLAY NAME", 22, {0.5f, 0}, {300, 30}, {-390, 262},
              ui::TextAnchor::MiddleLeft);
    auto& displayName =
        Field(scene, b, "Display Name", "3 to 20 letters…", {300, 48}, {-390, 304}, 20);
    auto& saveName = ub::TextButton(scene, b, "Save Name", "SAVE NAME", {0.5f, 0}, {180, 48},
                                    {-130, 304}, act(&AccountScreen::SaveName));
    ub::Label(scene, b, "Picture Caption", "PICTURE", 22, {0.5f, 0}, {300, 30}, {-390, 358},
              ui::TextAnchor::MiddleLeft);
    for (int id = 0; id < online_common::kBuiltInAvatarCount; ++id) {
        // Six pictures to a row, 84 units apart, so buttons of 76 leave gaps of 8. Id 7 has column
        // 1 and row 1, which gives x = -500 + 84 = -416 and y = 410 + 84 = 494.
        const float x = -500 + float(id % 6) * 84, y = 410 + float(id / 6) * 84;
        auto& pick = ub::TextButton(
            scene, b, "Avatar " + std::to_string(id), "", {0.5f, 0}, {76, 76}, {x, y},
            [self, id] {
                if (self) self->PickAvatar(id);
            },
            Color{0.22f, 0.26f, 0.32f, 1});
        // The picture lies on top of its button, so it must not catch the pointer itself, or
        // clicks would not reach the button.
        ub::Picture(scene, pick.transform(), "Picture", AvatarPicture(id), {0.5f, 0.5f}, {64, 64})
            .SetRaycastTarget(false);
        // Added in id order, which is what lets AvatarButton use the id as the index.
        screen.avatarButtons_.emplace_back(pick);
    }

    // The account: a name and password for register, log in and link.
    auto& hint = ub::Label(scene, b, "Account Hint", "", 20, {0.5f, 0}, {540, 96}, {300, 116});
    hint.SetWrap(true);
    auto& accountName = Field(scene, b, "Account Name", "Account name", {380, 48}, {300, 226}, 20);
    auto& password =
        Field(scene, b, "Password", "Password (8 or more)", {380, 48}, {300, 286}, kPasswordLimit);
    password.SetMasked(true);
    struct Action {
        const char* name;
        const char* caption;
        void (AccountScreen::*what)();
        Vec2 position;
        Color color;
    };
    const Color orange{0.95f, 0.62f, 0.12f, 1}, blue = Color::FromRgba8(60, 130, 210),
                                                red = Color::FromRgba8(214, 64, 52);
    // The first column is a key as well as an object name: Refresh and KeepFocus find these
    // buttons by it through ButtonNamed. Renaming one only here would leave it out of their
    // updates. The three in the upper row stand 160 apart and are 150 wide, leaving gaps of 10.
    const Action actions[] = {
        {"Link", "LINK", &AccountScreen::Link, {140, 356}, orange},
        {"Register", "REGISTER", &AccountScreen::Register, {300, 356}, blue},
        {"Log In", "LOG IN", &AccountScreen::LogIn, {460, 356}, blue},
        {"Log Out", "LOG OUT", &AccountScreen::LogOut, {300, 430}, red},
        {"Retry", "RETRY", &AccountScreen::Retry, {300, 504}, orange},
    };
    // Save Name joins the list so that Refresh can find it too. Close stays out of it, so Refresh
    // does not disable it and the screen can be closed while a request is running.
    screen.buttons_.emplace_back(saveName);
    for (const Action& a : actions)
        screen.buttons_.emplace_back(ub::TextButton(scene, b, a.name, a.caption, {0.5f, 0},
                                                    {150, 56}, a.position, act(a.what), a.color));
    auto& message = ub::Label(scene, b, "Message", "", 22, {0.5f, 0}, {1100, 56}, {0, 574});
    message.SetWrap(true);
    // The message can carry text from a request's result, which is shown literally and not read as
    // markup.
    message.SetRichText(false);
    ub::TextButton(scene, b, "Close", "CLOSE", {0.5f, 0}, {200, 56}, {0, 634},
                   act(&AccountScreen::Hide));

    // The panel is the shade, not the root: hiding it leaves the root and this component as they
    // are.
    screen.panel_ = Ref<GameObject>(shade.gameObject());
    screen.avatar_ = Ref<ui::Image>(avatar);
    screen.status_ = Ref<ui::Text>(status);
    screen.name_ = Ref<ui::Text>(name);
    screen.message_ = Ref<ui::Text>(message);
    screen.accountHint_ = Ref<ui::Text>(hint);
    screen.accountName_ = Ref<ui::InputField>(accountName);
    screen.password_ = Ref<ui::InputField>(password);
    screen.displayName_ = Ref<ui::InputField>(displayName);
    // The scope starts keyboard and gamepad focus on the account name, and its back action closes
    // the screen just as the Close button does.
    auto& scope = shade.gameObject().AddComponent<ui::FocusScope>();
    scope.SetDefault(&accountName);
    scope.SetBackAction(act(&AccountScreen::Hide));
    shade.gameObject().SetActive(false);
    return screen;
}

bool AccountScreen::IsShown() const {
    return panel_ && panel_->ActiveSelf();
}

// Opens the panel with an empty message and current state. It then starts a sign-in attempt if
// there is no access token and the client is idle. An ended session is left out, since it calls
// for a log in with name and password.
void AccountScreen::Show() {
    if (!panel_) return;
    panel_->SetActive(true);
    SetMessage("", true);
    // Marks the display as out of date. Refresh replaces the value when there is a client; without
    // one it returns early and the mark stays, so a client that turns up later is noticed by
    // Update.
    shownRevision_ = ~std::uint64_t{0};
    Refresh();
    // The display name field is filled only here and in Ended, not in Refresh, so a revision
    // change in the background does not overwrite what the player is typing.
    if (displayName_ && Client() && Client()->User()) displayName_->SetText(Client()->User()->name);
    // Not signed in yet (or offline): try now, so the screen shows the state of the moment.
    if (AccountClient* client = Client();
        client && !client->IsBusy() && client->AccessToken().empty() &&
        client->GetStatus() != AccountClient::Status::SessionEnded)
        Retry();
}

// Hiding does not cancel a running request. Its answer still reaches Ended, which clears waiting_
// and updates the hidden widgets.
void AccountScreen::Hide() {
    if (panel_) panel_->SetActive(false);
}

// Searches by object name and returns null when no live button has it, so callers can skip a
// missing one.
ui::Button* AccountScreen::ButtonNamed(const std::string& name) const {
    for (const auto& button : buttons_)
        if (button && button->gameObject().Name() == name) return button.Get();
    return nullptr;
}

// An id outside the list gives null instead of reading past its end.
ui::Button* AccountScreen::AvatarButton(int id) const {
    return id >= 0 && id < int(avatarButtons_.size()) ? avatarButtons_[size_t(id)].Get() : nullptr;
}

std::string AccountScreen::StatusText() const {
    return status_ ? status_->GetText() : std::string();
}

std::string AccountScreen::ShownName() const {
    return name_ ? name_->GetText() : std::string();
}

std::string AccountScreen::MessageText() const {
    return message_ ? message_->GetText() : std::string();
}

std::string AccountScreen::ShownAvatar() const {
    return avatar_ ? avatar_->Drawable() : std::string();
}

// An empty text clears the line; the flag then only sets a colour nobody sees.
void AccountScreen::SetMessage(const std::string& text, bool good) {
    if (!message_) return;
    message_->SetText(text);
    message_->SetColor(good ? kGood : kBad);
}

// Tests the account name and password before a request is made, and puts the first problem in the
// message line. A missing password field reads as empty and fails the length test, so the callers
// may use password_ directly after a true result.
bool AccountScreen::CheckFields() {
    const std::string name = accountName_ ? accountName_->GetText() : "";
    const std::string password = password_ ? password_->GetText() : "";
    if (!online_common::IsValidDisplayName(name)) {
        SetMessage("Account names have 3 to 20 letters, digits, spaces, '.', '_' or '-'.", false);
        return false;
    }
    if (password.size() < 8) {
        SetMessage("Passwords have 8 to 128 characters.", false);
        return false;
    }
    return true;
}

// The common path of every request here. It refuses with a message when there is no client, shows
// the waiting state, then calls request with the callback that leads to Ended. The request must
// call that callback once it finishes, or waiting_ stays set and later clicks are ignored.
void AccountScreen::Run(const std::function<void(Done)>& request, bool clearPasswordOnSuccess) {
    AccountClient* client = Client();
    if (!client) {
        SetMessage("Online play is not available in this run.", false);
        return;
    }
    // Two separate guards: waiting_ covers this screen's own requests, including those sent
    // through backend_, and IsBusy covers work the client is already doing. A click during either
    // is dropped without a message.
    if (waiting_ || client->IsBusy()) return;
    // Set before request is called, because a callback that came back at once would clear it in
    // Ended; setting it afterwards would then lock the screen. Refresh below also reads it to
    // disable the buttons.
    waiting_ = true;
    SetMessage("", true);
    if (Popup* popup = Popup::Instance()) popup->ShowInstantLoading(kBlockingSeconds);
    Refresh();
    Ref<AccountScreen> self(*this);
    // The answer may come after the screen has been destroyed, so it goes through a Ref and is
    // dropped in that case.
    request([self, clearPasswordOnSuccess](const online::AccountResult& result) {
        if (self) self->Ended(result, clearPasswordOnSuccess);
    });
}

// Takes back the waiting state set by Run and shows the result. The password is cleared only after
// a success that asked for it, so a failed attempt can be corrected without typing it again.
// waiting_ has to be false before Refresh, which would otherwise keep the buttons disabled, and
// KeepFocus comes last because it depends on which buttons Refresh left visible.
void AccountScreen::Ended(const online::AccountResult& result, bool clearPasswordOnSuccess) {
    waiting_ = false;
    if (Popup* popup = Popup::Instance()) popup->HideInstantLoading();
    if (result.ok && clearPasswordOnSuccess && password_) password_->SetText("");
    if (result.ok && displayName_ && Client() && Client()->User())
        displayName_->SetText(Client()->User()->name);
    SetMessage(result.message, result.ok);
    Refresh();
    KeepFocus();
}

void AccountScreen::KeepFocus() {
    // The focused button may have gone (LOG IN once logged in): keyboard and gamepad players
    // go on from the screen's main step.
    ui::UiModule* module = ui::UiModule::Find();
    if (!module) return;
    if (const ui::Selectable* focused = module->Selected();
        focused && focused->gameObject().ActiveInHierarchy() && focused->IsInteractable())
        return;
    // In order of preference. After a guest logs in, LOG IN is hidden and so is RETRY, so LOG OUT
    // gets the focus. If neither button is visible, the account name field takes it.
    for (const char* next : {"Retry", "Log Out"})
        if (ui::Button* button = ButtonNamed(next);
            button && button->gameObject().ActiveInHierarchy()) {
            module->Select(button);
            return;
        }
    if (accountName_ && accountName_->gameObject().ActiveInHierarchy())
        module->Select(accountName_.Get());
}

// Register, LogIn and Link share one shape: check the fields, copy their texts, and hand the
// client call to Run. The lambda uses Client() without a null test because Run calls it only after
// finding a client.
void AccountScreen::Register() {
    if (!CheckFields()) return;
    const std::string name = accountName_->GetText(), password = password_->GetText();
    Run([name, password](Done done) { Client()->Register(name, password, std::move(done)); }, true);
}

void AccountScreen::LogIn() {
    if (!CheckFields()) return;
    const std::string name = accountName_->GetText(), password = password_->GetText();
    Run([name, password](Done done) { Client()->LogIn(name, password, std::move(done)); }, true);
}

void AccountScreen::Link() {
    if (!CheckFields()) return;
    const std::string name = accountName_->GetText(), password = password_->GetText();
    Run([name, password](Done done) { Client()->Link(name, password, std::move(done)); }, true);
}

// Needs no field check, and passes false because no password was used.
void AccountScreen::LogOut() {
    Run([](Done done) { Client()->LogOut(std::move(done)); }, false);
}

// EnsureSignedIn answers with a bare bool, so the callback builds an AccountResult from it and
// Ended can treat it like any other answer. A failure is told apart by the client's status: an
// ended session asks for a new log in, anything else is reported as offline.
void AccountScreen::Retry() {
    Run(
        [](Done done) {
            Client()->EnsureSignedIn([done = std::move(done)](bool signedIn) {
                AccountClient* client = Client();
                online::AccountResult result;
                result.ok = signedIn;
                if (signedIn) {
                    result.message = "Connected.";
                } else if (client && client->GetStatus() == AccountClient::Status::SessionEnded) {
                    result.message = "Your session has ended. Log in again.";
                } else {
                    result.offline = true;
                    result.message = "The server cannot be reached. Try again later.";
                }
                done(result);
            });
        },
        false);
}

void AccountScreen::SaveName() {
    if (!displayName_) return;
    const std::string name = displayName_->GetText();
    // A name that breaks the rules is reported at once and no request is sent.
    if (auto problem = online::BackendClient::NameProblem(name)) {
        SetMessage(*problem, false);
        return;
    }
    AccountClient* client = Client();
    if (!client) return;
    // Made on first use and shared with PickAvatar. The screen owns it, so it is still there when
    // the answer arrives on a living screen.
    if (!backend_) backend_ = std::make_unique<online::BackendClient>(client->ServicesUrl());
    // Capturing this is enough here because Run calls the lambda before it returns; the later
    // answer goes through the Ref that Run made.
    Run(
        [this, name](Done done) {
            backend_->UpdateMe(name, std::nullopt,
                               [done = std::move(done)](const online::AccountResult& result,
                                                        const std::optional<online::AccountUser>&) {
                                   // The result arrives as const, so a copy takes the success
                                   // text. On failure the original message is kept.
                                   online::AccountResult shown = result;
                                   if (shown.ok) shown.message = "Name saved.";
                                   done(shown);
                               });
        },
        false);
}

// Ids that are not built-in pictures are ignored without a message. Only the picture is sent, with
// no value for the name, the reverse of SaveName.
void AccountScreen::PickAvatar(int id) {
    AccountClient* client = Client();
    if (!client || !online_common::IsBuiltInAvatar(id)) return;
    if (!backend_) backend_ = std::make_unique<online::BackendClient>(client->ServicesUrl());
    Run(
        [this, id](Done done) {
            backend_->UpdateMe(std::nullopt, id,
                               [done = std::move(done)](const online::AccountResult& result,
                                                        const std::optional<online::AccountUser>&) {
                                   online::AccountResult shown = result;
                                   if (shown.ok) shown.message = "Picture saved.";
                                   done(shown);
                               });
        },
        false);
}

// Sets every state-dependent widget from the client's current state, so it can be called at any
// time and repeated. Without a client it writes only the status line and leaves the rest as it
// was.
void AccountScreen::Refresh() {
    AccountClient* client = Client();
    if (!client) {
        if (status_) status_->SetText("OFFLINE");
        return;
    }
    using Status = AccountClient::Status;
    const Status state = client->GetStatus();
    const bool account = client->GetKind() == AccountClient::Kind::Account;
    // Having an access token is tested separately from the status, because the profile controls
    // depend on the token and not on the text shown.
    const bool signedIn = !client->AccessToken().empty();
    const auto& user = client->User();
    std::string status;
    switch (state) {
        case Status::Busy:
            status = "CONNECTING…";
            break;
        case Status::Offline:
            status = "OFFLINE";
            break;
        case Status::SessionEnded:
            status = "SESSION ENDED";
            break;
        case Status::SignedOut:
            status = "NOT SIGNED IN";
            break;
        case Status::SignedIn:
            status = account ? "LOGGED IN" : "GUEST";
            break;
    }
    if (status_) status_->SetText(status);
    if (name_) name_->SetText(user ? user->name : "");
    if (avatar_) avatar_->SetDrawable(AvatarPicture(user ? user->avatar : 0));
    if (accountHint_)
        accountHint_->SetText(
            account && state != Status::SessionEnded
                ? "This player has an account: its name and password open it on any machine."
                : "A guest of this machine. LINK gives this guest a name and password (its scores "
                  "stay), REGISTER makes a new account, LOG IN opens yours.");
    const bool busy = waiting_ || client->IsBusy();
    const bool guest = !account;
    // Visibility and use are separate: a button that fits the state stays visible while a request
    // runs, but cannot be pressed.
    auto show = [&](const char* name, bool visible) {
        if (ui::Button* button = ButtonNamed(name)) {
            button->gameObject().SetActive(visible);
            button->SetInteractable(!busy);
        }
    };
    // An account whose session has ended needs the fields again. In that case guest is false and
    // wantsCredentials is true, so REGISTER, LOG IN and LOG OUT are visible while LINK and RETRY
    // are hidden.
    const bool wantsCredentials = guest || state == Status::SessionEnded;
    show("Link", guest);
    show("Register", wantsCredentials);
    show("Log In", wantsCredentials);
    show("Log Out", account);
    show("Retry", !signedIn && state != Status::SessionEnded);
    show("Save Name", true);
    // Has to follow the show call above, which enables the button whenever nothing is running;
    // saving also needs a signed-in player.
    if (ui::Button* save = ButtonNamed("Save Name")) save->SetInteractable(!busy && signedIn);
    for (const auto& pick : avatarButtons_)
        if (pick) pick->SetInteractable(!busy && signedIn);
    for (const auto& field : {accountName_, password_})
        if (field) field->gameObject().SetActive(wantsCredentials);
    if (displayName_) displayName_->SetInteractable(signedIn && !busy);
    // Recorded last, so that Update stays quiet until the client's revision differs from the one
    // just shown.
    shownRevision_ = client->Revision();
}

// Compares one number per frame instead of rebuilding the display. With no client, Refresh runs
// each frame while the panel is open, but then it only writes the status line.
void AccountScreen::Update() {
    if (!IsShown()) return;
    if (AccountClient* client = Client(); !client || client->Revision() != shownRevision_)
        Refresh();
}
