// Transform entities: making them from matrices and rotations, reading them
// back, composing them.
#include "kernel/src/core/Entry.h"
#include "kernel/src/core/InputChecks.h"
#include "kernel/src/transform/TransformEntity.h"

#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <cmath>

using noxk::Session;

namespace {

// Six-letter and PK_ layouts are the same 16 reals, row by row.
void toArray(const PK_TRANSF_sf_t& sf, double m[16]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[4 * r + c] = sf.matrix[r][c];
}

void toStruct(const double m[16], PK_TRANSF_sf_t* sf) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) sf->matrix[r][c] = m[4 * r + c];
}

// Goes through findTransform, so a tag that is not live gives KERR_bad_tag and an entity of
// another class KERR_wrong_class. m is filled only on KERR_ok, so callers test the code before
// they use it.
int readMatrix(int tag, double m[16]) {
  int code = KERR_ok;
  noxk::TransformPayload* t = noxk::findTransform(Session::get(), tag, &code);
  if (t) noxk::matrixOf(*t, m);
  return code;
}

}  // namespace

extern "C" {

void CRETFM(const double* matrix, PK_ENTITY_t* transf, int* ifail) {
  NOXK_KI_ENTRY("CRETFM", ifail, true, [&]() -> int {
    // *transf is zeroed before the other checks, and newTransform writes it only on success, so a
    // failed call leaves tag 0.
    if (!transf) return KERR_null_argument;
    *transf = 0;
    if (!matrix) return KERR_null_argument;
    return noxk::newTransform(Session::get(), matrix, transf);
  });
}

void OUTRAN(const PK_ENTITY_t* transf, double* matrix, int* ifail) {
  NOXK_KI_ENTRY("OUTRAN", ifail, true, [&]() -> int {
    if (!transf || !matrix) return KERR_null_argument;
    double m[16];
    int code = readMatrix(*transf, m);
    // The caller's array is written only on KERR_ok.
    if (code == KERR_ok) std::copy(m, m + 16, matrix);
    return code;
  });
}

void CREROT(const double* point, const double* axis, const double* angle,
            PK_ENTITY_t* transf, int* ifail) {
  NOXK_KI_ENTRY("CREROT", ifail, true, [&]() -> int {
    if (!transf) return KERR_null_argument;
    *transf = 0;
    if (!point || !axis || !angle) return KERR_null_argument;
    // The axis passes through a point of the size box.
    if (int code = noxk::pointCode(point)) return code;
    gp_XYZ p(point[0], point[1], point[2]), d(axis[0], axis[1], axis[2]);
    // A direction shorter than 1e-12 is refused here because gp_Dir raises an exception on a null
    // vector.
    if (!std::isfinite(*angle) || !std::isfinite(p.Modulus()) || !std::isfinite(d.Modulus()) ||
        d.Modulus() < 1e-12)
      return KERR_bad_argument;
    gp_Trsf rot;
    rot.SetRotation(gp_Ax1(gp_Pnt(p), gp_Dir(d)), *angle);
    double m[16] = {};
    // Column 3 takes the translation that keeps the axis fixed: a half turn about z through (1, 0,
    // 0) gives, up to rounding, the rows (-1, 0, 0, 2), (0, -1, 0, 0) and (0, 0, 1, 0).
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) m[4 * r + c] = rot.Value(r + 1, c + 1);
    m[15] = 1.0;
    return noxk::newTransform(Session::get(), m, transf);
  });
}

PK_ERROR_code_t PK_TRANSF_create(const PK_TRANSF_sf_t* sf, PK_TRANSF_t* transf) {
  NOXK_PK_ENTRY("PK_TRANSF_create", true, [&]() -> int {
    if (!transf) return KERR_null_argument;
    *transf = 0;
    if (!sf) return KERR_null_argument;
    double m[16];
    toArray(*sf, m);
    return noxk::newTransform(Session::get(), m, transf);
  });
}

PK_ERROR_code_t PK_TRANSF_ask(PK_TRANSF_t transf, PK_TRANSF_sf_t* sf) {
  NOXK_PK_ENTRY("PK_TRANSF_ask", true, [&]() -> int {
    if (!sf) return KERR_null_argument;
    double m[16];
    int code = readMatrix(transf, m);
    if (code == KERR_ok) toStruct(m, sf);
    return code;
  });
}

PK_ERROR_code_t PK_TRANSF_transform(PK_TRANSF_t first, PK_TRANSF_t then,
                                    PK_TRANSF_t* result) {
  NOXK_PK_ENTRY("PK_TRANSF_transform", true, [&]() -> int {
    if (!result) return KERR_null_argument;
    *result = 0;
    double a[16], b[16];
    int code = readMatrix(first, a);
    if (code == KERR_ok) code = readMatrix(then, b);
    if (code != KERR_ok) return code;
    // Homogeneous product, so scales kept in M[3][3] compose as well.
    double m[16];
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        double v = 0.0;
        // b stands on the left because vectors are columns, so first acts before then. With first
        // a scale by 2 and then a shift of x by 1, x goes to 2x + 1; the other order would give 2x
        // + 2.
        for (int k = 0; k < 4; ++k) v += b[4 * r + k] * a[4 * k + c];
        m[4 * r + c] = v;
      }
    // The product is checked anew, so two valid transforms can still compose to one that is
    // refused, for example when their shifts add up beyond the size box.
    return noxk::newTransform(Session::get(), m, result);
  });
}

}  // extern "C"
