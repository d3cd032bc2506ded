#pragma once

#include <functional>
#include <string>

namespace framework {

// 0: a question with YES and NO; anything else: a notice with OK alone.
enum class PopupType { YesNo = 0, Ok = 1 };
enum class ToastLength { Normal, Long };

// The game's one way of telling the player something, as the layers below the menus see it:
// the menus' Popup provides it for the whole run. Without one, notices and toasts are only
// logged and a question gets no answer.
class MessageBox {
  public:
    virtual ~MessageBox() = default;
    virtual void Show(std::string content, std::string title, PopupType type,
                      std::function<void()> yes = {}, std::function<void()> no = {}) = 0;
    virtual void ShowToastMessage(std::string content,
                                  ToastLength length = ToastLength::Normal) = 0;

    static MessageBox* Current();
    static void Provide(MessageBox& box);
    // Only the current one withdraws.
    static void Withdraw(const MessageBox& box);
};

}  // namespace framework
