/*
 * Turns packets, game information and join requests into bytes and back, and lets a machine prove
 * the game password without sending it. The server's nonce travels in `GameInfo`;
 * `JoinGameRequest::Serialize` answers with an HMAC-SHA256 of that nonce keyed by the password,
 * and `JoinPasswordMatches` computes the same digest from the server's password and compares. The
 * nonce must therefore be the same one on both sides. Both `Parse` methods fill a local object and
 * copy it out only at the end, so a rejected message leaves the caller's object untouched.
 */
#include "engine/network/network_types.h"

#include <cstddef>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include "engine/archive/value_bytes.h"

namespace Zorv {

std::vector<uint8_t> BuildPacket(uint32_t packetId, const uint8_t* payload, int payloadSize) {
    // A negative size or a null payload yields a packet of the header alone.
    if (payloadSize < 0 || (payloadSize > 0 && payload == nullptr)) payloadSize = 0;
    std::vector<uint8_t> packet(static_cast<std::size_t>(payloadSize) + kPacketHeaderSize);
    ArchiveBytes::Store32(packet.data(), packetId);
    // The stored size counts the header too: a payload of 5 bytes stores `kPacketHeaderSize` + 5.
    ArchiveBytes::Store32(packet.data() + 4, static_cast<uint32_t>(payloadSize + kPacketHeaderSize));
    for (int i = 0; i < payloadSize; ++i) packet[static_cast<std::size_t>(i) + kPacketHeaderSize] = payload[i];
    return packet;
}

bool ParsePacket(const uint8_t* data, int size, uint32_t& packetId, const uint8_t*& payload, int& payloadSize) {
    if (data == nullptr || size < kPacketHeaderSize) return false;
    const uint32_t total = ArchiveBytes::Load32(data + 4);
    // The block must hold exactly one packet; a short block and one with extra bytes both fail.
    if (total != static_cast<uint32_t>(size)) return false;
    packetId = ArchiveBytes::Load32(data);
    // Points into the caller's block, so the payload is valid only as long as that block is.
    payload = data + kPacketHeaderSize;
    payloadSize = size - kPacketHeaderSize;
    return true;
}

namespace {

// Writes the count of UTF-16 units, not bytes, then each unit low byte first: u"Hi" gives the
// count 2 and the bytes 48 00 69 00.
void PutText(std::vector<uint8_t>& out, const std::u16string& text) {
    uint8_t word[4];
    ArchiveBytes::Store32(word, static_cast<uint32_t>(text.size()));
    out.insert(out.end(), word, word + 4);
    for (char16_t c : text) {
        out.push_back(static_cast<uint8_t>(c & 0xFF));
        out.push_back(static_cast<uint8_t>(c >> 8));
    }
}

void PutInt(std::vector<uint8_t>& out, int32_t value) {
    uint8_t word[4];
    ArchiveBytes::Store32(word, static_cast<uint32_t>(value));
    out.insert(out.end(), word, word + 4);
}

// Reads a counted text; false when the count is beyond the limit or the bytes left.
bool TakeText(const uint8_t* data, int size, int& at, int maxLength, std::u16string& out) {
    if (size - at < 4) return false;
    const uint32_t length = ArchiveBytes::Load32(data + at);
    at += 4;
    // The limit is tested first because doubling could wrap: a count of 0x80000000 doubled is 0 in
    // 32 bits and would pass the second test alone. With 6 bytes left, a count of 3 fits and 4
    // fails.
    if (length > static_cast<uint32_t>(maxLength) || length * 2u > static_cast<uint32_t>(size - at)) return false;
    out.resize(length);
    for (uint32_t i = 0; i < length; ++i) {
        out[i] = static_cast<char16_t>(data[at] | (data[at + 1] << 8));
        at += 2;
    }
    return true;
}

}  // namespace

bool MakeJoinNonce(JoinNonce& nonce) {
    nonce.fill(0);
    // False when the random generator fails; the nonce must not be used then.
    return RAND_bytes(nonce.data(), kJoinNonceSize) == 1;
}

PasswordDigest ComputePasswordDigest(const std::u16string& password, const JoinNonce& nonce) {
    std::vector<uint8_t> key;
    // Reserving the full size keeps the vector from growing, which would leave partial copies of
    // the password in freed memory that the wipe below doesn't reach.
    key.reserve(password.size() * 2);
    for (char16_t c : password) {
        key.push_back(static_cast<uint8_t>(c & 0xFF));
        key.push_back(static_cast<uint8_t>(c >> 8));
    }
    PasswordDigest digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.empty() ? nullptr : key.data(), static_cast<int>(key.size()), nonce.data(), nonce.size(),
         digest.data(), &length);
    // Written through a volatile pointer, since the compiler could otherwise drop writes to a
    // buffer that is about to be freed.
    volatile uint8_t* wipe = key.data();
    for (size_t i = 0; i < key.size(); ++i) wipe[i] = 0;
    return digest;
}

