/*
 * Packs realtime messages into bytes and reads them back under strict checks. Encode picks the
 * layout by the type the variant holds and chains Writer calls. Decode picks it by the first byte
 * and lets a Reader fill the fields in the same order, and Finished gives a message only if the
 * reads succeeded and no byte is left. The field orders of Encode and Decode must therefore change
 * together. Size limits are enforced on reading alone, so Encode can produce a packet that Decode
 * refuses.
 */
#include "online_common/realtime_wire.h"

#include <type_traits>

namespace online_common::realtime {

namespace {

// Decodes one code point at `i`; nothing for a malformed, overlong or surrogate sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& i) {
    // Read as unsigned, because a plain char may be signed and a byte from 0x80 up would then turn
    // negative.
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t value = 0, minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        // The minimum is the smallest value that needs this length. C1 BF decodes to 0x7F, below
        // 0x80, and is refused as overlong.
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // Checked before the loop, so a sequence cut off by the end of the text is never read past it.
    if (i + length > text.size()) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    i += length;
    return value;
}

// Control characters, and the direction overrides that would let a line reorder what follows.
bool IsRefusedCharacter(char32_t c) {
    // Tab and newline lie below 0x20, so they are refused too.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

bool IsCleanText(std::string_view text) {
    // NextCodePoint moves the index, hence no step here. Empty text passes.
    for (std::size_t i = 0; i < text.size();) {
        const auto c = NextCodePoint(text, i);
        if (!c || IsRefusedCharacter(*c)) return false;
    }
    return true;
}

// Builds one packet, beginning with its type byte. The field methods return the writer, so a chain
// of calls reads in wire order. Take moves the bytes out and has to come last.
class Writer {
  public:
    explicit Writer(MessageType type) { bytes_.push_back(static_cast<std::uint8_t>(type)); }
    Writer& U8(std::uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    Writer& U16(std::uint16_t v) { return Little(v, 2); }
    Writer& I64(std::int64_t v) { return Little(static_cast<std::uint64_t>(v), 8); }
    // Encoding never cuts: a string past the u16 range is a caller's fault caught by Decode.
    Writer& String(std::string_view s) {
        U16(static_cast<std::uint16_t>(s.size()));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  private:
    Writer& Little(std::uint64_t v, int count) {
        // Lowest byte first, whatever the machine's own order: 0x1234 over two bytes becomes 34
        // 12.
        for (int k = 0; k < count; ++k) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
        return *this;
    }
    std::vector<std::uint8_t> bytes_;
};

// Walks over bytes it does not own, so the packet must outlive it. A read returns false when too
// few bytes remain, and Decode joins reads with && so that the first failure stops the rest.
class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool U8(std::uint8_t& v) {
        if (!Has(1)) return false;
        v = data_[at_++];
        return true;
    }
    bool U16(std::uint16_t& v) {
        std::uint64_t wide = 0;
        if (!Little(wide, 2)) return false;
        v = static_cast<std::uint16_t>(wide);
        return true;
    }
    bool I64(std::int64_t& v) {
        std::uint64_t wide = 0;
        if (!Little(wide, 8)) return false;
        v = static_cast<std::int64_t>(wide);
        return true;
    }
    bool String(std::string& s, std::size_t maximum) {
        std::uint16_t length = 0;
        // The length is only the sender's claim, so it is held against the field's maximum and the
        // bytes left before anything is copied.
        if (!U16(length) || length > maximum || !Has(length)) return false;
        s.assign(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        // On refused text the string has already been filled. That does no harm in Decode, since
        // Finished drops the whole message.
        return IsCleanText(s);
    }
    bool AtEnd() const { return at_ == size_; }

  private:
    // Each advance of at_ follows this check, so at_ never passes size_ and the unsigned
    // subtraction cannot wrap.
    bool Has(std::size_t n) const { return size_ - at_ >= n; }
    bool Little(std::uint64_t& v, int count) {
        if (!Has(count)) return false;
        v = 0;
        // The byte is widened to 64 bits before the shift, which reaches 56 for the last byte of
        // an I64, more than an int can take.
        for (int k = 0; k < count; ++k) v |= std::uint64_t(data_[at_++]) << (8 * k);
        return true;
    }
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

template <class T>
std::optional<Message> Finished(Reader& reader, bool ok, T message) {
    if (!ok || !reader.AtEnd()) return std::nullopt;
    return Message{std::move(message)};
}

}  // namespace

std::optional<std::size_t> Utf8Length(std::string_view text) {
    std::size_t count = 0;
    // One round is one code point, however many bytes NextCodePoint steps over: a four-byte
    // character counts once.
    for (std::size_t i = 0; i < text.size(); ++count)
        if (!NextCodePoint(text, i)) return std::nullopt;
    return count;
}

std::vector<std::uint8_t> Encode(const Message& message) {
    return std::visit(
        [](const auto& m) {
            using T = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<T, Hello>) {
                return Writer(MessageType::Hello).String(m.ticket).U16(m.version).Take();
            } else if constexpr (std::is_same_v<T, ChatSend>) {
                return Writer(MessageType::ChatSend).String(m.text).Take();
            } else if constexpr (std::is_same_v<T, Welcome>) {
                return Writer(MessageType::Welcome).I64(m.userId).String(m.nickname).Take();
            } else if constexpr (std::is_same_v<T, ChatLine>) {
                return Writer(MessageType::ChatLine)
                    .I64(m.senderId)
                    .String(m.senderName)
                    .String(m.text)
                    .Take();
            } else if constexpr (std::is_same_v<T, ChatRefused>) {
                return Writer(MessageType::ChatRefused)
                    .U8(static_cast<std::uint8_t>(m.reason))
                    .U8(m.strikes)
                    .U16(m.retryAfterSeconds)
                    .Take();
            } else {
                // Invitation is whatever the tests above left over, so a type added to the variant
                // needs its own branch before this one.
                return Writer(MessageType::Invitation)
                    .I64(m.fromId)
                    .String(m.fromName)
                    .String(m.room)
                    .Take();
            }
        },
        message);
}

std::optional<Message> Decode(const std::uint8_t* data, std::size_t size) {
    // The empty packet has to be refused before the type byte is read.
    if (size == 0 || size > kMaxPacketBytes) return std::nullopt;
    Reader r(data + 1, size - 1);
    switch (static_cast<MessageType>(data[0])) {
        case MessageType::Hello: {
            Hello m;
            const bool ok = r.String(m.ticket, kMaxTicketBytes) && r.U16(m.version);
            return Finished(r, ok, std::move(m));
        }
        case MessageType::ChatSend: {
            ChatSend m;
            const bool ok = r.String(m.text, kMaxChatBytes);
            return Finished(r, ok, std::move(m));
        }
        case MessageType::Welcome: {
            Welcome m;
            const bool ok = r.I64(m.userId) && r.String(m.nickname, kMaxNameBytes);
            return Finished(r, ok, std::move(m));
        }
        case MessageType::ChatLine: {
            ChatLine m;
            const bool ok = r.I64(m.senderId) && r.String(m.senderName, kMaxNameBytes) &&
                            r.String(m.text, kMaxChatBytes);
            return Finished(r, ok, std::move(m));
        }
        case MessageType::ChatRefused: {
            ChatRefused m;
            std::uint8_t reason = 0;
            // The bounds are those of ChatRefusal and must follow it when a reason is added. A 0
            // or a 4 ends the chain, and the value cast below is then discarded.
            const bool ok = r.U8(reason) && reason >= 1 && reason <= 3 && r.U8(m.strikes) &&
                            r.U16(m.retryAfterSeconds);
            m.reason = static_cast<ChatRefusal>(reason);
            return Finished(r, ok, m);
        }
        case MessageType::Invitation: {
            Invitation m;
            const bool ok = r.I64(m.fromId) && r.String(m.fromName, kMaxNameBytes) &&
                            r.String(m.room, kMaxRoomBytes);
            return Finished(r, ok, std::move(m));
        }
    }
    // Type bytes that match no case end up here.
    return std::nullopt;
}

}  // namespace online_common::realtime
