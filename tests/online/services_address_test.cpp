#include "online/services_address.h"

#include <gtest/gtest.h>

#include "engine/storage/prefs_store.h"
#include "support/scoped_temp_dir.h"

using online::ServicesAddress;

namespace {

TEST(ServicesAddressTest, OnlyPlainWebAddressesOfAHostAreAccepted) {
    for (const char* good :
         {"http://127.0.0.1:7350", "https://play.example.org", "https://play.example.org/brindle/",
          "http://[::1]:7350", "http://localhost"})
        EXPECT_FALSE(ServicesAddress::Problem(good)) << good;
    for (const char* bad :
         {"", "127.0.0.1:7350", "ftp://host", "file:///tmp/x", "http://", "http://:7350",
          "http://host:0", "http://host:65536", "http://host:port", "http://host:", "http://a b",
          "http://host/?q=1", "http://host/#top", "http://user:pass@host", "http://host\n"})
        EXPECT_TRUE(ServicesAddress::Problem(bad)) << bad;
}

TEST(ServicesAddressTest, TheCommandLineSetsTheStoredAddressWhichLaterRunsUse) {
    test_support::ScopedTempDir dir;
    {
        engine::PrefsStore store;
        store.Open(dir.path());
        EXPECT_EQ(ServicesAddress::Resolve(&store, ""), ServicesAddress::kDefault);
        EXPECT_EQ(ServicesAddress::Resolve(&store, "https://play.example.org"),
                  "https://play.example.org");
    }
    engine::PrefsStore again;
    again.Open(dir.path());
    EXPECT_EQ(ServicesAddress::Resolve(&again, ""), "https://play.example.org") << "kept on disk";
    again.SetString(ServicesAddress::kPrefsKey, "not an address");
    EXPECT_EQ(ServicesAddress::Resolve(&again, ""), ServicesAddress::kDefault);
    EXPECT_EQ(ServicesAddress::Resolve(nullptr, ""), ServicesAddress::kDefault);
}

}  // namespace
