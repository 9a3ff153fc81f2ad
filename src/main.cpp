// Entry point of Quorvan Tessaline.
#include "app/MainLoop.hpp"

int main()
{
    return WinMain();
}
