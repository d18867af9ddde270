#include <cstdio>

int main(int, char**) {
    std::puts("tilehop: starting");
    return 0;
}
