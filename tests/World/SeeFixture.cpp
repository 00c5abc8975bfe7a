/*
 * Projects field points into the view of a camera at a known robot pose and writes the result as
 * perception message text. seeBlock looks up each landmark's place, passes it through polar and
 * prints the triple; message then puts the time and neck joints in front of that block. Nothing is
 * kept between calls, so a caller must give the same pose to both, or the joints will not fit the
 * view.
 */
#include "World/SeeFixture.h"

#include <cmath>
#include <sstream>

#include "Utilities/Config.h"

namespace seefixture {

namespace {

double const PI = 3.141592653589793;

// Indexed by landmark type, so the order must agree with the parity and ranges that
// landmarkPosition tests.
char const* const names[] = {"F1L", "F1R", "F2L", "F2R", "G1L", "G1R", "G2L", "G2R"};

// Seventeen significant digits let a double survive printing and reading back, so the text adds no
// rounding error.
std::string number(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}

}  // namespace

Field shippedField() {
    Config config;
    return Field{config["WorldModelParameters"]["Field"]["Length"].asFloat(),
                 config["WorldModelParameters"]["Field"]["Width"].asFloat(),
                 config["WorldModelParameters"]["Field"]["GoalWidth"].asFloat()};
}

void landmarkPosition(Field const& field, unsigned int type, double& x, double& y) {
    // L at negative x, R at positive x; 1 at positive y, 2 at negative y.
    bool const right = type % 2 == 1;
    bool const one = type == 0 || type == 1 || type == 4 || type == 5;
    bool const goal = type >= 4;
    // With a length of 30 and a goal width of 2.1, type 7 is right, not one and a goal: (15,
    // -1.05). The halving is done in single precision.
    x = (right ? 1 : -1) * static_cast<double>(static_cast<float>(field.length) / 2);
    float const half = goal ? static_cast<float>(field.goalWidth) / 2 : static_cast<float>(field.width) / 2;
    y = (one ? 1 : -1) * static_cast<double>(half);
}

char const* landmarkName(unsigned int type) {
    return names[type];
}

void polar(Pose const& pose, double px, double py, double pz, double& d, double& th, double& ph) {
    double const camera = pose.heading + pose.neckPan * PI / 180;
    double const rx = px - pose.x;
    double const ry = py - pose.y;
    double const rz = pz - pose.cameraHeight;
    double const px0 = std::cos(camera) * rx + std::sin(camera) * ry;
    double const ly = -std::sin(camera) * rx + std::cos(camera) * ry;
    // The tilt turns the camera about its y axis; a negative one lowers its x axis.
    double const tilt = pose.neckTilt * PI / 180;
    // A ground point 1 m ahead of a camera 1 m high has px0 = 1 and rz = -1; a tilt of -45 gives
    // lx = 1.414 and lz = 0, the centre of the view.
    double const lx = std::cos(tilt) * px0 + std::sin(tilt) * rz;
    double const lz = -std::sin(tilt) * px0 + std::cos(tilt) * rz;
    d = std::sqrt(lx * lx + ly * ly + lz * lz);
    th = std::atan2(ly, lx) * 180 / PI;
    ph = std::atan2(lz, std::sqrt(lx * lx + ly * ly)) * 180 / PI;
}

std::string seeBlock(Pose const& pose, Field const& field, std::vector<unsigned int> const& types, double ballX,
                     double ballY, double ballZ) {
    std::string out = "(See";
    double d, th, ph;
    for (unsigned int t : types) {
        double x, y;
        landmarkPosition(field, t, x, y);
        polar(pose, x, y, 0, d, th, ph);
        out += std::string(" (") + names[t] + " (pol " + number(d) + " " + number(th) + " " + number(ph) + "))";
    }
    if (ballZ >= 0) {
        polar(pose, ballX, ballY, ballZ, d, th, ph);
        out += " (B (pol " + number(d) + " " + number(th) + " " + number(ph) + "))";
    }
    return out + ")";
}

std::string message(double now, Pose const& pose, std::string const& see) {
    // A zero tilt writes no hj2 entry, so such a message cannot bring an earlier tilt back to
    // zero.
    std::string const tilt = pose.neckTilt != 0 ? "(HJ (n hj2) (ax " + number(pose.neckTilt) + "))" : "";
    return "(time (now " + number(now) + "))(HJ (n hj1) (ax " + number(pose.neckPan) + "))" + tilt + see;
}

std::vector<unsigned int> allLandmarks() {
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

}  // namespace seefixture
