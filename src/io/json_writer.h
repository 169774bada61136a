// A small JSON writer: objects, arrays, texts (Windows-1252 bytes converted to
// UTF-8) and numbers in their shortest round-trip form.
#pragma once

#include <cstdint>
#include <string>

namespace tarmaq {

class JsonWriter {
public:
    std::string Out;

    void Begin_Object();
    void End_Object();
    void Begin_Array();
    void End_Array();
    // The name of the next member of the current object.
    void Key(const char* name);
    void Text(const std::string& cp1252);
    void Number(double value);
    void Number(int64_t value);
    void Boolean(bool value);

private:
    void Separate();
    bool first_ = true;
    bool after_key_ = false;
};

}  // namespace tarmaq
