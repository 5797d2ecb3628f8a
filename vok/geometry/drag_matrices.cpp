/*
 * Builds and multiplies the host's 4 × 4 transformation matrices. The translation, scale and
 * rotation builders each start from the identity and set only their own entries.
 */
#include "vok/geometry/drag_matrices.h"

void MatrixIdentity(Matrix4 m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) m[r][c] = r == c ? 1 : 0;
}

void MatrixMultiply(const Matrix4 a, const Matrix4 b, Matrix4 c) {
  // The product is formed in a temporary first so that c may be a or b. MatrixProduct relies on
  // this when it multiplies m by c in place.
  double product[4][4];
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) {
      product[r][k] = 0;
      for (int i = 0; i < 4; ++i) product[r][k] += a[r][i] * b[i][k];
    }
  for (int r = 0; r < 4; ++r)
    for (int k = 0; k < 4; ++k) c[r][k] = product[r][k];
}

void TranslationMatrix(double x, double y, double z, Matrix4 m) {
  MatrixIdentity(m);
  m[0][3] = x;
  m[1][3] = y;
  m[2][3] = z;
}

void ScaleMatrix(double s, Matrix4 m) {
  MatrixIdentity(m);
  m[0][0] = m[1][1] = m[2][2] = s;
}

void RotationMatrix(double c, double s, Matrix4 m) {
  MatrixIdentity(m);
  m[0][0] = c;
  m[0][1] = -s;
  m[1][0] = s;
  m[1][1] = c;
}

void MatrixProduct(const Matrix4 a, const Matrix4 b, const Matrix4 c, Matrix4 m) {
  MatrixMultiply(a, b, m);
  MatrixMultiply(m, c, m);
}
