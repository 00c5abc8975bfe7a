/*
 * Passes the command line on and exits with StartingUp's status.
 */
#include "Agent/Main.h"

int main(int argc, char** argv)
{
    return StartingUp(argc, argv);
}
