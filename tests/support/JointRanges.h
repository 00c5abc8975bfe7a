#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport
{

// One row of a joint-range table (tools/joint-ranges.tsv and its copy under tests/data).
struct JointRange
{
    std::string effector, perceptor;
    double min = 0, max = 0; // degrees
    double maxSpeed = 0;     // rad/s
};

// The rows of a joint-range table; comment lines and the header are skipped.
inline std::vector<JointRange> readJointRanges(std::string const& path)
{
    std::vector<JointRange> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#' || line.compare(0, 8, "effector") == 0)
            continue;
        std::istringstream fields(line);
        JointRange r;
        std::string name;
        if (std::getline(fields, r.effector, '\t') && std::getline(fields, r.perceptor, '\t') &&
            std::getline(fields, name, '\t') && fields >> r.min >> r.max >> r.maxSpeed)
            rows.push_back(r);
    }
    return rows;
}

} // namespace testsupport
