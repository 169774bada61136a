#include "testing/json_value.h"

#include <cstdlib>
#include <stdexcept>

namespace tarmaq::testing {

namespace {

const JsonValue& Null_Value() {
    static const JsonValue null;
    return null;
}

class Parser {
public:
    explicit Parser(const std::string& t) : t_(t) {}

    JsonValue Document() {
        JsonValue v = Value();
        Space();
        if (i_ != t_.size()) Fail();
        return v;
    }

private:
    [[noreturn]] void Fail() { throw std::runtime_error("bad json"); }
    void Space() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }
    bool Take(char c) {
        Space();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Take(c)) Fail();
    }
    bool Word(const char* w) {
        size_t n = std::char_traits<char>::length(w);
        if (t_.compare(i_, n, w) == 0) {
            i_ += n;
            return true;
        }
        return false;
    }

    JsonValue Value() {
        Space();
        if (i_ >= t_.size()) Fail();
        JsonValue v;
        char c = t_[i_];
        if (c == '{') {
            ++i_;
            v.Kind = JsonValue::Type::Object;
            if (Take('}')) return v;
            do {
                Space();
                std::string key = String();
                Expect(':');
                v.Members[key] = Value();
            } while (Take(','));
            Expect('}');
        } else if (c == '[') {
            ++i_;
            v.Kind = JsonValue::Type::Array;
            if (Take(']')) return v;
            do v.Items.push_back(Value());
            while (Take(','));
            Expect(']');
        } else if (c == '"') {
            v.Kind = JsonValue::Type::Text;
            v.Str = String();
        } else if (Word("true")) {
            v.Kind = JsonValue::Type::Boolean;
            v.Bool = true;
        } else if (Word("false")) {
            v.Kind = JsonValue::Type::Boolean;
        } else if (Word("null")) {
        } else {
            const char* start = t_.c_str() + i_;
            char* end = nullptr;
            v.Num = std::strtod(start, &end);
            if (end == start) Fail();
            v.Kind = JsonValue::Type::Number;
            i_ += static_cast<size_t>(end - start);
        }
        return v;
    }

    std::string String() {
        if (i_ >= t_.size() || t_[i_] != '"') Fail();
        ++i_;
        std::string s;
        while (true) {
            if (i_ >= t_.size()) Fail();
            char c = t_[i_++];
            if (c == '"') return s;
            if (static_cast<unsigned char>(c) < 0x20) Fail();
            if (c != '\\') {
                s += c;
                continue;
            }
            if (i_ >= t_.size()) Fail();
            char e = t_[i_++];
            switch (e) {
            case '"': s += '"'; break;
            case '\\': s += '\\'; break;
            case '/': s += '/'; break;
            case 'n': s += '\n'; break;
            case 'r': s += '\r'; break;
            case 't': s += '\t'; break;
            case 'b': s += '\b'; break;
            case 'f': s += '\f'; break;
            case 'u': {
                if (i_ + 4 > t_.size()) Fail();
                unsigned code = static_cast<unsigned>(std::stoul(t_.substr(i_, 4), nullptr, 16));
                i_ += 4;
                if (code < 0x80) s += static_cast<char>(code);
                else if (code < 0x800) {
                    s += static_cast<char>(0xC0 | (code >> 6));
                    s += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    s += static_cast<char>(0xE0 | (code >> 12));
                    s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    s += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default: Fail();
            }
        }
    }

    const std::string& t_;
    size_t i_ = 0;
};

}  // namespace

const JsonValue& JsonValue::operator[](const std::string& key) const {
    auto it = Members.find(key);
    return it == Members.end() ? Null_Value() : it->second;
}

const JsonValue& JsonValue::operator[](size_t index) const {
    return index < Items.size() ? Items[index] : Null_Value();
}

std::optional<JsonValue> Parse_Json(const std::string& text) {
    try {
        return Parser(text).Document();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace tarmaq::testing
