#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/badge.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace online {
class RealtimeChannel;
}

// The menu's global chat: a CHAT button with an unread count, and a window of the latest lines
// (each with the sender's name as the server stamped it), the connection's state with a retry,
// and a line to type (capped at the server's length) with feedback when the player writes too
// fast. Invitations to an arena room open a question; accepting records the invitation.
class ChatPanel : public engine::Component {
  public:
    static constexpr int kVisibleLines = 8;
    static constexpr const char* kNewLineSound = "sfx_text_typing";

    // The button and its (hidden) window on the menu's main panel.
    static ChatPanel& Mount(engine::Scene& scene, engine::Transform& parent);

    void Open();
    void Close();
    bool IsOpen() const;
    // Sends what is typed; the input is cleared once the line is on its way.
    void Send();
    void Retry();

    // What the window shows, for tests and the screens around it.
    struct ShownLine {
        std::string name, text;
    };
    std::vector<ShownLine> ShownLines() const;
    std::string StatusText() const;
    std::string FeedbackText() const;
    int Unread() const { return unread_; }
    engine::ui::InputField* Input() const { return input_.Get(); }
    engine::ui::Button* OpenButton() const { return openButton_.Get(); }
    engine::ui::Button* SendButton() const { return sendButton_.Get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    online::RealtimeChannel* Channel() const;
    void Attach(online::RealtimeChannel& channel);
    void ShowLines();
    void ShowStatus();
    void SetFeedback(std::string text, float seconds);
    void AskNextInvitation();

    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::ui::Text> status_, feedback_;
    std::vector<engine::Ref<engine::ui::Text>> names_, texts_;
    engine::Ref<engine::ui::InputField> input_;
    engine::Ref<engine::ui::Button> openButton_, sendButton_, retryButton_;
    engine::Ref<engine::ui::Badge> badge_;
    engine::Ref<online::RealtimeChannel> attached_;
    int unread_ = 0;
    float feedbackLeft_ = 0;
    bool asking_ = false;
    bool linesChanged_ = true;
};
