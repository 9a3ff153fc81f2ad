// Entry point of Quorvan Tessaline.
#include "shell/Object.hpp"

#include <cstdio>

int main()
{
    std::puts("Quorvan Tessaline ver. 0.2.5: the window arrives with the start-up code.");
    return 0;
}
