/*
 * Translates a setting between its variant form and two adjacent columns of a row, the type number
 * and the value. bindSetting writes the pair, readSetting accepts it only when type, size and
 * range all fit, and storedForm renders the same content as text. The writers take value.index()
 * as the type number, so the order of alternatives in SettingValue is part of the file format.
 * Floats leave through floatBytes and return through bytesFloats, which must agree on byte order.
 */
#include "engine/settings/setting_encoding.h"

#include <sqlite3.h>

#include <array>
#include <bit>
#include <limits>

namespace engine {

namespace {

// Type numbers of the file format; they never change meaning.
enum StoredType : int { Text = 0, Int32 = 1, Float = 2, Int64 = 3, Bool = 4, Vector = 5, Rotation = 6 };

// Shifts out the lowest byte first, so the result is the same on any machine: 1.0f has the bits
// 0x3f800000 and gives 00 00 80 3f.
template <std::size_t N>
std::array<unsigned char, N * 4> floatBytes(const std::array<float, N>& floats) {
    std::array<unsigned char, N * 4> out{};
    for (std::size_t i = 0; i < N; ++i) {
        auto bits = std::bit_cast<std::uint32_t>(floats[i]);
        for (std::size_t b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    return out;
}

template <std::size_t N>
std::optional<std::array<float, N>> bytesFloats(sqlite3_stmt* s, int column) {
    // Checked before the value is fetched, because SQLite would otherwise convert a number or text
    // to a blob.
    if (sqlite3_column_type(s, column) != SQLITE_BLOB) return std::nullopt;
    const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(s, column));
    // Must come before p is read: an empty blob yields a null pointer, and a short one would be
    // read past its end.
    if (sqlite3_column_bytes(s, column) != static_cast<int>(N * 4)) return std::nullopt;
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        std::uint32_t bits = 0;
        for (std::size_t b = 0; b < 4; ++b) bits |= static_cast<std::uint32_t>(p[i * 4 + b]) << (8 * b);
        out[i] = std::bit_cast<float>(bits);
    }
    return out;
}

template <std::size_t N>
int bindFloats(sqlite3_stmt* s, int param, const std::array<float, N>& floats) {
    auto bytes = floatBytes(floats);
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; bytes is a local that is gone
    // before the statement runs.
    return sqlite3_bind_blob(s, param, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

// Reads all 64 bits before comparing with the inclusive bounds, so a number that is too large is
// refused, not cut down: 2147483648 read as Int32 gives nothing instead of wrapping to a negative
// value.
std::optional<std::int64_t> integer(sqlite3_stmt* s, int column, std::int64_t lo, std::int64_t hi) {
    if (sqlite3_column_type(s, column) != SQLITE_INTEGER) return std::nullopt;
    std::int64_t v = sqlite3_column_int64(s, column);
    if (v < lo || v > hi) return std::nullopt;
    return v;
}

std::string hex(const unsigned char* p, std::size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += digits[p[i] >> 4];
        out += digits[p[i] & 15];
    }
    return out;
}

template <std::size_t N>
std::string floatHex(const std::array<float, N>& floats) {
    auto bytes = floatBytes(floats);
    return hex(bytes.data(), bytes.size());
}

}  // namespace

// For example, the text "Hi" gives "0:4869", the Int32 42 gives "1:42", 1.0f gives "2:0000803f"
// and true gives "4:1".
std::string storedForm(const SettingValue& value) {
    std::string type = std::to_string(value.index()) + ":";
    switch (value.index()) {
        case Text: {
            const auto& t = std::get<std::string>(value);
            return type + hex(reinterpret_cast<const unsigned char*>(t.data()), t.size());
        }
        case Int32: return type + std::to_string(std::get<std::int32_t>(value));
        case Float: return type + floatHex<1>({std::get<float>(value)});
        case Int64: return type + std::to_string(std::get<std::int64_t>(value));
        case Bool: return type + (std::get<bool>(value) ? "1" : "0");
        case Vector: {
            auto v = std::get<Vector3>(value);
            return type + floatHex<3>({v.x, v.y, v.z});
        }
        default: {
            auto q = std::get<Quaternion>(value);
            return type + floatHex<4>({q.x, q.y, q.z, q.w});
        }
    }
}

int bindSetting(sqlite3_stmt* s, int typeParam, const SettingValue& value) {
    int type = static_cast<int>(value.index());
    // Saved rows carry these indexes, so a new type belongs at the end of SettingValue with a
    // number of its own and a case in each of the three switches. Without one, the writers'
    // default branch would ask for a Quaternion and std::get would throw.
    static_assert(std::is_same_v<std::variant_alternative_t<Rotation, SettingValue>, Quaternion>,
                  "type numbers follow the order of SettingValue");
    int rc = sqlite3_bind_int(s, typeParam, type);
    if (rc != SQLITE_OK) return rc;
    const int p = typeParam + 1;
    switch (type) {
        case Text: {
            const auto& t = std::get<std::string>(value);
            // The explicit length keeps a zero byte inside the text; readSetting takes the length
            // from SQLite for the same reason.
            return sqlite3_bind_text(s, p, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        case Int32: return sqlite3_bind_int(s, p, std::get<std::int32_t>(value));
        case Float: return bindFloats<1>(s, p, {std::get<float>(value)});
        case Int64: return sqlite3_bind_int64(s, p, std::get<std::int64_t>(value));
        case Bool: return sqlite3_bind_int(s, p, std::get<bool>(value) ? 1 : 0);
        case Vector: {
            auto v = std::get<Vector3>(value);
            return bindFloats<3>(s, p, {v.x, v.y, v.z});
        }
        default: {
            auto q = std::get<Quaternion>(value);
            return bindFloats<4>(s, p, {q.x, q.y, q.z, q.w});
        }
    }
}

// The statement must be standing on a row. Column types are compared strictly, so the text '5'
// under type Int32 is refused although SQLite could convert it.
std::optional<SettingValue> readSetting(sqlite3_stmt* s, int typeColumn) {
    if (sqlite3_column_type(s, typeColumn) != SQLITE_INTEGER) return std::nullopt;
    const int c = typeColumn + 1;
    switch (sqlite3_column_int(s, typeColumn)) {
        case Text: {
            if (sqlite3_column_type(s, c) != SQLITE_TEXT) return std::nullopt;
            // Fetched before sqlite3_column_bytes, so that the length counts the UTF-8 form
            // returned here.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, c)));
        }
        case Int32: {
            auto v = integer(s, c, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
            if (!v) return std::nullopt;
            // Names the alternative outright, so the index of the result equals the type number
            // just read and a later save writes the same type.
            return SettingValue(std::in_place_type<std::int32_t>, static_cast<std::int32_t>(*v));
        }
        case Float: {
            auto f = bytesFloats<1>(s, c);
            if (!f) return std::nullopt;
            return SettingValue(std::in_place_type<float>, (*f)[0]);
        }
        case Int64: {
            auto v = integer(s, c, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
            if (!v) return std::nullopt;
            return SettingValue(std::in_place_type<std::int64_t>, *v);
        }
        case Bool: {
            // Only the two numbers bindSetting writes are accepted; a 2 is malformed, not true.
            auto v = integer(s, c, 0, 1);
            if (!v) return std::nullopt;
            return SettingValue(std::in_place_type<bool>, *v == 1);
        }
        case Vector: {
            auto f = bytesFloats<3>(s, c);
            if (!f) return std::nullopt;
            return Vector3{(*f)[0], (*f)[1], (*f)[2]};
        }
        case Rotation: {
            auto f = bytesFloats<4>(s, c);
            if (!f) return std::nullopt;
            return Quaternion{(*f)[0], (*f)[1], (*f)[2], (*f)[3]};
        }
        default: return std::nullopt;
    }
}

}  // namespace engine
