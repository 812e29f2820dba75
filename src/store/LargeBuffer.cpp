/*
 * Gets the buffer as an anonymous private mapping, which the system hands out zero-filled, and
 * keeps both the mapping and an aligned pointer into it. data_ and size_ are what callers see;
 * mapping_ and mapped_ are what munmap needs. Moves hand both pairs over and leave the source
 * empty, so only one object unmaps a mapping.
 */
#include "store/LargeBuffer.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>
#include <utility>

namespace qv {
namespace {
constexpr std::size_t kLargePage = std::size_t(2) << 20;
} // namespace

LargeBuffer::LargeBuffer(std::size_t size) : size_(size) {
    if (size == 0)
        return;
    // One large page more than asked, so the buffer can start on a large-page boundary.
    mapped_ = (size + kLargePage - 1) / kLargePage * kLargePage + kLargePage;
    mapping_ = ::mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping_ == MAP_FAILED) {
        mapping_ = nullptr;
        throw std::bad_alloc();
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapping_);
    const std::uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
    data_ = reinterpret_cast<char*>(aligned);
    // Only a hint: without large pages the buffer works the same, a little slower.
    ::madvise(data_, mapped_ - (aligned - start), MADV_HUGEPAGE);
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapping_(std::exchange(other.mapping_, nullptr)), mapped_(std::exchange(other.mapped_, 0)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapping_ = std::exchange(other.mapping_, nullptr);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

LargeBuffer::~LargeBuffer() {
    release();
}

void LargeBuffer::release() {
    if (mapping_)
        ::munmap(mapping_, mapped_);
    mapping_ = nullptr;
    data_ = nullptr;
    size_ = mapped_ = 0;
}

} // namespace qv
