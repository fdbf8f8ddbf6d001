// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Bytes of the C heap in use (malloc and everything built on it), counted
// by the bench's own allocator entry points; not built with the sanitizers,
// which bring their own allocator.
#pragma once

/// Bytes in use now.
long long heapEmUso();

/// Sets the peak mark to what is in use now, and returns that.
long long zeraPicoHeap();

/// The most bytes in use since the last zeraPicoHeap.
long long picoHeap();
