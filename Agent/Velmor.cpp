#include <iostream>

int main()
{
    std::cout << "velmor: the agent cycle is not built yet" << std::endl;
    return 0;
}
