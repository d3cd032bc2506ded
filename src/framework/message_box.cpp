/*
 * Keeps one global, non-owning pointer to the current message box; a provider must withdraw its
 * box before destroying it.
 */
#include "framework/message_box.h"

namespace framework {

namespace {
MessageBox*& Slot() {
    static MessageBox* current = nullptr;
    return current;
}
}  // namespace

MessageBox* MessageBox::Current() {
    return Slot();
}

void MessageBox::Provide(MessageBox& box) {
    Slot() = &box;
}

void MessageBox::Withdraw(const MessageBox& box) {
    if (Slot() == &box) Slot() = nullptr;
}

}  // namespace framework
