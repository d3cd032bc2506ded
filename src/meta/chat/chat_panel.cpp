/*
 * Builds the chat button and window and keeps them in step with the realtime channel. Mount makes
 * the objects and wires the buttons; Attach, run from Start or from the first Update that finds a
 * channel, registers the listeners, and OnDestroy removes them. A new line raises linesChanged_,
 * and ShowLines redraws the rows only when that flag is up. The connection state comes both by
 * event and, while the window is open, by a check in each Update. Invitations are asked one at a
 * time, with asking_ as the lock.
 */
#include "meta/chat/chat_panel.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/time/time.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/ui_objects.h"
#include "framework/sound_manager.h"
#include "framework/ui_builders.h"
#include "meta/chat/chat_text.h"
#include "meta/popup.h"
#include "online/realtime/realtime_channel.h"
#include "online_common/realtime_wire.h"

using namespace engine;
namespace ub = framework::ui_builders;
namespace rt = online_common::realtime;
using online::RealtimeChannel;

namespace {

constexpr Color kNameColor = Color::FromRgba8(255, 200, 60);
constexpr Color kDimColor = Color::FromRgba8(160, 170, 190);
constexpr float kFeedbackSeconds = 3;

// A label for what players wrote: never read as markup.
ui::Text& PlainLabel(Scene& scene, Transform& parent, std::string name, float size, Vec2 anchor,
                     Vec2 box, Vec2 position) {
    ui::Text& text = ub::Label(scene, parent, std::move(name), "", size, anchor, box, position,
                               ui::TextAnchor::MiddleLeft);
    text.SetRichText(false);
    text.SetRaycastTarget(false);
    return text;
}

std::string OfflineText(const RealtimeChannel& channel) {
    using Cause = RealtimeChannel::OfflineCause;
    std::string why;
    switch (channel.Cause()) {
        case Cause::NotSignedIn:
            why = "NOT SIGNED IN";
            break;
        case Cause::Refused:
            why = "THE SERVER CLOSED THE CONNECTION";
            break;
        case Cause::UpdateNeeded:
            why = "UPDATE THE GAME TO CHAT";
            break;
        case Cause::SignedInElsewhere:
            why = "SIGNED IN ON ANOTHER DEVICE";
            break;
        // None shares the text of Unreachable, so an offline state without a recorded cause still
        // gets a reason.
        case Cause::None:
        case Cause::Unreachable:
            why = "SERVER UNREACHABLE";
            break;
    }
    const float retry = channel.RetryInSeconds();
    // Rounded up, so 2.1 s left reads 3S and a running countdown never reads 0S; at 0 or less no
    // countdown is added.
    if (retry > 0) why += fmt::format(" - RETRY IN {}S", static_cast<int>(std::ceil(retry)));
    return "OFFLINE: " + why;
}

}  // namespace

