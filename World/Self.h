#ifndef VELMOR_WORLD_SELF_H
#define VELMOR_WORLD_SELF_H

#include "World/Player.h"

class Body;
class Command;

// The own robot: its measured body, the command sent last (stored, never owned or
// followed), the heading triple, the body direction and the gyroscope rates.
class Self : public Player {
public:
    Self(math::Vector3<float> const& position, math::Vector3<float> const& velocity,
         math::Vector3<float> const& acceleration, float mass, float mu);
    // Snapshots: the moving-object values and a deep copy of the body; the heading
    // triple and the gyroscope rates start at zero.
    explicit Self(Self const* other);
    explicit Self(Self* other);
    // A Self owns its body through a raw pointer: only the snapshots above copy it.
    Self(Self const&) = delete;
    Self& operator=(Self const&) = delete;
    virtual ~Self();

    Body* getBody() const { return body; }

    Command* getLastCommand() const { return lastCommand; }
    void setLastCommand(Command* command) { lastCommand = command; }

    math::Vector3<float> const& getPolarPosition() const { return polarPosition; }
    void setPolarPosition(math::Vector3<float> value) { polarPosition = value; }

    float getBodyDirection() const { return bodyDirection; }
    void setBodyDirection(float value) { bodyDirection = value; }

    math::Vector3<float> getGyroRate() const { return gyroRate; }
    void setGyroRate(math::Vector3<float> value) { gyroRate = value; }

    // Read and write the class-wide last position estimate.
    math::Vector3<float> getLastPosition() const { return lastPosition; }
    void setLastPosition(math::Vector3<float> value) { lastPosition = value; }

    // The last position estimate of the localisation, shared by every Self.
    static math::Vector3<float> lastPosition;

private:
    Body* body;
    Command* lastCommand;
    math::Vector3<float> polarPosition;
    float bodyDirection;
    math::Vector3<float> gyroRate;
};

#endif
