#pragma once
// The scheduling of a thread that reads sound from the sound server. While busy loops shared its
// processors, the kernel's fair scheduler left such a thread without a turn for seconds at a time,
// longer than libobs holds sound back, and the sound it then handed over too late was dropped. At
// the lowest real-time priority the thread runs as soon as its sound arrives, ahead of every
// ordinary thread; it wakes every few tens of milliseconds for a moment's copy, so it takes little
// from them. Where the system does not allow real-time scheduling to the program (no real-time
// limit granted, no privilege), the thread keeps the ordinary scheduling and says so in the log.
// Threads the thread starts do not inherit the priority.
//
// Threading: called on the thread itself.

// Whether the calling thread now runs at real-time priority.
bool RaiseToSoundPriority();