ChatPanel& ChatPanel::Mount(Scene& scene, Transform& parent) {
    ui::RectTransform& mount = ui::CreateUiObject(scene, "Chat", parent);
    mount.Stretch();
    // The component sits on the mount, not on the window, so hiding the window leaves the panel
    // itself active to count unread lines.
    auto& panel = mount.gameObject().AddComponent<ChatPanel>();
    Ref<ChatPanel> self(panel);
    // Turns a member function into a button callback. It holds a Ref and tests it at each click,
    // so a click after the panel is gone does nothing.
    auto call = [self](void (ChatPanel::*action)()) {
        return [self, action] {
            if (self) (self.Get()->*action)();
        };
    };

    auto& open = ub::TextButton(scene, mount.transform(), "Chat Button", "CHAT", {1, 0}, {190, 76},
                                {-24, 272}, call(&ChatPanel::Open), Color::FromRgba8(60, 120, 200));
    panel.openButton_ = Ref<ui::Button>(open);
    auto& badge =
        ub::Picture(scene, open.transform(), "Badge", "Art/Ui/badge", {1, 0}, {38, 38}, {8, -10});
    auto& count = ub::Label(scene, badge.transform(), "Count", "", 20, {0.5f, 0.5f}, {38, 38});
    auto& badgeComponent = badge.gameObject().AddComponent<ui::Badge>();
    badgeComponent.SetText(&count);
    panel.badge_ = Ref<ui::Badge>(badgeComponent);

    ui::RectTransform& window = ui::CreateUiObject(scene, "Chat Window", mount.transform());
    // Beside the gift buttons, over the middle of the main panel.
    window.Place({1, 0}, {620, 530}, {-232, 96});
    window.gameObject().AddComponent<ui::Image>("Art/Menu/panel", Color::White());
    Transform& w = window.transform();
    ub::Label(scene, w, "Title", "GLOBAL CHAT", 26, {0, 0}, {300, 40}, {20, 12},
              ui::TextAnchor::MiddleLeft);
    ub::TextButton(scene, w, "Close", "X", {1, 0}, {48, 44}, {-16, 14}, call(&ChatPanel::Close),
                   Color::FromRgba8(90, 96, 110));
    panel.status_ = Ref<ui::Text>(PlainLabel(scene, w, "Status", 16, {0, 0}, {440, 28}, {20, 54}));
    panel.status_->SetColor(kDimColor);
    auto& retry = ub::TextButton(scene, w, "Retry", "RETRY", {1, 0}, {110, 36}, {-16, 60},
                                 call(&ChatPanel::Retry), Color::FromRgba8(200, 120, 40));
    panel.retryButton_ = Ref<ui::Button>(retry);
    for (int i = 0; i < kVisibleLines; ++i) {
        // Rows step 44 down from 92: row 7 starts at 400 and is 40 high, which leaves the rest of
        // the 530 high window to the feedback and the input. A larger kVisibleLines needs a new
        // layout.
        const float y = 92 + 44.f * i;
        auto& name =
            PlainLabel(scene, w, "Name " + std::to_string(i), 18, {0, 0}, {150, 40}, {20, y});
        name.SetColor(kNameColor);
        auto& text =
            PlainLabel(scene, w, "Text " + std::to_string(i), 18, {0, 0}, {420, 40}, {176, y});
        text.SetWrap(true);
        // names_[i] and texts_[i] are the two halves of row i. ShowLines indexes both up to
        // kVisibleLines, so each row must add to both.
        panel.names_.emplace_back(name);
        panel.texts_.emplace_back(text);
    }
    panel.feedback_ =
        Ref<ui::Text>(PlainLabel(scene, w, "Feedback", 16, {0, 1}, {580, 24}, {20, -66}));
    panel.feedback_->SetColor(Color::FromRgba8(255, 120, 90));

    ui::RectTransform& field = ui::CreateUiObject(scene, "Input", w);
    field.Place({0, 1}, {450, 48}, {20, -12});
    field.gameObject().AddComponent<ui::Image>("Art/Ui/field");
    field.gameObject().AddComponent<ui::Mask>();
    auto& input = field.gameObject().AddComponent<ui::InputField>();
    auto& typed = ub::Label(scene, field.transform(), "Typed", "", 20, {0, 0}, {0, 0}, {},
                            ui::TextAnchor::MiddleLeft);
    typed.GetComponent<ui::RectTransform>()->Stretch(12, 0, 12, 0);
    typed.SetRichText(false);
    auto& hint = ub::Label(scene, field.transform(), "Hint", "Say something…", 20, {0, 0}, {0, 0},
                           {}, ui::TextAnchor::MiddleLeft);
    hint.GetComponent<ui::RectTransform>()->Stretch(12, 0, 12, 0);
    hint.SetColor(kDimColor);
    input.SetTextComponent(&typed);
    input.SetPlaceholder(&hint);
    input.SetCharacterLimit(static_cast<int>(rt::kChatMaxCharacters));
    // Submitting from the field takes the same way as the SEND button, so Send must cope with
    // being called while that button is disabled.
    input.onSubmit.AddListener(panel, [self](const std::string&) {
        if (self) self->Send();
    });
    panel.input_ = Ref<ui::InputField>(input);
    auto& send = ub::TextButton(scene, w, "Send", "SEND", {1, 1}, {120, 48}, {-20, -12},
                                call(&ChatPanel::Send), Color::FromRgba8(40, 160, 90));
    panel.sendButton_ = Ref<ui::Button>(send);
    // Keyboard and gamepad stay in the window while it is open; back closes it.
    auto& scope = window.gameObject().AddComponent<ui::FocusScope>();
    scope.SetDefault(&input);
    scope.SetBackAction(call(&ChatPanel::Close));
    panel.window_ = Ref<GameObject>(window.gameObject());
    window.gameObject().SetActive(false);
    return panel;
}

RealtimeChannel* ChatPanel::Channel() const {
    return RealtimeChannel::Instance();
}

