#include <cmath>

#include "Utilities/Debugger.h"
#include "Utilities/SExpression.h"
#include "Utilities/Str.h"
#include "World/MessageNumber.h"
#include "World/WorldModel.h"

namespace {

double const PI = 3.141592653589793;

struct Landmark {
    char const* name;
    FlagType type;
    int line;
};

// In reading order, with the line that each one's check reports.
Landmark const landmarks[] = {
    {"F1L", static_cast<FlagType>(0), 31}, {"F2L", static_cast<FlagType>(2), 39},
    {"F1R", static_cast<FlagType>(1), 47}, {"F2R", static_cast<FlagType>(3), 55},
    {"G1L", static_cast<FlagType>(4), 63}, {"G2L", static_cast<FlagType>(6), 71},
    {"G1R", static_cast<FlagType>(5), 79}, {"G2R", static_cast<FlagType>(7), 87},
};

float atomNumber(SExpression const& list, unsigned int k) {
    return messageNumber(*list[k]->as<SExpAtomic>().text);
}

}  // namespace

void WorldModel::updateVision(SExpression const& see) {
    float const tilt = cameraTilt();
    std::map<unsigned int, math::Vector3<float>> seen;
    for (Landmark const& landmark : landmarks) {
        SExpression const* entry = see.first(landmark.name);
        if (entry == nullptr)
            continue;
        Debugger::assrt("Main", "UpdateVision", landmark.line, "polExp.size() == 1", entry->numSExpWithHeader("pol") == 1);
        SExpression const& pol = *entry->first("pol");
        float const ph = atomNumber(pol, 3);
        float const th = atomNumber(pol, 2);
        float const d = atomNumber(pol, 1);
        double const phr = ph / 180.0f * PI;
        double const thr = th / 180.0f * PI;
        float const a = d * std::cos(phr);
        math::Vector3<float> v(a * std::cos(thr), a * std::sin(thr), d * std::sin(phr));
        // The localisation takes its frame as level: turn the camera's tilt out. An untilted
        // camera's vector stays as read, signed zeros included.
        if (tilt != 0)
            v = turnCamera(v, 0, tilt);
        if (!measurable(v))
            continue;
        seen[static_cast<unsigned int>(landmark.type)] = v;
    }
    self->setPolarPosition(updateBodyAngularPositionByFlags(seen, 0));
    self->setPosition(updateBodyAngularPositionByFlags(seen, 1));
    // The camera's rotations, for the ball sighting of the same block: none about x, the tilt about y.
    bodyAngularPosition.y = 0;
    bodyAngularPosition.z = tilt;
}

float WorldModel::cameraTilt() const {
    float const degrees = self->getBody()->getHead().getHingeJoint(1).getJointAlphaValue();
    return static_cast<float>(degrees / 180.0f * PI);
}
