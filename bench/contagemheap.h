// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Bytes of the C heap in use (malloc and everything built on it), counted
// by the bench's own allocator entry points where NORVA_BENCH_HEAP is set;
// not built with the sanitizers, which bring their own allocator.
#pragma once

/// Whether this run counts (NORVA_BENCH_HEAP set).
bool heapContado();

/// Sets the peak mark to what is in use now, and returns that.
long long zeraPicoHeap();

/// The most bytes in use since the last zeraPicoHeap.
long long picoHeap();