// The channel may not exist yet; Update then attaches later. Status and rows are drawn either way,
// and linesChanged_ starts true so the first ShowLines is not skipped.
void ChatPanel::Start() {
    if (RealtimeChannel* channel = Channel()) Attach(*channel);
    ShowStatus();
    ShowLines();
}

// Ties the panel to one channel. The listener is registered under this, the same key OnDestroy
// passes to StopListening, and each callback tests its Ref before touching the panel. The last
// step asks about invitations that were already pending before the listener was in place.
void ChatPanel::Attach(RealtimeChannel& channel) {
    attached_ = Ref<RealtimeChannel>(&channel);
    channel.Activate();
    Ref<ChatPanel> self(this);
    RealtimeChannel::Listener listener;
    listener.onChatLine = [self](const online::ChatMessage& line) {
        if (!self) return;
        // Raised before the sender is checked, because the player's own lines must be drawn too;
        // they just add no unread count and no sound.
        self->linesChanged_ = true;
        if (RealtimeChannel* c = self->Channel(); c && line.senderId == c->UserId()) return;
        // With the window closed and 2 unread, this sets both the count and the badge to 3. The
        // sound below plays whether the window is open or not.
        if (!self->IsOpen()) self->badge_->SetCount(++self->unread_);
        if (auto* sound = framework::SoundManager::Instance()) sound->PlaySfx(kNewLineSound);
    };
    listener.onChatRefused = [self](const rt::ChatRefused& refused) {
        if (!self) return;
        std::string text;
        switch (refused.reason) {
            case rt::ChatRefusal::RateLimited:
                text = fmt::format("SLOW DOWN: WAIT {}S", refused.retryAfterSeconds);
                break;
            case rt::ChatRefusal::TooLong:
                text = fmt::format("AT MOST {} CHARACTERS", rt::kChatMaxCharacters);
                break;
            case rt::ChatRefusal::Empty:
                text = "NOTHING TO SEND";
                break;
        }
        self->SetFeedback(fmt::format("{} (WARNING {} OF 3)", text, refused.strikes),
                          kFeedbackSeconds * 2);
    };
    listener.onInvitation = [self](const online::RoomInvitation&) {
        if (self) self->AskNextInvitation();
    };
    listener.onStateChanged = [self] {
        if (self) self->ShowStatus();
    };
    channel.Listen(this, std::move(listener));
    AskNextInvitation();
}

void ChatPanel::OnDestroy() {
    if (RealtimeChannel* channel = attached_.Get()) channel->StopListening(this);
}

// Opens a question for the first pending invitation. It does nothing while a question is open, or
// without a channel, a popup or an invitation; the list is looked at again on the next call, from
// Attach, a new invitation or an answer.
void ChatPanel::AskNextInvitation() {
    RealtimeChannel* channel = Channel();
    Popup* popup = Popup::Instance();
    if (asking_ || !channel || !popup || channel->PendingInvitations().empty()) return;
    const online::RoomInvitation& next = channel->PendingInvitations().front();
    // Names and rooms follow the server's name rules; stripped anyway, as every player text.
    const std::string content = fmt::format("{} invites you to an arena room: {}.\nJoin?",
                                            StripMarkup(next.fromName), StripMarkup(next.room));
    // Set before Show, so an invitation that arrives while the question is up cannot open a second
    // one over it.
    asking_ = true;
    Ref<ChatPanel> self(this);
    // Makes the callback for either answer. The channel is fetched afresh and gets its answer
    // before self is tested, so the reply goes out even if the panel has been destroyed meanwhile.
    auto answer = [self](bool accept) {
        return [self, accept] {
            RealtimeChannel* c = RealtimeChannel::Instance();
            if (c) c->AnswerInvitation(accept);
            if (accept)
                if (Popup* p = Popup::Instance()) p->ShowToastMessage("INVITATION ACCEPTED");
            if (!self) return;
            // Must be lowered first, or the call below would return at once and the next
            // invitation would stay unasked.
            self->asking_ = false;
            self->AskNextInvitation();
        };
    };
    popup->Show(content, "INVITATION", framework::PopupType::YesNo, answer(true), answer(false));
}

void ChatPanel::Open() {
    window_->SetActive(true);
    unread_ = 0;
    badge_->SetCount(0);
    linesChanged_ = true;
    ShowLines();
    ShowStatus();
}

void ChatPanel::Close() {
    if (input_) input_->EndEdit();
    window_->SetActive(false);
}

