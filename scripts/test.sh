#!/usr/bin/env bash
# Sets up what is missing, builds the development preset (AddressSanitizer and UBSan) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset dev >/dev/null
# The compilers and the linker allocate a great deal: on transparent huge pages, with freed memory
# kept for reuse, they take far fewer page faults and TLB misses (a fifth of a clean build on a
# virtual machine). The tests run on their own allocator settings.
GLIBC_TUNABLES="glibc.malloc.hugetlb=1:glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=33554432" \
    cmake --build --preset dev
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"

export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --preset dev -j "$(nproc)" "$@"
