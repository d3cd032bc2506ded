/*
 * Checks the typed profile values one at a time, below the level of the whole profile. Each takes
 * its plain key name, a default and a shared context of encryption and store; when the last
 * constructor argument is true it loads the stored text at once, or stores its default if there is
 * none. The tests set values, inspect or replace the text stored under encryptedTag(), and read
 * again, which covers the text form of each kind, the fallback for unreadable entries and
 * independence from the locale. The last test searches the bytes of an ObscuredValue for the plain
 * number.
 */
#include "data/sdk/profile_data.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <locale>

#include "support/scoped_temp_dir.h"

namespace {

using namespace Brindle::Sdk::PrefsHelper;
using std::chrono::local_days;
using std::chrono::year;
using HashMode = DataEncryption::HASH_MODE;

class ProfileDataTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(store.Open(dir.path()).ok); }

    // The plain text stored for a value, as the profile's own encryption reads it back.
    template <typename Value>
    std::optional<std::string> StoredText(const Value& value) const {
        return encryption.Decrypt(store.GetString(value.encryptedTag()));
    }

    test_support::ScopedTempDir dir;
    engine::PrefsStore store;
    DataEncryption encryption{"abc", "Vx3Kp9Rb"};
    // Initialised from the two members above, so it has to stay below them: members are built in
    // the order of their declaration.
    ProfileContext context{encryption, store};
};

TEST_F(ProfileDataTest, EachKindStoresItsTextUnderTheEncryptedKeyName) {
    // 2024 is a leap year, so 29 February exists, and the single-digit minute and second show the
    // zero padding in the stored 23:05:09.
    const DateTime when = local_days{year{2024} / 2 / 29} + std::chrono::hours{23} +
                          std::chrono::minutes{5} + std::chrono::seconds{9};
    IntProfileData number("gun_special_id", -1, context, true);
    FloatProfileData volume("sound_volume", 0.3f, context, true);
    BoolProfileData flag("is_pass_first_week", true, context, true);
    StringProfileData text("player_profile", "{\"rank\":2}", context, true);
    DateTimeProfileData date("date_get_gift", when, context, true);

    EXPECT_EQ(StoredText(number), "-1");
    EXPECT_EQ(StoredText(volume), "0.3");
    EXPECT_EQ(StoredText(flag), "True");
    EXPECT_EQ(StoredText(text), "{\"rank\":2}");
    EXPECT_EQ(StoredText(date), "2024-02-29T23:05:09");

    // The key is the stored form of the plain name: hash, full stop, cipher text.
    EXPECT_EQ(number.encryptedTag(), encryption.Encrypt("gun_special_id"));
    EXPECT_FALSE(store.HasKey("gun_special_id"));
    EXPECT_EQ(store.GetString(number.encryptedTag()).find('.'), 32u);
}

TEST_F(ProfileDataTest, InitDataLoadsAStoredValueAndStoresAMissingDefault) {
    {
        // The inner scope ends this object before the next one is built, so the 503 can only come
        // from the store. No save is needed in between, as the store serves its entries from
        // memory.
        IntProfileData first("grenade_id", 500, context, true);
        EXPECT_EQ(first, 500);
        first.Set(503);
    }
    IntProfileData again("grenade_id", 500, context, true);
    EXPECT_EQ(again, 503);

    IntProfileData notInitialised("melee_weapon_id", 600, context, false);
    EXPECT_FALSE(notInitialised.IsHasValue());
    EXPECT_EQ(notInitialised, 600);
}

TEST_F(ProfileDataTest, SettingTheValueInMemoryWritesNothing) {
    FloatProfileData volume("music_volume", 1.0f, context, true);
    // The constructor has just stored the default, so the store must be saved first for the checks
    // below to start with nothing unsaved.
    ASSERT_TRUE(store.Save());
    volume.Set(1.0f);
    EXPECT_FALSE(store.HasUnsavedChanges());
    volume.Set(0.25f);
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    // The comparison is with the value set last and not with the default: 0.25 is already in
    // memory, so nothing is written.
    volume.Set(0.25f);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(volume, 0.25f);
}

