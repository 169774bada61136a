#include "io/json_writer.h"

#include <charconv>
#include <cmath>

#include "io/text_encoding.h"

namespace tarmaq {

void JsonWriter::Separate() {
    if (after_key_) {
        after_key_ = false;
        return;
    }
    if (!first_) Out += ',';
    first_ = false;
}

void JsonWriter::Begin_Object() {
    Separate();
    Out += '{';
    first_ = true;
}

void JsonWriter::End_Object() {
    Out += '}';
    first_ = false;
}

void JsonWriter::Begin_Array() {
    Separate();
    Out += '[';
    first_ = true;
}

void JsonWriter::End_Array() {
    Out += ']';
    first_ = false;
}

void JsonWriter::Key(const char* name) {
    Separate();
    Out += '"';
    Out += name;
    Out += "\":";
    after_key_ = true;
}

void JsonWriter::Text(const std::string& cp1252) {
    Separate();
    Out += '"';
    for (char c : Windows1252_To_Utf8(cp1252)) {
        switch (c) {
        case '"': Out += "\\\""; break;
        case '\\': Out += "\\\\"; break;
        case '\n': Out += "\\n"; break;
        case '\r': Out += "\\r"; break;
        case '\t': Out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                Out += "\\u00";
                Out += hex[(c >> 4) & 0xF];
                Out += hex[c & 0xF];
            } else {
                Out += c;
            }
        }
    }
    Out += '"';
}

void JsonWriter::Number(double value) {
    Separate();
    if (!std::isfinite(value)) {  // JSON has no infinity or NaN
        Out += "null";
        return;
    }
    char buffer[32];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    Out.append(buffer, r.ptr);
}

void JsonWriter::Number(int64_t value) {
    Separate();
    char buffer[24];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    Out.append(buffer, r.ptr);
}

void JsonWriter::Boolean(bool value) {
    Separate();
    Out += value ? "true" : "false";
}

}  // namespace tarmaq
