// The checked JSON reading shared by the pack's map files (the travel map, the chapter map): every
// problem is reported with the JSON path of the offending value and the file's name as its place,
// and reading carries on, so an author sees all the mistakes of a file at once.
//
// Header-only and internal to game/maps: each file's loader includes it in its own source.
#pragma once

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "base/Log.h"
#include "game/maps/MapGeometry.h"

namespace qm::maps::mapfile {

using Json = nlohmann::json;

// World coordinates and sizes beyond this are certainly authoring mistakes, and keeping them
// bounded keeps every length and squared distance finite in float.
inline constexpr double kMaxCoordinate = 100000;

inline const char* TypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

// JSON pointer steps (RFC 6901): "~" and "/" inside a key are written "~0" and "~1".
inline std::string Sub(const std::string& path, std::string_view key) {
    std::string out = path + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}
inline std::string Sub(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }

// Reads one file and collects its problems. Every check reports and carries on, so an author sees
// all the mistakes of a file at once.
class Reader {
public:
    Reader(const std::string& fileName, Log& log) : _file(fileName), _log(log) {}

    int Errors() const { return _errors; }

    void Error(const std::string& path, const std::string& message) {
        ++_errors;
        _log.Error(fmt::format("{}: {}", path.empty() ? "/" : path, message), _file);
    }
    void Warning(const std::string& path, const std::string& message) {
        _log.Warning(fmt::format("{}: {}", path.empty() ? "/" : path, message), _file);
    }

    // The object at `path`, or null (reported) when it is something else.
    const Json* Object(const Json& j, const std::string& path) {
        if (j.is_object()) return &j;
        Error(path, fmt::format("must be an object, not {}", TypeName(j)));
        return nullptr;
    }

    // Warns about keys an author probably misspelled; they would otherwise be silently ignored.
    void KnownKeys(const Json& obj, const std::string& path, std::initializer_list<const char*> keys) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool known = std::any_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; });
            if (!known) Warning(Sub(path, it.key()), "unknown key, ignored");
        }
    }

    const Json* Field(const Json& obj, const char* key, const std::string& path, bool required) {
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) Error(Sub(path, key), "missing");
            return nullptr;
        }
        return &*it;
    }

    bool Int(const Json& obj, const char* key, const std::string& path, int& out, int min, int max, bool required) {
        const Json* j = Field(obj, key, path, required);
        if (!j) return false;
        std::string at = Sub(path, key);
        long long v = 0;
        if (j->is_number_unsigned()) {
            auto u = j->get<unsigned long long>();
            v = u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
        } else if (j->is_number_integer()) {
            v = j->get<long long>();
        } else {
            Error(at, fmt::format("must be an integer, not {}", TypeName(*j)));
            return false;
        }
        if (v < min || v > max) {
            Error(at, max == INT_MAX ? fmt::format("must be at least {}, not {}", min, v)
                                     : fmt::format("must be from {} to {}, not {}", min, max, v));
            return false;
        }
        out = static_cast<int>(v);
        return true;
    }

    bool Number(const Json& j, const std::string& at, float& out, double min, double max) {
        if (!j.is_number()) {
            Error(at, fmt::format("must be a number, not {}", TypeName(j)));
            return false;
        }
        double v = j.get<double>();
        if (!(v >= min && v <= max)) {
            Error(at, fmt::format("must be from {} to {}, not {}", min, max, v));
            return false;
        }
        out = static_cast<float>(v);
        return true;
    }

    bool Number(const Json& obj, const char* key, const std::string& path, float& out, double min, double max, bool required) {
        const Json* j = Field(obj, key, path, required);
        return j && Number(*j, Sub(path, key), out, min, max);
    }

    bool String(const Json& obj, const char* key, const std::string& path, std::string& out, bool required) {
        const Json* j = Field(obj, key, path, required);
        if (!j) return false;
        if (!j->is_string() || j->get_ref<const std::string&>().empty()) {
            Error(Sub(path, key), j->is_string() ? "must not be empty" : fmt::format("must be a string, not {}", TypeName(*j)));
            return false;
        }
        out = j->get<std::string>();
        return true;
    }

    // [x, y] or [x, y, z]; z is 0 when left out.
    bool Position(const Json& obj, const char* key, const std::string& path, Vec3& out, bool required) {
        const Json* j = Field(obj, key, path, required);
        if (!j) return false;
        std::string at = Sub(path, key);
        if (!j->is_array() || j->size() < 2 || j->size() > 3) {
            Error(at, "must be [x, y] or [x, y, z]");
            return false;
        }
        float c[3] = {0, 0, 0};
        bool ok = true;
        for (std::size_t i = 0; i < j->size(); ++i) ok = Number((*j)[i], Sub(at, i), c[i], -kMaxCoordinate, kMaxCoordinate) && ok;
        if (ok) out = {c[0], c[1], c[2]};
        return ok;
    }

    // A node id, resolved against the node list; -1 when missing or unknown (reported).
    int NodeRef(const Json& j, const std::string& at, const std::unordered_map<std::string, int>& ids) {
        if (!j.is_string()) {
            Error(at, fmt::format("must be a node id (a string), not {}", TypeName(j)));
            return -1;
        }
        auto it = ids.find(j.get<std::string>());
        if (it == ids.end()) {
            Error(at, fmt::format("unknown node id '{}'", j.get<std::string>()));
            return -1;
        }
        return it->second;
    }

    int NodeRef(const Json& obj, const char* key, const std::string& path, const std::unordered_map<std::string, int>& ids, bool required) {
        const Json* j = Field(obj, key, path, required);
        return j ? NodeRef(*j, Sub(path, key), ids) : -1;
    }

    // The array under `key`; null when missing (reported when required) or not an array.
    const Json* Array(const Json& obj, const char* key, const std::string& path, bool required) {
        const Json* j = Field(obj, key, path, required);
        if (j && !j->is_array()) {
            Error(Sub(path, key), fmt::format("must be an array, not {}", TypeName(*j)));
            return nullptr;
        }
        return j;
    }

private:
    std::string _file;
    Log& _log;
    int _errors = 0;
};

// The file's JSON, or nothing after a message naming the row and column of a syntax error;
// `what` names the map in the message ("the travel map").
inline std::optional<Json> ParseJson(std::string_view text, const std::string& fileName, const char* what, Log& log) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        int row = 1, col = 1;
        for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n')
                row++, col = 1;
            else
                ++col;
        }
        log.Error(fmt::format("invalid JSON: {}; {} is not used", e.what(), what), fileName, row, col);
    } catch (const Json::exception& e) {
        // Not only syntax: a number too large for a double ("1e999") is thrown as out_of_range.
        log.Error(fmt::format("invalid JSON: {}; {} is not used", e.what(), what), fileName);
    }
    return std::nullopt;
}

}  // namespace qm::maps::mapfile
