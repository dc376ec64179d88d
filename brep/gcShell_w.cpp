/*
 * Answers questions about a shell by asking the kernel anew on each call, so no result is cached
 * here. The closed, material and sign queries all rest on one sign token read by signOf, while the
 * body, faces and edges each have a kernel call of their own. Kernel errors are not passed on:
 * they come back as null, 0 or -2.
 */
#include "brep/gcShell_w.h"

#include <vector>

#include "kernel/api/nox_kernel.h"
#include "session/detail/gcListCalls.h"
#include "session/gcEntityArray_c.h"
#include "session/gcEntityList_c.h"
#include "session/gcKernelLock.h"
#include "session/gcTag.h"

namespace {

// The shell's sign token, 0 when the kernel gives none.
int signOf(int shell) {
  if (shell == 0) return 0;
  int sign = 0;
  if (gc_kernelCall([&] { return PK_SHELL_find_sign(shell, &sign); }) != KERR_ok) return 0;
  return sign;
}

}  // namespace

int gcShell_w::enclosesMaterial() const { return signOf(tag()) == SHELL_sign_positive ? 1 : 0; }

gcBody_w* gcShell_w::getBody() const {
  const int shell = tag();
  if (shell == 0) return nullptr;
  int body = 0;
  const PK_ERROR_code_t code = gc_kernelCall([&] { return PK_SHELL_ask_body(shell, &body); });
  return gc_wrap<gcBody_w>(code == KERR_ok ? body : 0);
}

int gcShell_w::isClosed() const {
  const int sign = signOf(tag());
  // A token of 0 means the sign could not be read. It needs its own test, since it also differs
  // from the mixed sign and would otherwise pass for closed.
  return sign != 0 && sign != SHELL_sign_mixed ? 1 : 0;
}

int gcShell_w::getSign() const {
  switch (signOf(tag())) {
    case SHELL_sign_positive:
      return 1;
    case SHELL_sign_negative:
      return -1;
    case SHELL_sign_mixed:
      return 0;
    default:
      return -2;
  }
}

int gcShell_w::getOrientedFaces(gcEntityArray_c* faces) const {
  const int shell = tag();
  if (shell == 0 || faces == nullptr) return 0;
  // A holder may come in with an array from an earlier call; it is freed first because the kernel
  // writes the new pointer over it.
  if (faces->array != nullptr) gc_kernelCall([&] { return PK_MEMORY_free(faces->array); });
  faces->array = nullptr;
  int n = 0;
  const PK_ERROR_code_t code = gc_kernelCall(
      [&] { return PK_SHELL_ask_oriented_faces(shell, &n, faces->address(), nullptr); });
  return code == KERR_ok ? n : 0;
}

int gcShell_w::getEdges(gcEntityList_c& edges) const {
  const int shell = tag();
  if (shell == 0) return 0;
  const int cls = 5002;
  int list = 0, ifail = 0;
  gc_kernelCall([&] { IDCOEN(&shell, &cls, &list, &ifail); });
  if (ifail != KERR_ok) return 0;
  const int n = gc_detail::listCount(list);
  std::vector<int> tags(static_cast<std::size_t>(n));
  int start = 1, got = n;
  // An empty list is not read, so ifail stays KERR_ok and the result is 0.
  if (n > 0) gc_kernelCall([&] { GTTGLI(&list, &start, &got, tags.data(), &ifail); });
  if (n > 0 && ifail == KERR_ok) edges.addTags(n, tags.data());
  gc_detail::listDelete(list);
  return ifail == KERR_ok ? n : 0;
}
