#pragma once
// Which sanitizer a test is built with, for the few tests that limit what a sanitizer itself
// needs: the address space it reserves, or the files it may write.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SKELVANE_RESERVES_ADDRESS_SPACE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SKELVANE_RESERVES_ADDRESS_SPACE 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define SKELVANE_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define SKELVANE_THREAD_SANITIZER 1
#endif
#endif
