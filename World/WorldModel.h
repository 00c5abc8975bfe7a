#ifndef VELMOR_WORLD_WORLDMODEL_H
#define VELMOR_WORLD_WORLDMODEL_H

#include <map>
#include <string>
#include <vector>

#include "Utilities/Config.h"
#include "World/Ball.h"
#include "World/Body.h"
#include "World/Flag.h"
#include "World/Self.h"
#include "World/Side.h"

class SExpression;
class Timer;

// The play mode: before kick-off, and every other mode.
enum PlayModeT {
    PM_BeforeKickOff = 0,
    PM_PlayOn = 3
};

// The player's picture of the game, refreshed by one perception message per update().
class WorldModel {
public:
    WorldModel();
    WorldModel(WorldModel const&) = delete;
    WorldModel& operator=(WorldModel const&) = delete;
    virtual ~WorldModel();

    float getTime() const { return time; }
    float getCycle() const { return cycle; }
    PlayModeT getPlayMode() const { return playMode; }
    Side getSide() const { return side; }
    Self* getSelf() const { return self; }
    Self* setSelf() { return self; }
    Ball* getBall() const { return ball; }
    // The landmark of a type; valid once the first localisation has made the eight landmarks, placed
    // where the configuration says at that time.
    Flag* getFlag(FlagType type) const;
    std::vector<Flag*>& getFlags() { return flags; }
    std::vector<Flag*> const& getFlags() const { return flags; }
    Timer* getTimer() { return timer; }
    Timer* getTimer() const { return timer; }
    // The heading in radians.
    float getXY() const { return bodyAngularPosition.x; }
    unsigned int getFlagsVisionSize() const { return flagsVisionSize; }
    bool isFallen() const;

    // Takes one perception message.
    void update(std::string const& message);

    void setTime(float now);
    void updateGameState(SExpression const& gs);
    void updateGYR(SExpression const& gyr);
    // The accelerometer's reading along the torso's up axis, smoothed; the fallen test reads it.
    void updateACC(SExpression const& acc);
    void updateBody(SExpression const& message);
    void updateVision(SExpression const& see);
    void updateBall(SExpression const& see);
    // Heading (mode 0) or position (mode 1) from the seen landmark vectors.
    math::Vector3<float> updateBodyAngularPositionByFlags(std::map<unsigned int, math::Vector3<float>> seen,
                                                          unsigned int mode);

private:
    // A seen vector of the camera frame turned by the camera's rotations: alpha about x, then beta
    // about y; single precision throughout.
    static math::Vector3<float> turnCamera(math::Vector3<float> const& v, float alpha, float beta);
    // Whether a seen vector can be used: a distance or an angle that is no finite number gives a
    // vector that is not finite, and a squared length beyond single precision cannot be measured.
    static bool measurable(math::Vector3<float> const& v);
    // The neck tilt of the last message, head joint 1, in radians.
    float cameraTilt() const;
    // Whether the last vision block measured a heading: two or more landmarks whose estimates do not
    // cancel.
    bool headingMeasured() const { return headingVector.x != 0 || headingVector.y != 0; }

    Config config;
    Timer* timer;
    std::vector<Flag*> flags;
    Self* self;
    Ball* ball;
    float deltaTime;
    float cycle;
    float time;
    float lastTime;
    math::Vector3<float> bodyAngularPosition;
    math::Vector3<float> headingVector;
    PlayModeT playMode;
    unsigned int flagsVisionSize;
    // Gravity along the torso's up axis, m/s^2, low-pass filtered; about 9.81 while upright.
    float uprightAcceleration;
    // The gyroscope's rate of turn, degrees a second, low-pass filtered.
    float turnRate;
    Side side;
};

#endif
