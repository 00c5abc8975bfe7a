#include <cmath>

#include "Agent/Share.h"
#include "Utilities/BasicCMath.h"
#include "Utilities/Debugger.h"
#include "World/WorldModel.h"

namespace {

// Creation order of the eight landmarks.
unsigned int const creationOrder[] = {0, 2, 1, 3, 4, 6, 5, 7};

// Points per axis of the grid refinement; a real estimate needs 20 or 21. The cap ends the
// loops where a step of 0.01 no longer moves a float (an estimate far off the field).
int const gridCap = 64;

float bearing(float dy, float dx) {
    return math::normalizeAngle(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
}

}  // namespace

math::Vector3<float> WorldModel::updateBodyAngularPositionByFlags(std::map<unsigned int, math::Vector3<float>> seen,
                                                                  unsigned int mode) {
    // The landmarks stand where the configuration put them when the first localisation made them.
    if (flags.size() != 8) {
        flags.assign(8, nullptr);
        for (unsigned int t : creationOrder)
            flags[t] = new Flag(static_cast<FlagType>(t));
    }

    bodyAngularPosition = math::Vector3<float>(0, 0, 0);
    headingVector = math::Vector3<float>(0, 0, 0);

    std::size_t const n = seen.size();
    if (n == 0)
        return Self::lastPosition;

    Share::bodyDir = false;
    if (n == 1)
        return Self::lastPosition;
    Share::bodyDir = true;

    // Every pair of landmarks gives one heading estimate; their unit vectors are summed so
    // that estimates on both sides of +-pi average on the circle.
    for (auto const& o : seen) {
        math::Vector3<float> const& po = getFlag(static_cast<FlagType>(o.first))->getPosition();
        for (auto const& i : seen) {
            if (i.first == o.first)
                continue;
            math::Vector3<float> const& pi = getFlag(static_cast<FlagType>(i.first))->getPosition();
            float const g = bearing(po.y - pi.y, po.x - pi.x);
            float const l = bearing(o.second.y - i.second.y, o.second.x - i.second.x);
            float const e = g - l;
            headingVector = headingVector +
                math::Vector3<float>(std::cos(static_cast<double>(e)), std::sin(static_cast<double>(e)), 0);
        }
    }
    float const squared = headingVector.x * headingVector.x + headingVector.y * headingVector.y +
                          headingVector.z * headingVector.z;
    // Estimates that cancel exactly leave no direction: the vector stays zero, the heading 0.
    if (squared > 0) {
        float const inverse = 1 / std::sqrt(squared);
        headingVector = math::Vector3<float>(headingVector.x * inverse, headingVector.y * inverse,
                                             headingVector.z * inverse);
    }
    float const heading = bearing(headingVector.y, headingVector.x);
    bodyAngularPosition.x = heading;
    flagsVisionSize = static_cast<unsigned int>(n);

    if (mode == 0)
        return math::Vector3<float>(heading, 0, 0);
    if (mode != 1)
        return Self::lastPosition;

    // Turn the seen vectors into field orientation.
    for (auto& s : seen) {
        math::Vector3<float> const v = s.second;
        float const r = std::sqrt(v.x * v.x + v.y * v.y);
        float el;
        if (r >= 0.0001f)
            el = std::atan(v.z / r);
        else
            el = v.z > 0 ? 1.5707964f : -1.5707964f;
        float const az = bearing(v.y, v.x);
        float const h = bearing(headingVector.y, headingVector.x);
        float const dist = v.length();
        double const turn = static_cast<float>(az + h);
        double const flat = dist * std::cos(static_cast<double>(el));
        s.second = math::Vector3<float>(flat * std::cos(turn), flat * std::sin(turn),
                                        dist * std::sin(static_cast<double>(el)));
    }

    math::Vector3<float> sum(0, 0, 0);
    for (auto const& s : seen)
        sum = sum + (getFlag(static_cast<FlagType>(s.first))->getPosition() - s.second);
    float const count = static_cast<float>(n);
    math::Vector3<float> const avg(sum.x / count, sum.y / count, sum.z / count);

    // Grid refinement: the mean of the points around the estimate that fit every landmark.
    // A landmark that was not seen takes part with a zero vector.
    float fieldX[8], fieldY[8], fieldZ[8];
    float seenBearing[8];
    float seenLength[8];
    for (unsigned int t = 0; t < 8; ++t) {
        math::Vector3<float> const& m = seen[t];
        math::Vector3<float> const& p = getFlag(static_cast<FlagType>(t))->getPosition();
        fieldX[t] = p.x;
        fieldY[t] = p.y;
        fieldZ[t] = p.z;
        seenBearing[t] = bearing(m.y, m.x);
        seenLength[t] = m.length();
    }
    math::Vector3<float> passSum(0, 0, 0);
    int passed = 0;
    int xSteps = 0;
    for (float x = avg.x - 0.1; x < avg.x + 0.1 && xSteps < gridCap; x += 0.01, ++xSteps) {
        int ySteps = 0;
        for (float y = avg.y - 0.1; y < avg.y + 0.1 && ySteps < gridCap; y += 0.01, ++ySteps) {
            // The distances first: they are cheaper than the bearings, and a landmark that was not
            // seen fails on its distance wherever the point lies but on the landmark itself.
            bool fits = true;
            for (unsigned int t = 0; t < 8 && fits; ++t) {
                float const dx = fieldX[t] - x;
                float const dy = fieldY[t] - y;
                float const big = std::sqrt(dx * dx + dy * dy + fieldZ[t] * fieldZ[t]);
                fits = !(std::fabs(big - seenLength[t]) > seenLength[t] / 280);
            }
            for (unsigned int t = 0; t < 8 && fits; ++t) {
                float const d = math::normalizeAngle(bearing(fieldY[t] - y, fieldX[t] - x) - seenBearing[t]);
                fits = !(std::fabs(d) > 0.006f);
            }
            if (fits) {
                passSum = passSum + math::Vector3<float>(x, y, 0);
                ++passed;
            }
        }
    }
    math::Vector3<float> result = avg;
    if (passed > 0) {
        float const c = static_cast<float>(passed);
        result = math::Vector3<float>(passSum.x / c, passSum.y / c, passSum.z / c);
    }

    Debugger::logg("Main") << "Torvik pos: " << result << std::endl;
    Debugger::logg("Main") << "last pos 8 : " << Self::lastPosition << std::endl;
    Self::lastPosition = result;
    return result;
}
