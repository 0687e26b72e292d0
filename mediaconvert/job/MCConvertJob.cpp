#include "mediaconvert/job/MCConvertJob.h"

void MCConvertJob::ApplyOlderFields() {
  const MCConvertJob defaults;
  if (keepAspect != defaults.keepAspect) effects.keepAspect = keepAspect;
  if (subtitleFile != defaults.subtitleFile) effects.subtitleFile = subtitleFile;
  if (logoOn != defaults.logoOn) effects.logoOn = logoOn;
  if (logoPictureFile != defaults.logoPictureFile) effects.logoPictureFile = logoPictureFile;
  if (backgroundAudioFile != defaults.backgroundAudioFile) effects.backgroundAudioFile = backgroundAudioFile;
  if (cropRect) {
    effects.cropWidth = cropRect->width;
    effects.cropHeight = cropRect->height;
    effects.cropX = cropRect->x;
    effects.cropY = cropRect->y;
  }
}
