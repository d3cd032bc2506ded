/*
 * Checks the stored-value encryption from the bottom up: hexadecimal digests, AES with Base64
 * text, and the combined form of hash, full stop and cipher text. Digests are compared with fixed
 * vectors and cipher texts with the output of the openssl command line tool, run through a shell;
 * that comparison is skipped where the tool is not installed. Other tests feed in damaged texts,
 * hashes or keys and expect an empty optional, which is how the decrypting classes report
 * unreadable input.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <stdio.h>
#include <sys/wait.h>

#include <fstream>
#include <optional>
#include <string>

#include "data/sdk/aes_encryption.h"
#include "data/sdk/data_encryption.h"
#include "data/sdk/hash_helper.h"
#include "support/scoped_temp_dir.h"

namespace {

using Brindle::Sdk::SecurityHelper::AesEncryption;
using Brindle::Sdk::SecurityHelper::DataEncryption;
using Brindle::Sdk::SecurityHelper::HashHelper;
using HashMode = DataEncryption::HASH_MODE;

// Output of a shell command that exited with status 0.
std::optional<std::string> RunCommand(const std::string& command) {
    // The shell splits and expands the command, so callers must pass words without spaces or
    // special characters. Error output is dropped to keep the test log readable; a failure still
    // shows in the exit status.
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string out;
    // Read in pieces of up to 256 bytes until fread returns 0. Appending by count keeps zero bytes
    // in the output.
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    // pclose waits for the command to end and returns a wait status, which needs the macros to
    // give the exit code. A command ended by a signal fails WIFEXITED and also gives nullopt.
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

std::string Hex(std::string_view bytes) {
    std::string hex;
    // The loop variable is unsigned because a negative char would give a negative index after the
    // shift. The high half comes first, so the character '0' (0x30) becomes "30".
    for (unsigned char c : bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0xf];
    }
    return hex;
}

std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// "name=VALUE" from openssl's -P listing.
std::string Field(const std::string& listing, const std::string& name) {
    // Takes the first place where the name occurs, so the name must not appear earlier in the
    // listing. A missing name gives an empty string, which the caller's length checks catch.
    const size_t at = listing.find(name);
    if (at == std::string::npos) return {};
    // Searching for '=' separately allows a space before it, as in "iv =". If no line feed
    // follows, find returns npos and the very large count makes substr run to the end of the text.
    const size_t start = listing.find('=', at) + 1;
    return listing.substr(start, listing.find('\n', start) - start);
}

TEST(HashHelperTest, DigestsAreLowerCaseHexOfTheUtf8Bytes) {
    struct Case {
        const char* text;
        const char* md5;
        const char* sha256;
    };
    // Published test vectors (RFC 1321, FIPS 180-2); the UTF-8 rows from md5sum and sha256sum.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e",
         "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72",
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6",
         "d7a8fbb307d7809469ca9abcb0082e4f8d5651e46d3cdb762d02d0bf37c9e592"},
        {"\xc3\xa9", "66ddcd97cfdeabb2f6fb8a999b4bc76f",
         "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c"},
        {"\xe4\xb8\x96\xe7\x95\x8c", "c086b3008aca0efa8f2ded065d6afb50",
         "33650a369521ec29f2e26c43d25967535bcb26436755f536735d1ef6e84a1ec5"},
    };
    // The rows outside ASCII are written as byte escapes, so what gets hashed does not depend on
    // the encoding of the source.
    for (const Case& c : cases) {
        EXPECT_EQ(HashHelper::HashMD5(c.text), c.md5) << c.text;
        EXPECT_EQ(HashHelper::HashSHA256(c.text), c.sha256) << c.text;
    }
}

// Key, IV and cipher text computed by the openssl command line tool at test time, so that the
// expected values come from an independent implementation.
TEST(AesEncryptionTest, MatchesTheOpensslCommandLineTool) {
    // A missing tool makes the shell exit with a non-zero status, so RunCommand gives nullopt and
    // the test is skipped, not failed.
    if (!RunCommand("openssl version")) GTEST_SKIP() << "openssl command line tool not installed";
    test_support::ScopedTempDir dir;
    struct Keys {
        const char* password;
        const char* salt;
    };
    // Each salt has eight characters, the length openssl enc uses by default; Hex turns it into
    // the 16 digits passed with -S.
    const Keys keySets[] = {{"abc", "Vx3Kp9Rb"}, {"X9z", "00000000"}, {"k2M", "saltSALT"}};
    // The lengths matter because padding is always added: the empty text becomes one block, a text
    // of 16 bytes becomes two, and the 1004 bytes of the last one fill 63 blocks.
    const std::string plains[] = {
        "",
        "0",
        "0123456789abcdef",  // exactly one block: a whole block of padding follows
        "current_rambo_id",
        "{\"coin\":1500,\"gem\":20,\"name\":\"Grüße 世界\"}",
        std::string(1000, 'x') + "tail",
    };
    for (const Keys& keys : keySets) {
        // With -P the tool prints the key and IV it derived and exits without encrypting. The key
        // derivation, PBKDF2 with SHA-1 and 100 iterations, has to agree with the one in
        // AesEncryption for the cipher texts to match.
        const std::optional<std::string> listing = RunCommand(
            std::string("openssl enc -aes-128-cbc -pbkdf2 -iter 100 -md sha1 -pass pass:") +
            keys.password + " -S " + Hex(keys.salt) + " -P");
        ASSERT_TRUE(listing.has_value());
        const std::string key = Field(*listing, "key");
        const std::string iv = Field(*listing, "iv");
        // 32 hexadecimal digits are 16 bytes, the size of an AES-128 key and of one cipher block.
        // Fatal, because with an incomplete key each comparison below would fail without saying
        // why.
        ASSERT_EQ(key.size(), 32u) << *listing;
        ASSERT_EQ(iv.size(), 32u) << *listing;

        const AesEncryption aes(keys.password, keys.salt);
        for (const std::string& plain : plains) {
            const auto input = dir.path() / "plain.bin";
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before the tool reads it. Using a file keeps quotes and braces in the
            // plain text away from the shell.
            std::ofstream(input, std::ios::binary) << plain;
            // Passing the key and IV directly means the output has no salt header, and -a -A puts
            // the Base64 on a single line, the form Encrypt returns.
            const std::optional<std::string> expected =
                RunCommand("openssl enc -aes-128-cbc -a -A -K " + key + " -iv " + iv + " -in " +
                           input.string());
            ASSERT_TRUE(expected.has_value());
            SCOPED_TRACE(std::string(keys.password) + "/" + keys.salt + ": " + plain.substr(0, 20));
            EXPECT_EQ(aes.Encrypt(plain), Trim(*expected));
            EXPECT_EQ(aes.Decrypt(Trim(*expected)), plain);
        }
    }
}

TEST(AesEncryptionTest, EqualTextsGiveEqualCipherTexts) {
    const AesEncryption a("abc", "Vx3Kp9Rb");
    const AesEncryption b("abc", "Vx3Kp9Rb");
    // Separate objects must agree because a stored entry is found by encrypting its key name
    // again; a random salt or IV for each call would make it unfindable.
    EXPECT_EQ(a.Encrypt("gun_normal_id"), b.Encrypt("gun_normal_id"));
    EXPECT_NE(a.Encrypt("gun_normal_id"),
              AesEncryption("abd", "Vx3Kp9Rb").Encrypt("gun_normal_id"));
    EXPECT_NE(a.Encrypt("gun_normal_id"),
              AesEncryption("abc", "Vx3Kp9Rc").Encrypt("gun_normal_id"));
}

std::string DecodeRaw(const std::string& base64) {
    std::string out(base64.size(), '\0');
    // Four characters count as three bytes here, with zeros standing in for '=' padding, so 44
    // characters give 33 bytes. The input must be valid Base64: an error returns -1, which the
    // cast below would turn into a huge size.
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(base64.data()),
                                  static_cast<int>(base64.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string EncodeRaw(const std::string& bytes) {
    // Room for four characters per three bytes and the closing zero that EVP_EncodeBlock writes:
    // 15 bytes need 20 + 1 and get 34. The returned length leaves out the zero, so the resize cuts
    // it off.
    std::string out(bytes.size() * 2 + 4, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

TEST(AesEncryptionTest, MalformedInputIsAbsentNotACrash) {
    const AesEncryption aes("abc", "Vx3Kp9Rb");
    const std::string valid = aes.Encrypt("0123456789abcdef");  // two blocks, 44 characters
    // 16 bytes of text and a block of padding make 32 bytes, or 11 Base64 groups of four. The cut
    // positions below rely on this length, hence the fatal check.
    ASSERT_EQ(valid.size(), 44u);
    ASSERT_EQ(aes.Decrypt(valid), "0123456789abcdef");

    // Flipping the top bit of the first block's last byte flips it in the padding byte of the
    // second block: 0x10 becomes 0x90, which no valid padding has.
    std::string bytes = DecodeRaw(valid);
    bytes[15] = static_cast<char>(bytes[15] ^ 0x80);
    const std::string badPadding = EncodeRaw(bytes);

    const std::string cases[] = {
        "",
        "====",
        valid.substr(0, 43),                            // length not a multiple of four
        valid.substr(0, 40),                            // a cut-off block
        valid.substr(0, 22) + "*" + valid.substr(23),   // not a Base64 character
        valid.substr(0, 22) + "\n" + valid.substr(23),  // white space
        valid.substr(0, 20) + "=" + valid.substr(21),   // padding inside the text
        valid.substr(0, 42) + "B=",                     // unused bits set (canonical is A=)
        EncodeRaw(std::string(15, 'x')),                // not a whole block
        badPadding,
        AesEncryption("abd", "Vx3Kp9Rb").Encrypt("0123456789abcdef"),  // another key
    };
    // The empty string belongs here too: even an empty plain text encrypts to a whole block, so no
    // valid cipher text is empty.
    for (const std::string& text : cases) {
        EXPECT_EQ(aes.Decrypt(text), std::nullopt) << "'" << text << "'";
    }
    // The 43rd character holds the last four bits of the cipher text and two unused bits. 'A'
    // leaves the unused bits at zero, so the Base64 itself is accepted, but the altered last byte
    // garbles the second block.
    EXPECT_EQ(aes.Decrypt(valid.substr(0, 42) + "A="), std::nullopt);  // canonical, bad padding
}

TEST(DataEncryptionTest, StoredFormIsHashDotCipherText) {
    DataEncryption encryption("abc", "Vx3Kp9Rb");
    const AesEncryption aes("abc", "Vx3Kp9Rb");
    const std::string plain = "{\"gem\":20}";
    // A new object hashes with MD5. The hash is taken over the plain text, so a reader can check
    // it only after decrypting.
    EXPECT_EQ(encryption.Encrypt(plain), HashHelper::HashMD5(plain) + "." + aes.Encrypt(plain));
    encryption.encryptionHashMode = HashMode::MODE_2_SHA256;
    EXPECT_EQ(encryption.Encrypt(plain), HashHelper::HashSHA256(plain) + "." + aes.Encrypt(plain));
    // Without a hash the full stop goes as well, and the bare cipher text is left.
    encryption.encryptionHashMode = HashMode::MODE_0_NO_HASH;
    EXPECT_EQ(encryption.Encrypt(plain), aes.Encrypt(plain));
}

TEST(DataEncryptionTest, EachModeReadsWhatItWrote) {
    for (HashMode mode :
         {HashMode::MODE_0_NO_HASH, HashMode::MODE_1_MD5, HashMode::MODE_2_SHA256}) {
        DataEncryption encryption("abc", "Vx3Kp9Rb");
        // Writing and reading have separate modes, so both must be set for a value to read back.
        encryption.encryptionHashMode = mode;
        encryption.decryptionHashMode = mode;
        // "a.b.c" shows that full stops in the plain text do not disturb the split: they are
        // encrypted, and Base64 text contains none.
        for (const std::string plain : {"", "1.5", "a.b.c", "Grüße", "True"}) {
            EXPECT_EQ(encryption.Decrypt(encryption.Encrypt(plain)), plain)
                << static_cast<int>(mode) << " '" << plain << "'";
        }
    }
}

TEST(DataEncryptionTest, EditedOrForeignValuesFailTheirCheck) {
    DataEncryption encryption("abc", "Vx3Kp9Rb");
    const std::string stored = encryption.Encrypt("1500");
    const size_t dot = stored.find('.');
    ASSERT_EQ(dot, 32u);
    const std::string hash = stored.substr(0, dot);
    const std::string cipher = stored.substr(dot + 1);
    std::string upperHash = hash;
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : upperHash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string otherDigit = hash;
    otherDigit[5] = otherDigit[5] == '0' ? '1' : '0';

    // Only this object writes with SHA-256; its hash has 64 digits where the MD5 reader expects
    // 32.
    DataEncryption sha("abc", "Vx3Kp9Rb");
    sha.encryptionHashMode = HashMode::MODE_2_SHA256;
    const std::string cases[] = {
        "",
        ".",
        cipher,                                                 // the hash left out
        hash + ".",                                             // the cipher text left out
        otherDigit + "." + cipher,                              // tampered hash
        upperHash + "." + cipher,                               // hashes compare exactly
        hash + "." + encryption.aesEncryption.Encrypt("9999"),  // value swapped, hash kept
        stored + ".extra",                                      // three pieces
        hash + "." + cipher.substr(0, cipher.size() - 4),       // truncated
        DataEncryption("abd", "Vx3Kp9Rb").Encrypt("1500"),      // another password
        DataEncryption("abc", "Vx3Kp9Rc").Encrypt("1500"),      // another salt
        sha.Encrypt("1500"),  // written with SHA-256, read with MD5
    };
    // Wrong piece count, failed decryption and hash mismatch all end in the same nullopt, so a
    // caller cannot tell them apart.
    for (const std::string& text : cases) {
        EXPECT_EQ(encryption.Decrypt(text), std::nullopt) << "'" << text << "'";
    }
    // Empty pieces are dropped by the split, so a doubled delimiter still reads.
    EXPECT_EQ(encryption.Decrypt(hash + ".." + cipher), "1500");
}

}  // namespace
