#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vec3.h"

namespace engine {

// 4×4 matrix, column-major (m[column * 4 + row]), as GL takes it. Points are column vectors:
// (A * B).transformPoint(p) == A.transformPoint(B.transformPoint(p)).
// Rotations are counter-clockwise (right-handed) in radians; nodes convert their clockwise degrees.
struct Mat4 {
    float m[16] = {1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f, 0.f, 0.f, 0.f, 0.f, 1.f};

    static const Mat4 IDENTITY;

    static Mat4 createTranslation(float x, float y, float z = 0.f);
    static Mat4 createScale(float sx, float sy, float sz = 1.f);
    static Mat4 createRotationX(float radians);
    static Mat4 createRotationY(float radians);
    static Mat4 createRotationZ(float radians);
    static Mat4 createOrthographic(float left, float right, float bottom, float top, float zNear, float zFar);
    // fovY in degrees.
    static Mat4 createPerspective(float fovY, float aspect, float zNear, float zFar);
    static Mat4 fromAffine(const AffineTransform& t);

    Mat4 operator*(const Mat4& o) const;
    Mat4& operator*=(const Mat4& o) { return *this = *this * o; }
    bool operator==(const Mat4&) const = default;

    // Post-multiplied: the new step applies first to points (this * step).
    Mat4& translate(float x, float y, float z = 0.f);
    Mat4& scale(float sx, float sy, float sz = 1.f);
    Mat4& rotateX(float radians);
    Mat4& rotateY(float radians);
    Mat4& rotateZ(float radians);

    float determinant() const;
    bool isInvertible() const { return determinant() != 0.f; }
    // The identity when the matrix cannot be inverted.
    Mat4 inverted() const;

    // w = 1, with the perspective divide when the matrix has one.
    Vec3 transformPoint(const Vec3& p) const;
    Vec2 transformPoint(Vec2 p) const { return transformPoint(Vec3(p)).xy(); }
    // w = 0: no translation.
    Vec3 transformVector(const Vec3& v) const;

    // The 2D part (x, y and translation), dropping z.
    AffineTransform toAffine() const { return {m[0], m[1], m[4], m[5], m[12], m[13]}; }
    bool isIdentity() const { return *this == IDENTITY; }
};

} // namespace engine
