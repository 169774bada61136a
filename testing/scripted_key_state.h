// A key state for tests that answers like GetAsyncKeyState: a key set to a
// value reads that value once; the pressed-since-last-query bit is then
// cleared, so a held key reads 0x8000 afterwards and a tap reads 0.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "keys/key_polling.h"

namespace tarmaq::testing {

class ScriptedKeyState : public KeyState {
public:
    // The keys pressed since the previous look, each reading 0x8001 once.
    void Press(std::initializer_list<int> codes) {
        for (int code : codes) state_[code] = kKeyPressedState;
    }
    void Set(int code, int16_t value) { state_[code] = value; }
    void Release_All() { state_.clear(); }

    int16_t Get_Async_Key_State(int code) override {
        queried.push_back(code);
        auto it = state_.find(code);
        if (it == state_.end()) return 0;
        const int16_t value = it->second;
        it->second = static_cast<int16_t>(value & ~1);
        return value;
    }

    std::vector<int> queried;  // every code asked for, in order

private:
    std::map<int, int16_t> state_;
};

}  // namespace tarmaq::testing
