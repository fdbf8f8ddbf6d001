// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The heap the process's own code takes: the bench's program defines the C
// allocator's entry points, so that every malloc of the module, Qt, libxml2
// and the Firebird client goes through here to glibc's allocator, counted by
// the size glibc gives each block. The embedded engine's page cache, sort
// space and metadata come from its own pools, mapped from the system apart
// from malloc: they show in the resident memory, not here.
// Counting costs a few nanoseconds a call, enough to tilt the time of a run
// that allocates more than its yardstick: it is on only where
// NORVA_BENCH_HEAP is set, in a run of its own.
#include "contagemheap.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);
void* __libc_memalign(size_t, size_t);
void* __libc_valloc(size_t);
void* __libc_pvalloc(size_t);
}

namespace {

std::atomic<long long> emUso{0};
std::atomic<long long> maximo{0};

/// Whether the counting is on: read from the environment at the first call
/// (getenv allocates nothing), -1 until then.
std::atomic<int> ligada{-1};

bool contando()
{
    int estado = ligada.load(std::memory_order_relaxed);
    if (estado < 0) {
        estado = std::getenv("NORVA_BENCH_HEAP") != nullptr ? 1 : 0;
        ligada.store(estado, std::memory_order_relaxed);
    }
    return estado == 1;
}

void soma(void* bloco)
{
    if (!bloco || !contando())
        return;
    const auto tamanho = static_cast<long long>(malloc_usable_size(bloco));
    const long long agora = emUso.fetch_add(tamanho, std::memory_order_relaxed) + tamanho;
    long long visto = maximo.load(std::memory_order_relaxed);
    while (agora > visto && !maximo.compare_exchange_weak(visto, agora, std::memory_order_relaxed)) {
    }
}

void tira(void* bloco)
{
    if (bloco && contando())
        emUso.fetch_sub(static_cast<long long>(malloc_usable_size(bloco)), std::memory_order_relaxed);
}

void* alinhado(size_t alinhamento, size_t tamanho)
{
    void* bloco = __libc_memalign(alinhamento, tamanho);
    soma(bloco);
    return bloco;
}

} // namespace

extern "C" {

void* malloc(size_t tamanho)
{
    void* bloco = __libc_malloc(tamanho);
    soma(bloco);
    return bloco;
}

void* calloc(size_t quantos, size_t tamanho)
{
    void* bloco = __libc_calloc(quantos, tamanho);
    soma(bloco);
    return bloco;
}

void* realloc(void* antigo, size_t tamanho)
{
    // the old block's size is read before glibc may free it
    const long long antes = antigo && contando() ? static_cast<long long>(malloc_usable_size(antigo)) : 0;
    void* bloco = __libc_realloc(antigo, tamanho);
    if (bloco || tamanho == 0) {
        emUso.fetch_sub(antes, std::memory_order_relaxed);
        soma(bloco);
    }
    return bloco;
}

void* reallocarray(void* antigo, size_t quantos, size_t tamanho)
{
    size_t total = 0;
    if (__builtin_mul_overflow(quantos, tamanho, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(antigo, total);
}

void free(void* bloco)
{
    tira(bloco);
    __libc_free(bloco);
}

void* memalign(size_t alinhamento, size_t tamanho)
{
    return alinhado(alinhamento, tamanho);
}

void* aligned_alloc(size_t alinhamento, size_t tamanho)
{
    return alinhado(alinhamento, tamanho);
}

void* valloc(size_t tamanho)
{
    void* bloco = __libc_valloc(tamanho);
    soma(bloco);
    return bloco;
}

void* pvalloc(size_t tamanho)
{
    void* bloco = __libc_pvalloc(tamanho);
    soma(bloco);
    return bloco;
}

int posix_memalign(void** destino, size_t alinhamento, size_t tamanho)
{
    if (alinhamento < sizeof(void*) || (alinhamento & (alinhamento - 1)) != 0)
        return EINVAL;
    void* bloco = alinhado(alinhamento, tamanho);
    if (!bloco)
        return ENOMEM;
    *destino = bloco;
    return 0;
}

} // extern "C"

bool heapContado()
{
    return contando();
}

long long zeraPicoHeap()
{
    const long long agora = emUso.load(std::memory_order_relaxed);
    maximo.store(agora, std::memory_order_relaxed);
    return agora;
}

long long picoHeap()
{
    return maximo.load(std::memory_order_relaxed);
}
