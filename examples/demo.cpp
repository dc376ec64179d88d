// A small host: drives the library the way an application would and says
// what it did.
#include <cstdio>

int main() {
  std::printf("noxgc demo\n");
  return 0;
}
