#pragma once
// The user's capture settings applied to a source by its kind: monitor and window sources take
// the cursor, click animation and click colours (monitors also the compatible capture), sound
// sources their device, mute and volume, the click sound its volume.
//
// Threading: user-interface thread only; the engine must be running.
class CFileSetting;
class IRecSrc;
class IRecTask;

// 1; 0 for a null task.
int ApplyAudioDeviceSettings(IRecTask* task, const CFileSetting& setting);
// A device name the device list does not hold leaves the source's device as it was. 1.
int ApplyAudioDeviceSetting(IRecSrc* source, const CFileSetting& setting);
