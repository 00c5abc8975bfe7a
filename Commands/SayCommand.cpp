/*
 * Holds the text of a say message and packs a position into four characters. setCurrentBall stores
 * the result of encode as that text, and toString wraps it for sending.
 */
#include "Commands/SayCommand.h"

#include <cmath>
#include <iostream>

namespace {
// The character of code value + 50, kept to its low 8 bits; a non-finite value counts as 0.
char codeChar(double value)
{
    // Converting a non-finite value to an integer would be undefined.
    if (!std::isfinite(value))
        value = 0;
    double low = std::fmod(value + 50, 256.0);
    // fmod keeps the sign of its first argument: -60 gives -10, which becomes 246.
    if (low < 0)
        low += 256;
    return static_cast<char>(static_cast<unsigned char>(static_cast<unsigned int>(low)));
}

void appendValue(std::string& code, float v)
{
    // For 12.34, t is about 1234, the digits are 4 and 3, and the characters have codes 62 and 84.
    double t = static_cast<double>(v) * 100;
    double d0 = std::fmod(std::trunc(t), 10.0);
    double d1 = std::fmod(std::trunc(t / 10), 10.0);
    double decimals = d1 * 10 + d0;
    code += codeChar(std::trunc(static_cast<double>(v)));
    code += codeChar(decimals);
}
}

SayCommand::SayCommand() : SendStr("") {}

SayCommand::SayCommand(SayCommand const& other) : SendStr(other.SendStr) {}

SayCommand::~SayCommand() {}

std::string SayCommand::getSendStr() const { return SendStr; }

void SayCommand::setSendStr(std::string text)
{
    SendStr = text;
    std::cout << " sendStr2 " << text << std::endl;
}

std::string SayCommand::toString() const { return "(Say " + SendStr + ")"; }

// Unlike setSendStr, prints nothing.
void SayCommand::setCurrentBall(float x, float y) { SendStr = encode(x, y); }

std::string SayCommand::encode(float x, float y)
{
    std::string code;
    appendValue(code, x);
    appendValue(code, y);
    return code;
}

void SayCommand::decode(std::string code)
{
    // The values are not kept: nothing uses a decoded position.
    double x = 0;
    double y = 0;
    decode(code, x, y);
}

void SayCommand::decode(std::string const& code, double& x, double& y)
{
    int part[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && i < code.size(); ++i) {
        // Codes 62 and 84 give 12 and 34, read as 12.34.
        part[i] = static_cast<signed char>(code[i]) - 50;
        // Brings each part into 0 to 255, whatever the byte: code 40 gives -10, then 246.
        if (part[i] < 0)
            part[i] += 256;
    }
    x = part[0] + part[1] / 100.0;
    y = part[2] + part[3] / 100.0;
}
