/*
 * Creates, reads and replaces two 32-byte secrets, each stored as one line of hex text in the data
 * folder. Loading makes a missing file first and then parses it back from disk, so a fresh key and
 * an old one take the same path. Rotation works on the files alone: a ServiceKeys object already
 * in memory keeps its old values until the keys are loaded again.
 */
#include "core/service_keys.h"

#include <sodium.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace services {

namespace {

constexpr const char* kTicketKeyFile = "ticket.key";
constexpr const char* kLogKeyFile = "log.key";
constexpr std::size_t kKeyBytes = 32;

void WriteNewKey(const std::filesystem::path& file) {
    unsigned char bytes[kKeyBytes];
    randombytes_buf(bytes, sizeof bytes);
    char hex[kKeyBytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    // The key goes to a side file that is renamed last, so a failed write leaves an existing key
    // as it was.
    const auto temporary = file.string() + ".new";
    {
        // Created readable by the owner only, before any byte of the key is written.
        const mode_t previous = umask(077);
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The umask belongs to the whole process, so it is put back as soon as the file exists.
        umask(previous);
        out << hex << '\n';
        if (!out.flush()) throw std::runtime_error("cannot write key file " + temporary);
    }
    // The umask does not change the mode of a ".new" file left by an earlier failed run, so the
    // mode is set here as well.
    std::filesystem::permissions(
        temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::rename(temporary, file);
}

std::string ReadKey(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) WriteNewKey(file);
    std::ifstream in(file, std::ios::binary);
    std::string hex;
    in >> hex;
    std::string bytes(kKeyBytes, '\0');
    size_t length = 0;
    if (hex.size() != kKeyBytes * 2 ||
        sodium_hex2bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), hex.data(),
                       hex.size(), nullptr, &length, nullptr) != 0 ||
        length != kKeyBytes)
        throw std::runtime_error("key file " + file.string() +
                                 " is damaged; remove it to make a new one");
    return bytes;
}

}  // namespace

ServiceKeys ServiceKeys::LoadOrCreate(const std::filesystem::path& dataDir) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    std::filesystem::create_directories(dataDir);
    ServiceKeys keys;
    keys.ticketKeys_.push_back(ReadKey(dataDir / kTicketKeyFile));
    const auto previous = dataDir / (std::string(kTicketKeyFile) + ".previous");
    // Checked first because ReadKey would otherwise make a previous key that never signed
    // anything.
    if (std::filesystem::exists(previous)) keys.ticketKeys_.push_back(ReadKey(previous));
    keys.logKey_ = ReadKey(dataDir / kLogKeyFile);
    return keys;
}

void ServiceKeys::Rotate(const std::filesystem::path& dataDir) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    std::filesystem::create_directories(dataDir);
    const auto ticket = dataDir / kTicketKeyFile;
    // The rename replaces an older previous key, so tickets survive one rotation but not two.
    if (std::filesystem::exists(ticket))
        std::filesystem::rename(ticket, dataDir / (std::string(kTicketKeyFile) + ".previous"));
    WriteNewKey(ticket);
    WriteNewKey(dataDir / kLogKeyFile);
}

std::string ServiceKeys::HashUser(std::int64_t userId) const {
    const std::string id = std::to_string(userId);
    unsigned char digest[8];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(id.data()),
                       id.size(), reinterpret_cast<const unsigned char*>(logKey_.data()),
                       logKey_.size());
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

}  // namespace services
