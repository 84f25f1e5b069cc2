#include "app/Commands.h"
#include "base/Interrupt.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are decoded into buffers of megabytes that live for a moment. glibc raises its
    // threshold for serving such blocks from mapped pages each time one is freed, after which
    // they come from the heap, which fragments and never shrinks: a menu cross-fading through
    // its backgrounds grew by a background's size every few fades. A fixed threshold keeps every
    // large block mapped, so its memory goes back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    qm::InstallInterruptHandlers();
    return qm::app::Main(argc, argv);
}
