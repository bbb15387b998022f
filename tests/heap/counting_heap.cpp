// Replacements of the C library's allocator entry points and of the global
// operator new and delete. Defined in the program itself, they take the
// place of the library's for every caller in the process, the C++ library
// included; glibc's own entry points (__libc_*) hand out the memory.
#include "tests/heap/counting_heap.h"

#include <errno.h>
#include <stddef.h>

#include <new>

extern "C" {
// Counts requests for heap memory while a switch is on, and otherwise passes them through to
// glibc. The C entry points and the operator new forms all reach Note, which keeps the total and
// the first size in plain globals, and then take the block from a __libc_* function. Going there
// directly rather than through the replaced malloc keeps one request from counting twice and the
// replacements from calling themselves. A caller starts counting, runs the code under test and
// reads the totals, during the run or after stopping.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

bool Counting;
long Counted;
unsigned long FirstSize;

// Runs before the block is taken, so a request that then fails is counted too.
void Note(size_t size)
{
    if (!Counting)
        return;
    // The total is still zero only for the first request since the start; later sizes leave
    // FirstSize alone.
    if (Counted == 0)
        FirstSize = size;
    ++Counted;
}

void* Acquire(size_t size, size_t alignment)
{
    // Noted before the size is adjusted, so new of 0 bytes is recorded as 0, not 1.
    Note(size);
    if (size == 0)
        size = 1;  // operator new must give a distinct block even for nothing
    // The forms without an alignment pass 0 and so take plain malloc. Where max_align_t is aligned
    // to 16, a request for 16 does too, while 32 goes to memalign.
    return alignment > alignof(max_align_t) ? __libc_memalign(alignment, size)
                                            : __libc_malloc(size);
}

void* AcquireOrThrow(size_t size, size_t alignment)
{
    void* block = Acquire(size, alignment);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

}  // namespace

void StartCountingAllocations()
{
    Counted = 0;
    FirstSize = 0;
    Counting = true;
}

void StopCountingAllocations()
{
    // The totals stay as they are until the next start, so they can be read after counting ends.
    Counting = false;
}

long AllocationsCounted()
{
    return Counted;
}

unsigned long FirstCountedSize()
{
    // Zero also when nothing has been counted since the start.
    return FirstSize;
}

// ---- The C library's entry points ----------------------------------------------

extern "C" void* malloc(size_t size)
{
    Note(size);
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size)
{
    Note(count * size);
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size)
{
    Note(size);
    return __libc_realloc(block, size);
}

extern "C" void* memalign(size_t alignment, size_t size)
{
    Note(size);
    return __libc_memalign(alignment, size);
}

extern "C" void* aligned_alloc(size_t alignment, size_t size)
{
    // Goes through the memalign above, which does the counting; a Note here would count the
    // request twice.
    return memalign(alignment, size);
}

extern "C" int posix_memalign(void** block, size_t alignment, size_t size)
{
    void* const taken = memalign(alignment, size);
    if (taken == nullptr)
        return ENOMEM;
    *block = taken;
    return 0;
}

extern "C" void free(void* block)
{
    __libc_free(block);
}

// ---- The global operator new and delete, every form ------------------------------

void* operator new(size_t size) { return AcquireOrThrow(size, 0); }
void* operator new[](size_t size) { return AcquireOrThrow(size, 0); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Acquire(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Acquire(size, 0); }
void* operator new(size_t size, std::align_val_t alignment)
{
    return AcquireOrThrow(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment)
{
    return AcquireOrThrow(size, static_cast<size_t>(alignment));
}
void* operator new(size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Acquire(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Acquire(size, static_cast<size_t>(alignment));
}

// Every form of delete can end in the same call, since __libc_free takes blocks from both
// __libc_malloc and __libc_memalign; size and alignment are not needed.
void operator delete(void* block) noexcept { __libc_free(block); }
void operator delete[](void* block) noexcept { __libc_free(block); }
void operator delete(void* block, size_t) noexcept { __libc_free(block); }
void operator delete[](void* block, size_t) noexcept { __libc_free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { __libc_free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { __libc_free(block); }
void operator delete(void* block, std::align_val_t) noexcept { __libc_free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { __libc_free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { __libc_free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { __libc_free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    __libc_free(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    __libc_free(block);
}