TEST_F(ProfileDataTest, UnreadableStoredValuesGiveTheDefault) {
    IntProfileData number("count_play_tournament", 0, context, true);
    BoolProfileData flag("is_no_longer_rate", false, context, true);
    StringProfileData text("player_gun_data", "", context, true);
    DateTimeProfileData date("data_last_login", local_days{year{1991} / 11 / 9}, context, true);
    number.Set(7);
    flag.Set(true);
    text.Set("{\"guns\":[1,2]}");

    // Hash part edited (the cipher text intact), a value that decrypts but does not parse,
    // a value that is not encrypted at all, and a value of the wrong store type.
    std::string edited = store.GetString(number.encryptedTag());
    edited[0] = edited[0] == 'a' ? 'b' : 'a';
    store.SetString(number.encryptedTag(), edited);
    store.SetString(flag.encryptedTag(), encryption.Encrypt("yes"));
    // Contains no full stop, so it cannot be split into a hash and a cipher text.
    store.SetString(text.encryptedTag(), "{\"guns\":[1,2,3,4,5]}");
    store.SetInt(date.encryptedTag(), 20240101);

    // Each fallback differs from what the object holds, so a stale value from memory would be
    // noticed: number holds 7, for example, while the fallback is -5.
    EXPECT_EQ(number.LoadFromStore(-5), -5);
    EXPECT_EQ(flag.LoadFromStore(false), false);
    EXPECT_EQ(text.LoadFromStore(""), "");
    const DateTime fallback = local_days{year{2000} / 1 / 1};
    EXPECT_EQ(date.LoadFromStore(fallback), fallback);

    // Text forms that do not parse as their kind.
    for (const char* bad : {"", "12a", " 12", "1e3", "2147483648", "0x10"}) {
        // These texts are properly encrypted, so only the parsing can reject them. 2147483648 is
        // one more than the largest int32_t.
        store.SetString(number.encryptedTag(), encryption.Encrypt(bad));
        EXPECT_EQ(number.LoadFromStore(-5), -5) << bad;
    }
    for (const char* bad : {"1991-11-09 00:00:00", "1991-02-29T00:00:00", "1991-11-09T24:00:00",
                            "1991-11-9T00:00:00", "11/9/1991 12:00:00 AM"}) {
        // Form and calendar both count: 1991 was not a leap year, hour 24 is out of range, the day
        // needs two digits, and a space does not stand in for the T.
        store.SetString(date.encryptedTag(), encryption.Encrypt(bad));
        EXPECT_EQ(date.LoadFromStore(fallback), fallback) << bad;
    }
    store.SetString(flag.encryptedTag(), encryption.Encrypt("TRUE"));
    EXPECT_EQ(flag.LoadFromStore(false), true);  // boolean texts compare without case
}

// A comma as the decimal separator must neither change the stored text nor its reading.
TEST_F(ProfileDataTest, FloatTextIgnoresTheLocale) {
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The global locale belongs to the whole process, so the old one is kept for restoring.
    // std::locale takes ownership of the facet and deletes it, so the bare new does not leak.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new CommaPoint));
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previousC = std::setlocale(LC_NUMERIC, nullptr);
    // C functions such as strtof follow this setting and not the facet installed above. If the
    // locale is not installed, the call returns null and changes nothing, and the test then covers
    // the C++ side only.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // when installed

    FloatProfileData volume("sound_volume", 1.0f, context, true);
    volume.Set(0.5f);
    FloatProfileData reread("sound_volume", 1.0f, context, true);

    std::setlocale(LC_NUMERIC, previousC.c_str());
    std::locale::global(previous);
    EXPECT_EQ(StoredText(volume), "0.5");
    EXPECT_EQ(reread, 0.5f);
}

TEST(ObscuredValueTest, MemoryDoesNotHoldThePlainValue) {
    const int32_t secret = 123456789;
    ObscuredValue<int32_t> value(secret);
    ObscuredValue<float> money(2500.0f);
    for (int i = 0; i < 100; ++i) {
        value.Set(secret);
        money.Set(2500.0f);
        ASSERT_EQ(value.Get(), secret);
        ASSERT_EQ(money.Get(), 2500.0f);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        // std::search returns the end of the range when the four bytes of the number occur at no
        // offset in the object.
        EXPECT_EQ(std::search(bytes, bytes + sizeof value,
                              reinterpret_cast<const unsigned char*>(&secret),
                              reinterpret_cast<const unsigned char*>(&secret) + sizeof secret),
                  bytes + sizeof value);
    }
}

}  // namespace
