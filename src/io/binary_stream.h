// Little-endian byte writer and a bounds-checked reader, for the program's own
// binary files and for the scenery file writer used by tests and the demo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tarmaq {

class ByteWriter {
public:
    std::vector<uint8_t> Bytes;

    void U8(uint8_t v) { Bytes.push_back(v); }
    void U16(uint16_t v) { Put(&v, 2); }
    void I16(int16_t v) { Put(&v, 2); }
    void I32(int32_t v) { Put(&v, 4); }
    void U32(uint32_t v) { Put(&v, 4); }
    void F32(float v) { Put(&v, 4); }
    void F64(double v) { Put(&v, 8); }
    // A 16-bit byte count followed by the bytes. A longer text is cut to the
    // 65535 bytes the count can say, so the bytes after it stay in step.
    void Text(const std::string& s) {
        const size_t n = Text_Size(s) - 2;
        U16(static_cast<uint16_t>(n));
        Bytes.insert(Bytes.end(), s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n));
    }
    // The bytes Text(s) writes.
    static size_t Text_Size(const std::string& s) { return 2 + (s.size() < 0xFFFF ? s.size() : 0xFFFF); }
    void Raw(const void* data, size_t n) {
        const auto* p = static_cast<const uint8_t*>(data);
        Bytes.insert(Bytes.end(), p, p + n);
    }
    void Zeros(size_t n) { Bytes.insert(Bytes.end(), n, 0); }
    size_t Size() const { return Bytes.size(); }
    // Overwrites 4 bytes at an earlier position (for sizes and offsets known later).
    void Patch_I32(size_t at, int32_t v) { Patch(at, &v, 4); }
    void Patch_U32(size_t at, uint32_t v) { Patch(at, &v, 4); }

private:
    // Every target of this program is little-endian; memcpy keeps the bytes as laid out.
    void Put(const void* v, size_t n) {
        const auto* p = static_cast<const uint8_t*>(v);
        Bytes.insert(Bytes.end(), p, p + n);
    }
    void Patch(size_t at, const void* v, size_t n) {
        if (at + n > Bytes.size()) Bytes.resize(at + n);
        std::memcpy(Bytes.data() + at, v, n);
    }
};

// Reads values in order; a read past the end sets Failed and yields zero, so a
// decoder can read a whole record and test once.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit ByteReader(const std::vector<uint8_t>& v) : ByteReader(v.data(), v.size()) {}

    bool Failed = false;

    size_t Position() const { return pos_; }
    const uint8_t* Data() const { return data_; }
    // Moves to a position a caller found inside the bytes.
    void Move_To(size_t pos) { pos_ = pos <= size_ ? pos : size_; }
    size_t Remaining() const { return size_ - pos_; }
    bool At_End() const { return pos_ == size_; }

    uint8_t U8() { uint8_t v = 0; Get(&v, 1); return v; }
    uint16_t U16() { uint16_t v = 0; Get(&v, 2); return v; }
    int16_t I16() { int16_t v = 0; Get(&v, 2); return v; }
    int32_t I32() { int32_t v = 0; Get(&v, 4); return v; }
    double F64() { double v = 0; Get(&v, 8); return v; }
    std::string Text() {
        std::string s;
        Text(s);
        return s;
    }
    // The same into an existing string (empty after a failed read), which
    // spares a copy per text when reading many records.
    void Text(std::string& s) {
        uint16_t n = U16();
        if (Failed || n > Remaining()) {
            Failed = true;
            s.clear();
            return;
        }
        s.assign(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
    }

    // A value of any plain type, as laid out.
    template <class V>
    void Get_Value(V& v) {
        v = V{};
        Get(&v, sizeof v);
    }
    // Steps over n bytes, or over a text, as reading them would.
    void Skip(size_t n) {
        if (Failed || n > Remaining()) { Failed = true; return; }
        pos_ += n;
    }
    void Skip_Text() { Skip(U16()); }

private:
    void Get(void* v, size_t n) {
        if (Failed || n > Remaining()) { Failed = true; return; }
        std::memcpy(v, data_ + pos_, n);
        pos_ += n;
    }
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace tarmaq
