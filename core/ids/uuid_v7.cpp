/*
 * Generates time-ordered UUID texts and checks the textual shape of given ones. Timestamp, counter
 * and random tail are settled together under one lock, then packed into 16 bytes and formatted
 * outside it from local copies.
 */
#include "core/ids/uuid_v7.h"

#include <array>
#include <cctype>

namespace corvane {

namespace {

constexpr std::uint32_t kCounterMax = 0xFFF;

std::string toText(const std::array<std::uint8_t, 16>& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, the ones `isUuidText`
        // expects.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace

UuidV7Generator::UuidV7Generator(std::shared_ptr<const Clock> clock, std::uint64_t seed)
    : _clock(std::move(clock)), _random(seed) {}

std::string UuidV7Generator::next() {
    // Read before the lock, so another thread may already have stored a later millisecond; the
    // else branch below covers that too.
    std::int64_t milliseconds = time::toEpochMilliseconds(_clock->now());
    std::uint64_t tail = 0;
    std::uint32_t counter = 0;
    {
        std::lock_guard lock(_mutex);
        if (milliseconds > _lastMilliseconds) {
            // A fresh millisecond starts the counter at a random point in its lower half, leaving
            // room to count up.
            _counter = static_cast<std::uint32_t>(_random() & (kCounterMax >> 1));
        } else {
            // Staying on the last used millisecond keeps the order when the clock repeats or steps
            // back; only a full counter moves it forward.
            milliseconds = _lastMilliseconds;
            if (_counter == kCounterMax) {
                ++milliseconds;
                _counter = static_cast<std::uint32_t>(_random() & (kCounterMax >> 1));
            } else {
                ++_counter;
            }
        }
        _lastMilliseconds = milliseconds;
        counter = _counter;
        tail = _random();
    }
    const auto timestamp = static_cast<std::uint64_t>(milliseconds) & 0xFFFF'FFFF'FFFFULL;
    std::array<std::uint8_t, 16> bytes{};
    for (int i = 0; i < 6; ++i) {
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(timestamp >> (40 - 8 * i));
    }
    // The version nibble 7 shares this byte with the counter's top four bits: counter 0xABC gives
    // bytes 0x7A and 0xBC.
    bytes[6] = static_cast<std::uint8_t>(0x70 | ((counter >> 8) & 0x0F));
    bytes[7] = static_cast<std::uint8_t>(counter & 0xFF);
    for (int i = 0; i < 8; ++i) {
        bytes[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(tail >> (56 - 8 * i));
    }
    // Overwrites the tail's top two bits with the variant 10, leaving 62 random bits.
    bytes[8] = static_cast<std::uint8_t>(0x80 | (bytes[8] & 0x3F));
    return toText(bytes);
}

UuidV7Generator& UuidV7Generator::shared() {
    static UuidV7Generator generator;
    return generator;
}

std::string newUuidV7() {
    return UuidV7Generator::shared().next();
}

bool isUuidText(std::string_view text) {
    if (text.size() != 36) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because isxdigit is undefined for negative char values. Version and
        // variant digits are not checked.
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace corvane
