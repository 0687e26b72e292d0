#pragma once
// The placement of one scene item: position, rotation in degrees, scale, and crop in pixels of
// the source. The neutral value places the source unchanged at the origin.
struct SourceTransform {
  float x = 0.0f;
  float y = 0.0f;
  float rotation = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  int cropLeft = 0;
  int cropTop = 0;
  int cropRight = 0;
  int cropBottom = 0;
};

// Pixels cut from each edge of a source.
struct SourceCrop {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
