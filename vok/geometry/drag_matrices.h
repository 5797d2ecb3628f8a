#pragma once

// The host's 4 × 4 transformation matrices: rows first, a point transformed as a
// column vector.
using Matrix4 = double[4][4];

void MatrixIdentity(Matrix4 m);
// c = a × b; c may be a or b.
void MatrixMultiply(const Matrix4 a, const Matrix4 b, Matrix4 c);
void TranslationMatrix(double x, double y, double z, Matrix4 m);
void ScaleMatrix(double s, Matrix4 m);
// Rotation about the z axis by the angle of cosine c and sine s.
void RotationMatrix(double c, double s, Matrix4 m);
// a × b × c into m: the drags' "move to, transform, move from" products.
void MatrixProduct(const Matrix4 a, const Matrix4 b, const Matrix4 c, Matrix4 m);
