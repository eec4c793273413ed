// Entry point of Tabulo: nothing but start-up.
#include <cstdio>

int main()
{
    std::puts("Tabulo 2.1: the application is still being assembled; nothing to run yet.");
    return 0;
}
