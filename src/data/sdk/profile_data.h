#pragma once

#include <spdlog/spdlog.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/sdk/data_encryption.h"
#include "data/sdk/date_time_text.h"
#include "data/sdk/obscured_value.h"
#include "engine/storage/prefs_store.h"

namespace Brindle::Sdk::PrefsHelper {

using SecurityHelper::DataEncryption;

// What every profile value is stored with: the profile's shared encryption and the preferences
// store. Both must outlive the values.
struct ProfileContext {
    const DataEncryption& dataEncryption;
    engine::PrefsStore& store;
};

// How each kind of value becomes the plain text that is encrypted, and back.
struct IntCodec {
    using Value = int32_t;
    using Storage = ObscuredValue<int32_t>;
    static std::string Format(int32_t value);
    static std::optional<int32_t> Parse(std::string_view text);
};
struct FloatCodec {
    using Value = float;
    using Storage = ObscuredValue<float>;
    static std::string Format(float value);  // shortest text that reads back exactly, '.' point
    static std::optional<float> Parse(std::string_view text);
};
struct BoolCodec {
    using Value = bool;
    using Storage = PlainValue<bool>;
    static std::string Format(bool value);  // "True" / "False"
    static std::optional<bool> Parse(std::string_view text);
};
struct StringCodec {
    using Value = std::string;
    using Storage = PlainValue<std::string>;
    static std::string Format(const std::string& value) { return value; }
    static std::optional<std::string> Parse(std::string_view text) { return std::string(text); }
};
struct DateTimeCodec {
    using Value = DateTime;
    using Storage = PlainValue<DateTime>;
    static std::string Format(DateTime value) { return FormatDateTime(value); }
    static std::optional<DateTime> Parse(std::string_view text) { return ParseDateTime(text); }
};

// One profile value: its key in the store is the encrypted form of its plain key name, its stored
// value the encrypted form of the value's text. Writes go to the store at once; flushing the store
// to disk is the owner's call. A stored value that fails its check or does not parse reads as the
// default (strings: the empty text).
template <typename Codec>
class BaseProfileDataType {
  public:
    using T = typename Codec::Value;

    BaseProfileDataType(std::string_view tag, const T& defaultValue, ProfileContext context,
                        bool autoInit)
        : tag_(tag),
          encryptedTag_(context.dataEncryption.Encrypt(tag)),
          context_(context),
          data_(defaultValue) {
        if (autoInit) InitData(defaultValue);
    }
    BaseProfileDataType(const BaseProfileDataType&) = delete;
    BaseProfileDataType& operator=(const BaseProfileDataType&) = delete;

    // Writes only when the value differs from the one in memory.
    void Set(const T& value) {
        if (value != data()) Save(value);
    }
    void Load(const T& defaultValue) { data_.Set(LoadFromStore(defaultValue)); }
    void Save(const T& value) {
        data_.Set(value);
        SaveToStore(value);
    }
    // Loads the stored value when there is one, else stores the default.
    void InitData(const T& defaultValue) {
        data_.Set(defaultValue);
        if (IsHasValue()) {
            Load(defaultValue);
        } else {
            Save(defaultValue);
        }
    }
    T LoadFromStore(const T& defaultValue) const {
        if (!IsHasValue()) return defaultValue;
        const std::optional<std::string> plain =
            context_.dataEncryption.Decrypt(context_.store.GetString(encryptedTag_));
        std::optional<T> parsed;
        if (plain) parsed = Codec::Parse(*plain);
        if (!parsed) {
            spdlog::warn("Profile: the stored value of '{}' {}; using the default", tag_,
                         plain ? "does not parse" : "failed its integrity check");
            return defaultValue;
        }
        return *std::move(parsed);
    }
    void SaveToStore(const T& value) {
        context_.store.SetString(encryptedTag_,
                                 context_.dataEncryption.Encrypt(Codec::Format(value)));
    }
    bool IsHasValue() const { return context_.store.HasKey(encryptedTag_); }

    T data() const { return data_.Get(); }
    operator T() const { return data(); }
    const std::string& encryptedTag() const { return encryptedTag_; }
    // The plain key name (never stored in clear).
    const std::string& tag() const { return tag_; }

  private:
    std::string tag_;  // plain key name, for log lines only
    std::string encryptedTag_;
    ProfileContext context_;
    typename Codec::Storage data_;
};

using IntProfileData = BaseProfileDataType<IntCodec>;
using FloatProfileData = BaseProfileDataType<FloatCodec>;
using BoolProfileData = BaseProfileDataType<BoolCodec>;
using StringProfileData = BaseProfileDataType<StringCodec>;
using DateTimeProfileData = BaseProfileDataType<DateTimeCodec>;

}  // namespace Brindle::Sdk::PrefsHelper
