// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/parallel.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace sendora {

void growHeapInLargeSteps() {
#if defined(__GLIBC__)
  // 32 MiB more than asked for each time a heap grows (and kept on a trim).
  mallopt(M_TOP_PAD, 32 << 20);
#endif
}

}  // namespace sendora
