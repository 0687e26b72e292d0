#include "foundation/time/random_number.h"

#include <cstdlib>
#include <ctime>
#include <random>

unsigned int RandomBelow(unsigned int n, bool reseed) {
  if (reseed) std::srand(static_cast<unsigned>(std::time(nullptr)));
  if (n == 0) return 0;
  std::random_device device;
  return device() % n;
}
