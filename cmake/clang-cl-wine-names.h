// Forced into every file of the clang-cl build. Wine 8's winnt.h (Debian
// 12) defines, for i386, inline versions of these functions; clang reserves
// their names as builtins and refuses a definition, so the definitions take
// other names. Wine 10's asks first whether the compiler has them, and with
// these names defines its own as Wine 8's does. The program calls none.
#pragma once

#define _InterlockedAnd64 WineInterlockedAnd64
#define _InterlockedCompareExchangePointer WineInterlockedCompareExchangePointer
#define _InterlockedDecrement64 WineInterlockedDecrement64
#define _InterlockedExchangeAdd64 WineInterlockedExchangeAdd64
#define _InterlockedExchangePointer WineInterlockedExchangePointer
#define _InterlockedIncrement64 WineInterlockedIncrement64
#define _InterlockedOr64 WineInterlockedOr64
#define _InterlockedXor64 WineInterlockedXor64
