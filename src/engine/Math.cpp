/*
 * Holds the longer bodies of the math types: damping, stepping, colour conversion and the affine
 * matrix. Matrix code indexes m[column][row], with the axes in columns 0 to 2 and the translation
 * in column 3; transforming a point and inverting both take the bottom row to be 0, 0, 0, 1.
 * Translate, Scale and the single-axis rotations start from the default identity and write only
 * the cells that differ.
 */
#include "engine/Math.h"

#include <fmt/format.h>

namespace engine {

// From 0 towards 10 at rest, with smoothTime 1 and deltaTime 0.5: omega is 2, x is 1, exp is about
// 0.368, change and temp are both -10, so the result is about 2.63 and velocity about 7.37. Pass
// the same velocity variable on the next call.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // The floor keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then moved to match, so the step aims
    // at a nearer point; with the default infinite maxSpeed nothing changes.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Velocity ends at zero here, so the next call starts from rest.
        velocity = deltaTime > 0 ? (output - originalTarget) / deltaTime : 0.0f;
    }
    return output;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = d.Magnitude();
    // The zero test matters for a negative maxDelta, where equal points would otherwise divide by
    // zero. From the origin to (3, 4, 0) with maxDelta 2, the distance is 5 and the step is (1.2,
    // 1.6, 0).
    if (dist <= maxDelta || dist == 0.0f) {
        return target;
    }
    return current + d / dist * maxDelta;
}

Color32 Color32::FromColor(Color c) {
    // Clamping first keeps the cast in byte range; 0.5 becomes 127.5 and rounds up to 128.
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

std::optional<Color32> Color32::ParseHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) {
        return std::nullopt;
    }
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    // Alpha starts opaque and stays so for the seven-character form, which fills only three bytes.
    // In "#FF8000" the second pair is read at indexes 3 and 4 and gives 8 * 16 + 0 = 128.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const int hi = digit(text[1 + i * 2]);
        const int lo = digit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color32{bytes[0], bytes[1], bytes[2], bytes[3]};
}

std::string Color32::ToHex() const {
    // Alpha is always written, and ParseHex accepts the result only with a '#' put in front.
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", r, g, b, a);
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// Positive Z turns the x axis towards y, positive X turns y towards z, and positive Y turns z
// towards x.
Matrix4x4 Matrix4x4::RotateEuler(Vector3 e) {
    const float x = e.x * Mathf::Deg2Rad, y = e.y * Mathf::Deg2Rad, z = e.z * Mathf::Deg2Rad;
    auto rotZ = [](float a) {
        Matrix4x4 r;
        r.m[0][0] = std::cos(a);
        r.m[0][1] = std::sin(a);
        r.m[1][0] = -std::sin(a);
        r.m[1][1] = std::cos(a);
        return r;
    };
    auto rotX = [](float a) {
        Matrix4x4 r;
        r.m[1][1] = std::cos(a);
        r.m[1][2] = std::sin(a);
        r.m[2][1] = -std::sin(a);
        r.m[2][2] = std::cos(a);
        return r;
    };
    auto rotY = [](float a) {
        Matrix4x4 r;
        r.m[0][0] = std::cos(a);
        r.m[0][2] = -std::sin(a);
        r.m[2][0] = std::sin(a);
        r.m[2][2] = std::cos(a);
        return r;
    };
    // With both angles exactly zero the other two factors are identities, so two matrix products
    // are saved.
    if (x == 0 && y == 0) {
        return rotZ(z); // the common UI case
    }
    return rotY(y) * rotX(x) * rotZ(z);
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    Matrix4x4 r = RotateEuler(eulerDegrees);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so scale
    // acts along the object's own axes before it is rotated.
    for (int row = 0; row < 3; ++row) {
        r.m[0][row] *= scale.x;
        r.m[1][row] *= scale.y;
        r.m[2][row] *= scale.z;
    }
    r.m[3][0] = position.x;
    r.m[3][1] = position.y;
    r.m[3][2] = position.z;
    return r;
}

// Each result column is this matrix applied to a column of o, so o acts first: Translate by 10
// times Scale by 2 takes x = 1 to 12, while the opposite order gives 22.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            r.m[c][row] = m[0][row] * o.m[c][0] + m[1][row] * o.m[c][1] + m[2][row] * o.m[c][2] + m[3][row] * o.m[c][3];
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, as suits directions and offsets. InverseAffine relies on
// this.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

namespace {
// Expands along the first row of the 3x3 part; a pure scale of (2, 3, 4) gives 24.
float Det3(const Matrix4x4& a) {
    return a.m[0][0] * (a.m[1][1] * a.m[2][2] - a.m[2][1] * a.m[1][2]) -
           a.m[1][0] * (a.m[0][1] * a.m[2][2] - a.m[2][1] * a.m[0][2]) +
           a.m[2][0] * (a.m[0][1] * a.m[1][2] - a.m[1][1] * a.m[0][2]);
}
} // namespace

// Uses the same threshold as InverseAffine, so a caller can tell a real inverse from the identity
// fallback. Keep the two in step.
bool Matrix4x4::IsInvertible() const {
    return std::fabs(Det3(*this)) > 1e-12f;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    const float det = Det3(*this);
    // Tiny scales count as singular too: 0.00005 on all three axes gives a determinant of about
    // 1.25e-13.
    if (std::fabs(det) <= 1e-12f) {
        return Identity();
    }
    const float inv = 1.0f / det;
    Matrix4x4 r;
    // Inverse of the 3x3 part (column-major: m[col][row]).
    r.m[0][0] = (m[1][1] * m[2][2] - m[2][1] * m[1][2]) * inv;
    r.m[1][0] = (m[2][0] * m[1][2] - m[1][0] * m[2][2]) * inv;
    r.m[2][0] = (m[1][0] * m[2][1] - m[2][0] * m[1][1]) * inv;
    r.m[0][1] = (m[2][1] * m[0][2] - m[0][1] * m[2][2]) * inv;
    r.m[1][1] = (m[0][0] * m[2][2] - m[2][0] * m[0][2]) * inv;
    r.m[2][1] = (m[2][0] * m[0][1] - m[0][0] * m[2][1]) * inv;
    r.m[0][2] = (m[0][1] * m[1][2] - m[1][1] * m[0][2]) * inv;
    r.m[1][2] = (m[1][0] * m[0][2] - m[0][0] * m[1][2]) * inv;
    r.m[2][2] = (m[0][0] * m[1][1] - m[1][0] * m[0][1]) * inv;
    const Vector3 t = GetPosition();
    // Undoing p' = R * p + t gives p = R⁻¹ * p' - R⁻¹ * t, so the new translation is the old one
    // passed through the inverse and negated. With scale 2 and position 10 it is -5.
    const Vector3 it = r.MultiplyVector(t);
    r.m[3][0] = -it.x;
    r.m[3][1] = -it.y;
    r.m[3][2] = -it.z;
    return r;
}

} // namespace engine
