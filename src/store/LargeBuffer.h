#pragma once

#include <cstddef>

namespace qv {

// A zero-filled byte buffer for a whole large file, taken straight from the
// system and asked for in 2 MB pages where the system offers them: filling
// an 18 MB buffer then costs a handful of page faults instead of thousands.
class LargeBuffer {
public:
    LargeBuffer() = default;
    // `size` bytes, all zero; throws std::bad_alloc when the memory is not there.
    explicit LargeBuffer(std::size_t size);
    LargeBuffer(LargeBuffer&& other) noexcept;
    LargeBuffer& operator=(LargeBuffer&& other) noexcept;
    LargeBuffer(const LargeBuffer&) = delete;
    LargeBuffer& operator=(const LargeBuffer&) = delete;
    ~LargeBuffer();

    char* data() { return data_; }
    const char* data() const { return data_; }
    std::size_t size() const { return size_; }

private:
    void release();

    char* data_ = nullptr;
    std::size_t size_ = 0;
    void* mapping_ = nullptr;
    std::size_t mapped_ = 0;
};

} // namespace qv