bool ChatPanel::IsOpen() const {
    return window_ && window_->ActiveSelf();
}

void ChatPanel::Retry() {
    if (RealtimeChannel* channel = Channel()) channel->RetryNow();
    ShowStatus();
}

// Hands the text to the channel and turns the result into feedback. Only Sent clears the input;
// after the other results the text stays for another try. A missing channel counts as Offline.
void ChatPanel::Send() {
    RealtimeChannel* channel = Channel();
    const std::string text = input_->GetText();
    using Result = RealtimeChannel::SendResult;
    const Result result = channel ? channel->SendChat(text) : Result::Offline;
    switch (result) {
        case Result::Sent:
            input_->SetText("");
            SetFeedback("", 0);
            break;
        case Result::Offline:
            SetFeedback("YOU ARE OFFLINE", kFeedbackSeconds);
            break;
        case Result::Empty:
            break;
        case Result::TooLong:
            SetFeedback(fmt::format("AT MOST {} CHARACTERS", rt::kChatMaxCharacters),
                        kFeedbackSeconds);
            break;
        case Result::SlowDown:
            // This case implies a channel, since a null one gives Offline above, so the pointer
            // can be used here. A wait of 1.2 s is shown as 2S.
            SetFeedback(fmt::format("SLOW DOWN: WAIT {}S",
                                    static_cast<int>(std::ceil(channel->SlowDownSeconds()))),
                        kFeedbackSeconds);
            break;
    }
}

void ChatPanel::SetFeedback(std::string text, float seconds) {
    feedback_->SetText(std::move(text));
    feedbackLeft_ = seconds;
}

void ChatPanel::Update() {
    if (!attached_)
        if (RealtimeChannel* channel = Channel()) Attach(*channel);
    if (feedbackLeft_ > 0) {
        // Unscaled time, so the message also ends while the game's time scale is 0.
        feedbackLeft_ -= Time::unscaledDeltaTime();
        if (feedbackLeft_ <= 0) feedback_->SetText("");
    }
    if (IsOpen()) {
        ShowStatus();
        ShowLines();
    }
}

// RETRY shows only when there is a channel and it is offline; SEND works only online. While
// connecting neither can be used, and the same holds without a channel, as there is nothing to
// retry.
void ChatPanel::ShowStatus() {
    if (!status_) return;
    status_->SetText(StatusText());
    RealtimeChannel* channel = Channel();
    const bool offline = !channel || channel->GetState() == RealtimeChannel::State::Offline;
    retryButton_->gameObject().SetActive(channel && offline);
    sendButton_->SetInteractable(channel && channel->GetState() == RealtimeChannel::State::Online);
}

std::string ChatPanel::StatusText() const {
    const RealtimeChannel* channel = Channel();
    if (!channel) return "OFFLINE: NO CONNECTION IN THIS BUILD";
    switch (channel->GetState()) {
        case RealtimeChannel::State::Online:
            return "ONLINE AS " + channel->Nickname();
        case RealtimeChannel::State::Connecting:
            return "CONNECTING…";
        case RealtimeChannel::State::Offline:
            break;
    }
    return OfflineText(*channel);
}

void ChatPanel::ShowLines() {
    if (!linesChanged_) return;
    linesChanged_ = false;
    const auto shown = ShownLines();
    for (int i = 0; i < kVisibleLines; ++i) {
        const bool has = i < static_cast<int>(shown.size());
        names_[i]->SetText(has ? shown[i].name : "");
        texts_[i]->SetText(has ? shown[i].text : "");
    }
}

std::vector<ChatPanel::ShownLine> ChatPanel::ShownLines() const {
    std::vector<ShownLine> shown;
    const RealtimeChannel* channel = Channel();
    if (!channel) return shown;
    const auto& lines = channel->Lines();
    // With 11 lines this gives 3, so entries 3 to 10 are shown; with 5 it gives 0. The test comes
    // before the subtraction because an unsigned size would wrap around below zero.
    const std::size_t first = lines.size() > kVisibleLines ? lines.size() - kVisibleLines : 0;
    for (std::size_t i = first; i < lines.size(); ++i)
        shown.push_back({StripMarkup(lines[i].senderName), StripMarkup(lines[i].text)});
    return shown;
}

std::string ChatPanel::FeedbackText() const {
    return feedback_ ? feedback_->GetText() : std::string();
}
