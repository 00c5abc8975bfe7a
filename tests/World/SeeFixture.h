#ifndef VELMOR_TESTS_WORLD_SEEFIXTURE_H
#define VELMOR_TESTS_WORLD_SEEFIXTURE_H

#include <string>
#include <vector>

// Builds the vision part of a perception message from a known robot pose, so that the
// localisation can be checked against plain geometry.
namespace seefixture {

struct Pose {
    double x;             // torso position on the field, metres
    double y;
    double heading;       // torso heading, radians
    double cameraHeight;  // camera above the ground, metres
    double neckPan;       // pan of the head against the torso, degrees
    double neckTilt = 0;  // tilt of the camera, degrees; negative looks down
};

struct Field {
    double length;
    double width;
    double goalWidth;
};

// The field of the shipped configuration ("WorldModelParameters", group "Field").
Field shippedField();

// Field position of the landmark of a type (0 "F1L" ... 7 "G2R"), all at height 0.
void landmarkPosition(Field const& field, unsigned int type, double& x, double& y);

// The entry name of a landmark type.
char const* landmarkName(unsigned int type);

// The "pol" triple (distance, horizontal and vertical angle in degrees) of a field point
// as the camera at the pose sees it, panned and then tilted.
void polar(Pose const& pose, double px, double py, double pz, double& d, double& th, double& ph);

// The See block the camera sees: the given landmark types, and the ball when ballZ >= 0.
std::string seeBlock(Pose const& pose, Field const& field, std::vector<unsigned int> const& types,
                     double ballX = 0, double ballY = 0, double ballZ = -1);

// A whole message: time, the neck pan joint, the tilt joint when the camera is tilted, and the See block.
std::string message(double now, Pose const& pose, std::string const& see);

// The eight landmark types.
std::vector<unsigned int> allLandmarks();

}  // namespace seefixture

#endif
