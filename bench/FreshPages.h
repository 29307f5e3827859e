#pragma once
// Pages of memory the process has never touched: the allocator would otherwise hand
// the previous iteration's buffers back, warm, while the store expands into new ones.

#include <zlib.h>

#include <sys/mman.h>

#include <cstddef>
#include <new>

class FreshPages {
public:
    explicit FreshPages(std::size_t size)
        : size_(size), data_(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))
    {
        if (data_ == MAP_FAILED) {
            throw std::bad_alloc();
        }
    }
    FreshPages(const FreshPages&) = delete;
    FreshPages& operator=(const FreshPages&) = delete;
    ~FreshPages() { munmap(data_, size_); }
    Bytef* Data() const { return static_cast<Bytef*>(data_); }
    std::size_t Size() const { return size_; }

private:
    std::size_t size_;
    void* data_;
};
