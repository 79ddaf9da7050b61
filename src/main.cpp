#include <cstdio>

int main() {
  std::fputs("vantobel: the terminal front end is not built yet\n", stderr);
  return 2;
}
