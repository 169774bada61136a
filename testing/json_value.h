// A small JSON reader for tests: parses a document into a tree, so tests check
// what tarmaq-cli and the JSON writer print by structure, not by string.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarmaq::testing {

struct JsonValue {
    enum class Type { Null, Boolean, Number, Text, Array, Object } Kind = Type::Null;
    bool Bool = false;
    double Num = 0;
    std::string Str;  // UTF-8, escapes resolved
    std::vector<JsonValue> Items;
    std::map<std::string, JsonValue> Members;

    const JsonValue& operator[](const std::string& key) const;
    const JsonValue& operator[](size_t index) const;
    bool Has(const std::string& key) const { return Members.count(key) > 0; }
};

// Nullopt when the text is not one well-formed JSON document.
std::optional<JsonValue> Parse_Json(const std::string& text);

}  // namespace tarmaq::testing