bool PasswordDigestsMatch(const PasswordDigest& a, const PasswordDigest& b) {
    // Takes the same time wherever the first difference lies, which an ordinary `memcmp` doesn't
    // promise.
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool JoinPasswordMatches(const std::u16string& serverPassword, const JoinNonce& nonce, const JoinGameRequest& request) {
    // A game without a password admits every request, whether or not it carries a digest.
    if (serverPassword.empty()) return true;
    const PasswordDigest expected = ComputePasswordDigest(serverPassword, nonce);
    const bool same = PasswordDigestsMatch(expected, request.digest);
    // The comparison has already run by now, so a request without a digest is refused only after
    // the same work.
    return request.hasDigest && same;
}

void GameInfo::AppendTo(std::vector<uint8_t>& out) const {
    PutInt(out, isPasswordNeeded ? 1 : 0);
    out.insert(out.end(), nonce.begin(), nonce.end());
    // Cut to the limit that `Parse` enforces; a longer name would make the receiver reject the
    // whole message.
    PutText(out, gameName.size() > static_cast<size_t>(kMaxGameNameLength) ? gameName.substr(0, kMaxGameNameLength)
                                                                             : gameName);
}

bool GameInfo::Parse(const uint8_t* data, int size, GameInfo& out) {
    if (data == nullptr || size < 4 + kJoinNonceSize) return false;
    GameInfo read;
    const uint32_t flags = ArchiveBytes::Load32(data);
    // Only the lowest bit may be set: 0 and 1 pass, 2 and 3 are refused.
    if ((flags & ~1u) != 0) return false;
    read.isPasswordNeeded = flags != 0;
    for (int i = 0; i < kJoinNonceSize; ++i) read.nonce[static_cast<size_t>(i)] = data[4 + i];
    int at = 4 + kJoinNonceSize;
    // The name must end exactly at the end of the data, so trailing bytes fail as well.
    if (!TakeText(data, size, at, kMaxGameNameLength, read.gameName) || at != size) return false;
    out = read;
    return true;
}

std::vector<uint8_t> JoinGameRequest::Serialize(const JoinNonce& nonce) const {
    std::vector<uint8_t> out;
    PutText(out, name.size() > static_cast<size_t>(kMaxNameLength) ? name.substr(0, kMaxNameLength) : name);
    if (password.empty()) {
        // A digest length of 0 stands for no password given; `Parse` turns it into a false
        // `hasDigest`.
        PutInt(out, 0);
    } else {
        const std::u16string key =
            password.size() > static_cast<size_t>(kMaxPasswordLength) ? password.substr(0, kMaxPasswordLength) : password;
        const PasswordDigest sent = ComputePasswordDigest(key, nonce);
        PutInt(out, kPasswordDigestSize);
        out.insert(out.end(), sent.begin(), sent.end());
    }
    out.push_back(flag ? 1 : 0);
    PutInt(out, themeIndex);
    PutInt(out, pictureIndex);
    PutInt(out, colorIndex);
    return out;
}

bool JoinGameRequest::Parse(const uint8_t* data, int size, JoinGameRequest& out) {
    if (data == nullptr || size < 0) return false;
    JoinGameRequest read;
    int at = 0;
    if (!TakeText(data, size, at, kMaxNameLength, read.name)) return false;
    if (size - at < 4) return false;
    const uint32_t digestLength = ArchiveBytes::Load32(data + at);
    at += 4;
    // Either no digest or a whole one; no other length is accepted, which also keeps the copy
    // below within the digest array.
    if (digestLength != 0 && digestLength != static_cast<uint32_t>(kPasswordDigestSize)) return false;
    if (static_cast<uint32_t>(size - at) < digestLength) return false;
    read.hasDigest = digestLength != 0;
    for (uint32_t i = 0; i < digestLength; ++i) read.digest[i] = data[at + static_cast<int>(i)];
    at += static_cast<int>(digestLength);
    // The fixed tail is one flag byte and three 4-byte integers, 1 + 3 * 4 = 13, read at offsets
    // 0, 1, 5 and 9.
    if (size - at != 13) return false;
    read.flag = data[at] != 0;
    read.themeIndex = static_cast<int32_t>(ArchiveBytes::Load32(data + at + 1));
    read.pictureIndex = static_cast<int32_t>(ArchiveBytes::Load32(data + at + 5));
    read.colorIndex = static_cast<int32_t>(ArchiveBytes::Load32(data + at + 9));
    out = read;
    return true;
}

void JoinGameRequest::WipePassword() {
    volatile char16_t* p = password.data();
    // Overwritten before `clear`, which resets the length but needn't erase the characters.
    for (size_t i = 0; i < password.size(); ++i) p[i] = 0;
    password.clear();
}

}  // namespace Zorv
