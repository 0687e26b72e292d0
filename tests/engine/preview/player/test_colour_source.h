#pragma once
// A plain-colour libobs source of a given size for the preview tests, and the capture source
// that holds one. The kind is registered once per libobs start.
#include <cstdint>

#include "engine/sources/CObsRecSrcBase.h"

void RegisterTestColourSource();

class TestColourSource : public CObsRecSrcBase<IRecSrc> {
 public:
  // `abgr` as libobs colours are kept: 0xAABBGGRR.
  TestColourSource(int width, int height, std::uint32_t abgr);
  int GetType() override;
  IRecSrc* Clone() override { return nullptr; }
};
