#ifndef VELMOR_COMMANDS_SAYCOMMAND_H
#define VELMOR_COMMANDS_SAYCOMMAND_H

#include <string>

// The say part of the effector message, and a four-character code for a ball position.
class SayCommand {
public:
    SayCommand();
    SayCommand(SayCommand const& other);
    SayCommand& operator=(SayCommand const&) = default;
    virtual ~SayCommand();

    std::string getSendStr() const;
    // Replaces the text and echoes it on standard output.
    void setSendStr(std::string text);
    // "(Say " text ")".
    std::string toString() const;

    // Replaces the text with the code of (x, y).
    void setCurrentBall(float x, float y);
    // Per value: the character of its integer part + 50, then that of its two decimal digits + 50.
    std::string encode(float x, float y);
    // Reads a code back; characters missing from a short code read as 0.
    void decode(std::string code);
    // The reading rule of decode: x and y of the code.
    static void decode(std::string const& code, double& x, double& y);

private:
    std::string SendStr;
};

#endif
