#include <cstdio>

int main(int, char**) {
    std::puts("{}");
    return 0;
}
