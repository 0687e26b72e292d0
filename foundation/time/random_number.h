#pragma once
// Random numbers from the system's cryptographic generator. Any thread may call it.

// A number from 0 to n - 1 (0 when n is 0). With reseed the C library's rand() generator is
// also seeded with the current time; the result never comes from it.
unsigned int RandomBelow(unsigned int n, bool reseed);
