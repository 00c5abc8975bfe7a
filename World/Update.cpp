#include <cmath>
#include <string_view>

#include "Agent/Share.h"
#include "Utilities/BasicCMath.h"
#include "Utilities/Debugger.h"
#include "Utilities/SExpression.h"
#include "Utilities/Str.h"
#include "World/MessageNumber.h"
#include "World/WorldModel.h"

namespace {

// Limbs of the joint perceptor table.
enum Limb { HEAD, LEFT_ARM, RIGHT_ARM, LEFT_LEG, RIGHT_LEG };

// A limb's perceptors are its prefix and a digit from 1 to its joint count: "hj1", "laj4", "rlj6".
struct LimbPerceptors {
    std::string_view prefix;
    Limb limb;
    unsigned int joints;
};

LimbPerceptors const perceptors[] = {
    {"hj", HEAD, 2}, {"laj", LEFT_ARM, 4}, {"raj", RIGHT_ARM, 4}, {"llj", LEFT_LEG, 6}, {"rlj", RIGHT_LEG, 6},
};

// The joint a perceptor name sets, or null for a name outside the table.
HingeJoint* jointOf(Body& body, std::string const& name) {
    if (name.empty())
        return nullptr;
    std::string_view const prefix(name.data(), name.size() - 1);
    unsigned int const index = static_cast<unsigned int>(static_cast<unsigned char>(name.back())) - '1';
    for (LimbPerceptors const& p : perceptors) {
        if (prefix != p.prefix || index >= p.joints)
            continue;
        switch (p.limb) {
        case HEAD:
            return &body.getHead().getHingeJoint(index);
        case LEFT_ARM:
            return &body.getLeftArm().getHingeJoint(index);
        case RIGHT_ARM:
            return &body.getRightArm().getHingeJoint(index);
        case LEFT_LEG:
            return &body.getLeftLeg().getHingeJoint(index);
        case RIGHT_LEG:
            return &body.getRightLeg().getHingeJoint(index);
        }
    }
    return nullptr;
}

// Element k of an entry as a number, read from its text without the atom check: a list
// reads as its printed text does, that is as 0.
float numberAt(SExpression const& entry, unsigned int k) {
    SExpElement const* element = entry[k];
    if (element->type() == 0)
        return messageNumber(*static_cast<SExpAtomic const*>(element)->text);
    return messageNumber(Str(element->toString()));
}

math::Vector3<float> vectorOf(SExpression const& entry) {
    return math::Vector3<float>(numberAt(entry, 1), numberAt(entry, 2), numberAt(entry, 3));
}

double const PI = 3.141592653589793;

float atomNumber(SExpression const& list, unsigned int k) {
    return messageNumber(*list[k]->as<SExpAtomic>().text);
}

}  // namespace

void WorldModel::update(std::string const& message) {
    if (!config["ServerInitialize"]["Server"]["OfflinePlaying"].asBool())
        Debugger::logg("MainOff") << message << std::endl;

    std::string const text = "(" + message + ")";
    unsigned int pos = 0;
    SExpression const root(text, pos);

    SExpression const* gs = root.first("GS");
    SExpression const* gyr = root.first("GYR");
    SExpression const* acc = root.first("ACC");

    SExpression const* timeBlock = root.first("time");
    if (timeBlock != nullptr) {
        SExpression const* now = timeBlock->first("now");
        if (now != nullptr) {
            // A time that is no finite number leaves the clock, and every clock built on it, as it was.
            float const t = messageNumber(*(*now)[1]->as<SExpAtomic>().text);
            if (std::isfinite(t))
                setTime(t);
        }
    }
    if (gs != nullptr)
        updateGameState(*gs);
    if (gyr != nullptr)
        updateGYR(*gyr);
    if (acc != nullptr)
        updateACC(*acc);
    updateBody(root);

    SExpression const* see = root.first("See");
    if (see != nullptr) {
        updateVision(*see);
        updateBall(*see);
        // Only a measured heading moves the body direction: a block without any landmark leaves the
        // shared flag as it was but measures no heading, so the direction is kept.
        if (Share::bodyDir && headingMeasured()) {
            float const pan = self->getBody()->getHead().getHingeJoint(0).getJointAlphaValue();
            self->setBodyDirection(math::normalizeAngle(bodyAngularPosition.x - pan * 0.017453292f) * 57.295776f);
        }
        Debugger::logg("Main") << "BodyDirection: " << self->getBodyDirection() << std::endl;
    }

    Debugger::logg("Main") << std::endl
                           << "Time: " << time << "\t---------------------------------------- Cycle: " << cycle
                           << " ---------------------------------------" << "\tPlayModeT: " << playMode << std::endl;
}

