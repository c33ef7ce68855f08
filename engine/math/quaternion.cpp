/*
 * Builds rotations from axes, Euler angles and direction pairs, reads them back as angles, and
 * blends between them. AngleAxis is the base: Euler multiplies three of its results, and
 * Vector3::Slerp and FromToRotation turn to it for opposite directions, whose cross product gives
 * no axis. Angles go in and out in degrees but are radians inside. A zero axis or forward vector
 * gives the identity instead of a NaN.
 */
#include "engine/math/quaternion.h"

#include <cmath>

namespace engine {

using namespace Mathf;

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    // A vector this short has no usable direction and dividing by its length would blow up, so
    // blend the positions in a straight line.
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vector3 da = a / la, db = b / lb;
    // Rounding can push the dot of two unit vectors just past 1, where acos returns NaN.
    float dot = Clamp(Dot(da, db), -1.0f, 1.0f);
    float theta = std::acos(dot);
    Vector3 dir;
    // sin(theta) is the divisor below and vanishes here; over so small an angle a straight blend
    // matches the arc.
    if (theta < 1e-4f) {
        dir = Lerp(da, db, t).normalized();
    } else {
        if (theta > PI - 1e-4f) {
            // Opposite directions: turn about any axis at right angles to a.
            Vector3 axis = Cross(da, Vector3::up());
            // The cross with up vanishes when a is vertical; right is then at right angles to it.
            if (axis.sqrMagnitude() < 1e-6f) axis = Cross(da, Vector3::right());
            dir = Quaternion::AngleAxis(theta * t * Rad2Deg, axis.normalized()) * da;
        } else {
            float s = std::sin(theta);
            dir = da * (std::sin((1 - t) * theta) / s) + db * (std::sin(t * theta) / s);
        }
    }
    // Length is blended apart from direction: lengths 2 and 4 at t = 0.5 give 3, with no dip
    // through the middle.
    return dir * (la + (lb - la) * t);
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    // normalized() returns exactly zero for a too-short axis, so the exact comparison is enough.
    if (n.sqrMagnitude() == 0) return identity();
    // A quaternion stores half the angle: 90 degrees gives h = 45 degrees, so w and the length of
    // the xyz part are both about 0.707.
    float h = degrees * Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    // The rightmost factor acts first, giving z, then x, then y. eulerAngles() relies on this same
    // order, so change both together.
    return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    // A tiny negative such as -1e-6 rounds to exactly 360 in the addition above; this brings it
    // back to 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    // Rotation matrix entries of R = Ry * Rx * Rz.
    float m02 = 2 * (q.x * q.z + q.w * q.y);
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
    float m20 = 2 * (q.x * q.z - q.w * q.y);
    // In this rotation order m12 is minus the sine of the pitch.
    float sx = Clamp(-m12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // The entries used for yaw and roll are all scaled by the cosine of the pitch. Past about 89.7
    // degrees that is near zero and atan2 would work on rounding noise.
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        ey = std::atan2(-m20, m00);
        ez = 0;
    }
    // asin yields a pitch of -90..90 only, so other pitches come back as an equal rotation:
    // Euler(100, 0, 0) reads as about (80, 180, 180).
    return {wrap360(ex * Rad2Deg), wrap360(ey * Rad2Deg), wrap360(ez * Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f);
    // A zero up vector also ends here.
    if (r.sqrMagnitude() < 1e-10f) {
        // Forward is parallel to up: rotate from +Z to forward directly.
        return FromToRotation(Vector3::forward(), f);
    }
    // up need not be square to forward, so the cross can be shorter than 1. Once r is unit length,
    // u comes out unit length and square to both.
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace equals 4w² - 1, so a positive one means w is above 0.5 in size. Otherwise the
    // largest diagonal entry picks the largest of x, y and z. Either way the divisor s stays at
    // about 2 or more.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite vectors the cross and 1 + d both vanish, so make a half turn about some axis
    // square to a; AngleAxis normalizes it.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Adding 1 to the cosine halves the angle without trigonometry: at 90 degrees the cross has
    // length 1 and w is 1, which normalize to 0.707 each.
    return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs would divide by a vanishing sine, so blend linearly and renormalize.
    if (d > 0.9995f) return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                                       a.w + (b.w - a.w) * t}.normalized();
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

// Cheaper than Slerp and along the same path, but the turning speed varies with t.
Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    // The dot is the cosine of half the angle, hence the doubling. Near-equal rotations give
    // exactly 0, which RotateTowards tests before dividing.
    return d > 0.999999f ? 0.0f : std::acos(Min(d, 1.0f)) * 2.0f * Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return Slerp(from, to, Min(1.0f, maxDegrees / angle));
}

std::ostream& operator<<(std::ostream& os, Quaternion q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace engine