void WorldModel::updateBody(SExpression const& message) {
    Body& body = *self->getBody();

    message.forEach("FRP", [&body](SExpression const& frp) {
        SExpression const* n = frp.first("n");
        if (n == nullptr)
            return;
        std::string const name = (*n)[1]->toString();
        Leg* leg = name == "rf" ? &body.getRightLeg() : name == "lf" ? &body.getLeftLeg() : nullptr;
        if (leg == nullptr)
            return;
        SExpression const* f = frp.first("f");
        SExpression const* c = frp.first("c");
        if (f != nullptr)
            leg->setFRPForce(vectorOf(*f));
        if (c != nullptr)
            leg->setFRPContactPoint(vectorOf(*c));
    });

    message.forEach("HJ", [this, &body](SExpression const& hj) {
        SExpression const* n = hj.first("n");
        if (n == nullptr)
            return;
        SExpElement const* name = (*n)[1];
        HingeJoint* joint = name->is<SExpAtomic>() ? jointOf(body, name->as<SExpAtomic>().text->value)
                                                   : jointOf(body, name->toString());
        if (joint == nullptr)
            return;
        SExpression const* ax = hj.first("ax");
        if (ax == nullptr)
            return;
        // An angle that is no finite number leaves the joint as it was.
        float const angle = numberAt(*ax, 1);
        if (std::isfinite(angle))
            joint->setJointAlphaValueAndVelocity(angle, deltaTime);
    });
}

bool WorldModel::measurable(math::Vector3<float> const& v) {
    return std::isfinite(v.x * v.x + v.y * v.y + v.z * v.z);
}

math::Vector3<float> WorldModel::turnCamera(math::Vector3<float> const& v, float alpha, float beta) {
    float const ca = std::cos(alpha), sa = std::sin(alpha);
    float const cb = std::cos(beta), sb = std::sin(beta);
    float const y1 = v.y * ca - v.z * sa;
    float const z1 = v.y * sa + v.z * ca;
    return math::Vector3<float>(v.x * cb - z1 * sb, y1, v.x * sb + z1 * cb);
}

void WorldModel::updateBall(SExpression const& see) {
    SExpression const* firstBall = see.first("B");
    if (firstBall == nullptr) {
        ball->setPositionCount(ball->getPositionCount() + 1);
        return;
    }
    Debugger::assrt("Main", "Update", 43, "balls.size() == 1", see.numSExpWithHeader("B") == 1);
    Debugger::assrt("Main", "Update", 45, "ball[0]->is<SExpAtomic>()", (*firstBall)[0]->is<SExpAtomic>());
    Debugger::assrt("Main", "Update", 47, "polExp.size() == 1", firstBall->numSExpWithHeader("pol") == 1);

    SExpression const& pol = *firstBall->first("pol");
    float const ph = atomNumber(pol, 3);
    float const th = atomNumber(pol, 2);
    float const d = atomNumber(pol, 1);
    double const phr = ph / 180.0 * PI;
    double const thr = th / 180.0 * PI;

    float const a = d * std::cos(phr);
    math::Vector3<float> const camera(a * std::cos(thr), a * std::sin(thr), d * std::sin(phr));
    // Into the level frame: the camera's rotations of this message.
    math::Vector3<float> const level = turnCamera(camera, bodyAngularPosition.y, bodyAngularPosition.z);
    if (!measurable(level)) {
        ball->setPositionCount(ball->getPositionCount() + 1);
        return;
    }
    float const x2 = level.x, y1 = level.y, z2 = level.z;

    float const r = std::sqrt(x2 * x2 + y1 * y1);
    float el;
    if (r >= 0.0001f)
        el = std::atan(z2 / r);
    else
        el = z2 > 0 ? 1.5707964f : -1.5707964f;
    float const az = math::normalizeAngle(std::atan2(static_cast<double>(y1), static_cast<double>(x2)));
    float const dist = std::sqrt(x2 * x2 + y1 * y1 + z2 * z2);
    float h = math::normalizeAngle(
        std::atan2(static_cast<double>(headingVector.y), static_cast<double>(headingVector.x)));
    if (!headingMeasured()) {
        // Fewer than two landmarks in this block measure no heading. The camera's heading is then
        // the body direction kept from the last block that measured one, turned by this message's
        // head pan.
        float const pan = self->getBody()->getHead().getHingeJoint(0).getJointAlphaValue();
        h = math::normalizeAngle((self->getBodyDirection() + pan) / 180.0 * PI);
    }

    float const flat = dist * std::cos(static_cast<double>(el));
    double const turn = static_cast<float>(az + h);
    math::Vector3<float> const seen(flat * std::cos(turn), flat * std::sin(turn),
                                    dist * std::sin(static_cast<double>(el)));
    ball->setPosition(self->getPosition() + seen);
    ball->setRadius(config["WorldModelParameters"]["Ball"]["Radius"].asFloat());
    ball->setPositionCount(0);
}
